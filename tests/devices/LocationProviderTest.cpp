/*
 * Drives the location provider through the shell's hooks on the fixture's hand-moved clock: fix()
 * hands in a position, and poll() runs one ticker pass, which is where that position becomes the
 * last known location and listeners are told. The tests follow
 * LocationProvider::locationMechanismUsageCount as providers, listeners and proximity
 * registrations come and go. They check when a listener hears a valid position, an out-of-date
 * notice or the no-position notice, and that each proximity registration fires once and is then
 * dropped. One test reads a replay file through host::parseLocationReplay and feeds its entries in
 * at their times.
 */
#include "LocationTestSupport.h"
#include "TempDir.h"
#include "host/LocationSource.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"

#include <fstream>
#include <sstream>

using namespace devicestest;

namespace {

// After destroying the statics, TearDown requires the usage count to be back at zero.
class Locations : public DevicesFixture { };

// Turns each report into "fix" when valid and into its text/plain extra otherwise, so the whole
// sequence of outcomes compares as one vector.
std::vector<std::string> extras(RecordingLocationListener& l)
{
    std::vector<std::string> out;
    for (const Reported& r : l.reports)
        out.push_back(r.valid ? "fix" : r.extra);
    return out;
}

// The extras of invalid reports: the first once the last position has aged past the timeout, the
// second when no position has arrived at all.
const std::string outOfDate = "This Location information is out of date";
const std::string noneYet = "We haven't received any Location information yet";

} // namespace

TEST_F(Locations, ProvidersAreNewEveryTimeAndKeepTheirCriteria)
{
    // Each getInstance builds a new provider and adds one to the usage count.
    JavaPtr<LocationProvider> a = LocationProvider::getInstance(nullptr);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 1);
    JavaPtr<LocationProvider> b = LocationProvider::getInstance(nullptr);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 2);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->getState(), LocationProvider::AVAILABLE);
    // A null criteria argument gives a default Criteria: cost allowed, every numeric preference 0
    // (checked in one go by OR-ing them), and nothing required.
    JavaPtr<Criteria> c = a->criteria;
    EXPECT_TRUE(c->isAllowedToCost());
    EXPECT_EQ(c->getHorizontalAccuracy() | c->getVerticalAccuracy() | c->getPreferredResponseTime()
            | c->getPreferredPowerConsumption(),
        0);
    EXPECT_FALSE(c->isAddressInfoRequired() || c->isAltitudeRequired() || c->isSpeedAndCourseRequired());
    JavaPtr<Criteria> mine = jnew<Criteria>();
    // A caller's Criteria is kept as the same object; with this third provider the table holds
    // three.
    EXPECT_EQ(LocationProvider::getInstance(mine)->criteria.get(), mine.get());
    EXPECT_EQ(LocationProvider::allLocationProviders->length, 3);
}

TEST_F(Locations, AFixIsTakenOverByTheNextPass)
{
    EXPECT_FALSE(LocationProvider::getLastKnownLocation());
    // Two positions before one pass: nothing is last known until poll runs, and only the newer one
    // is taken over.
    fix(52.5, 13.25, "first");
    fix(48.1, 11.5, "GPS fix");
    EXPECT_FALSE(LocationProvider::getLastKnownLocation());
    poll();
    JavaPtr<Location> known = LocationProvider::getLastKnownLocation();
    ASSERT_TRUE(known);
    // Only the newest of two fixes before a pass is ever seen.
    EXPECT_EQ(known->getQualifiedCoordinates()->getLatitude(), 48.1);
    EXPECT_EQ(known->getQualifiedCoordinates()->getLongitude(), 11.5);
    // Altitude 10 and accuracies 5 and 7 are the constants fix() passes; a hook-fed position is
    // reported as MTE_SATELLITE.
    EXPECT_EQ(known->getQualifiedCoordinates()->getAltitude(), 10.0f);
    EXPECT_EQ(known->getQualifiedCoordinates()->getHorizontalAccuracy(), 5.0f);
    EXPECT_EQ(known->getQualifiedCoordinates()->getVerticalAccuracy(), 7.0f);
    EXPECT_EQ(known->getLocationMethod(), Location::MTE_SATELLITE);
    EXPECT_TRUE(known->isValid());
    EXPECT_GT(known->getTimestamp(), 0);
    // Only text/plain carries the description; any other type or null gives null.
    EXPECT_STREQ(known->getExtraInfo(jstr("text/plain"))->val(), "GPS fix");
    EXPECT_FALSE(known->getExtraInfo(jstr("text/html")));
    EXPECT_FALSE(known->getExtraInfo(nullptr));
}

TEST_F(Locations, AFixOutOfRangeIsDroppedWithOneLine)
{
    // A good position first, so the refused ones have something they could overwrite.
    fix(10, 10);
    poll();
    // Each refused position writes exactly one stderr line containing "dropped", and after the
    // next pass the last known latitude is still 10.
    for (auto [lat, lon] : { std::pair { 91.0, 0.0 }, std::pair { 0.0, 180.0 }, std::pair { -90.5, 0.0 } }) {
        testing::internal::CaptureStderr();
        fix(lat, lon);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("dropped"), std::string::npos);
    }
    poll();
    EXPECT_EQ(LocationProvider::getLastKnownLocation()->getQualifiedCoordinates()->getLatitude(), 10);
}

TEST_F(Locations, GetLocationRefusesBadTimeouts)
{
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    // Timeouts 0 and -2 are refused, and the count stays at the provider's one.
    for (int bad : { 0, -2 })
        EXPECT_THROW(p->getLocation(bad), java::lang::IllegalArgumentException);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 1);
}

TEST_F(Locations, ListenerWithoutFixHearsNoneYetEveryInterval)
{
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    JavaPtr<RecordingLocationListener> l = new RecordingLocationListener();
    // Registering reports AVAILABLE at once and adds one to the count. With interval -1 the steps
    // show a 5000 ms period: a report at the first pass, none after 4999 ms, the next at 5000 ms.
    p->setLocationListener(l, -1, 30, 30);
    ASSERT_EQ(l->states, std::vector<int> { LocationProvider::AVAILABLE });
    EXPECT_EQ(l->lastProvider, p.get());
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 2);
    poll();
    FakeClock::advance(4999);
    poll();
    FakeClock::advance(1);
    poll();
    EXPECT_EQ(extras(*l), (std::vector<std::string> { noneYet, noneYet }));
    // With no position the report carries no coordinates, which the recorder stores as NaN.
    EXPECT_TRUE(std::isnan(l->reports[0].latitude));
}

TEST_F(Locations, ReplayedFixesReachTheListenerAtItsIntervalThenGoOutOfDate)
{
    // A replay file as the shell reads it; its fixes are handed in at their times on the test's clock.
    testsupport::TempDir dir;
    // Three entry lines and a # comment line that the parser skips.
    const std::string path = dir.path() + "/fixes.txt";
    std::ofstream(path) << "# time lat lon hacc alt vacc description\n"
                           "at 0 52.50 13.40 5 30 8 first\n"
                           "at 400 52.51 13.40 5 30 8 second\n"
                           "at 700 52.52 13.40 5 30 8 third\n"
                           "at 1500 52.53 13.40 5 30 8 fourth\n";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::vector<host::LocationFix> fixes;
    std::string error;
    // Four entries must come back; error holds the parser's message when it fails.
    ASSERT_TRUE(host::parseLocationReplay(text.str(), fixes, error)) << error;
    ASSERT_EQ(fixes.size(), 4u);

    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    JavaPtr<RecordingLocationListener> l = new RecordingLocationListener();
    // Interval 1 s, timeout 2 s, maximum age 10 s.
    p->setLocationListener(l, 1, 2, 10);
    const long long start = FakeClock::read();
    size_t next = 0;
    // The ticker passes every 100 ms of the test's clock for eight seconds.
    for (long long t = 0; t <= 8000; t += 100) {
        // Setting the clock directly puts every pass at exactly start + t, so report times are
        // exact multiples of 100 ms.
        FakeClock::now = start + t;
        // Hands in every entry due by this step before the pass, as the shell's replay does.
        while (next < fixes.size() && fixes[next].atMs <= t) {
            const host::LocationFix& f = fixes[next++];
            platform::callHook(platform::shellHooks().devices.locationFeedback, f.latitude, f.longitude,
                f.horizontalAccuracy, f.altitude, f.verticalAccuracy, 0.0, f.description.c_str());
        }
        poll();
    }
    ASSERT_EQ(extras(*l), (std::vector<std::string> { "fix", "fix", "fix", outOfDate, outOfDate }));
    // The first fix at once; a newer one at most once a second; then, after a second and the two-second
    // timeout without news, the last fix's position marked invalid, again after each interval and timeout.
    std::vector<long long> at;
    for (const Reported& r : l->reports)
        at.push_back(r.at - start);
    // Trace: the first entry is reported at 0; the entries at 400 and 700 both arrive within the
    // next second and only the one at 700 is reported at 1000; the one at 1500 goes out at 2000;
    // after that 1 s interval plus 2 s timeout pass without news, giving 5000, then 8000.
    EXPECT_EQ(at, (std::vector<long long> { 0, 1000, 2000, 5000, 8000 }));
    EXPECT_EQ(l->reports[1].latitude, 52.52);
    EXPECT_EQ(l->reports[2].latitude, 52.53);
    EXPECT_EQ(l->reports[3].latitude, 52.53);
    EXPECT_FALSE(l->reports[3].valid);
    // The fixes reported are the shared last-known location itself.
    EXPECT_EQ(l->reports[2].location, LocationProvider::getLastKnownLocation().get());
}

TEST_F(Locations, AnOldFixIsNotReportedFirst)
{
    // The position is 3001 ms old when a listener with a 3 s maximum age is set, so the first
    // report is already out of date.
    fix(1, 1);
    poll();
    FakeClock::advance(3001);
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    JavaPtr<RecordingLocationListener> l = new RecordingLocationListener();
    p->setLocationListener(l, 1, 1, 3);
    poll();
    EXPECT_EQ(extras(*l), (std::vector<std::string> { outOfDate }));
}

TEST_F(Locations, IntervalZeroOnlyTellsTheState)
{
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    JavaPtr<RecordingLocationListener> l = new RecordingLocationListener();
    // Interval 0 gives only the state callback at registration; across 30 s of passes with a
    // position present, no reports follow.
    p->setLocationListener(l, 0, -1, -1);
    fix(1, 1);
    for (int i = 0; i < 3; ++i) {
        poll();
        FakeClock::advance(10000);
    }
    EXPECT_EQ(l->states.size(), 1u);
    EXPECT_TRUE(l->reports.empty());
}

TEST_F(Locations, ReplacingAListenerKeepsTheServiceCount)
{
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    JavaPtr<RecordingLocationListener> a = new RecordingLocationListener();
    JavaPtr<RecordingLocationListener> b = new RecordingLocationListener();
    // Replacing a listener with another keeps the count; null releases the provider's listener
    // share, and afterwards neither listener hears the pass.
    p->setLocationListener(a, -1, -1, -1);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 2);
    p->setLocationListener(b, -1, -1, -1);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 2);
    p->setLocationListener(nullptr, -1, -1, -1);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 1);
    poll();
    EXPECT_TRUE(a->reports.empty());
    EXPECT_TRUE(b->reports.empty());
}

TEST_F(Locations, ProximityFiresOnceOnEnteringTheRadius)
{
    JavaPtr<RecordingProximityListener> l = new RecordingProximityListener();
    JavaPtr<RecordingProximityListener> other = new RecordingProximityListener();
    JavaPtr<Coordinates> near = jnew<Coordinates>(0.0, 1.0, 0.0f);
    JavaPtr<Coordinates> far = jnew<Coordinates>(10.0, 10.0, 0.0f);
    // The exact distance to the origin, so l's radius equals it and other's is 0.1 per cent
    // smaller.
    const float exact = near->distance(jnew<Coordinates>(0.0, 0.0, 0.0f));
    LocationProvider::addProximityListener(l, near, exact);
    LocationProvider::addProximityListener(l, far, 1000);
    LocationProvider::addProximityListener(other, near, exact * 0.999f);
    EXPECT_EQ(l->monitoring, (std::vector<bool> { true, true }));
    // Three registrations count as three users of the service, and each of l's two was answered
    // with monitoring active.
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 3);

    fix(0, 0);
    poll();
    // The radius equal to the distance fires; the smaller one does not and stays.
    ASSERT_EQ(l->reached, std::vector<Coordinates*> { near.get() });
    EXPECT_TRUE(other->reached.empty());
    // The fired registration is removed: l's far point and other's point remain, and the count
    // drops to 2.
    EXPECT_EQ(LocationProvider::allProximityListeners->length, 2);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 2);

    // The same fix again is no new fix; a new one inside the radius fires nothing already fired.
    poll();
    fix(0, 0);
    poll();
    EXPECT_EQ(l->reachedCount(), 1u);
    fix(10, 10);
    poll();
    EXPECT_EQ(l->reached, (std::vector<Coordinates*> { near.get(), far.get() }));
    // The far point has fired and other's point is removed here, so no users remain.
    LocationProvider::removeProximityListener(other, near);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 0);
}

TEST_F(Locations, ProximityRegistrationsAreCheckedAndRemovedByListener)
{
    JavaPtr<RecordingProximityListener> l = new RecordingProximityListener();
    JavaPtr<Coordinates> point = jnew<Coordinates>(0.0, 0.0, 0.0f);
    // A zero or negative radius is refused, as is a null listener or point; none of these calls
    // creates the registration table.
    EXPECT_THROW(LocationProvider::addProximityListener(l, point, 0), java::lang::IllegalArgumentException);
    EXPECT_THROW(LocationProvider::addProximityListener(l, point, -1), java::lang::IllegalArgumentException);
    EXPECT_THROW(LocationProvider::addProximityListener(nullptr, point, 5), java::lang::NullPointerException);
    EXPECT_THROW(LocationProvider::addProximityListener(l, nullptr, 5), java::lang::NullPointerException);
    EXPECT_FALSE(LocationProvider::allProximityListeners);
    LocationProvider::addProximityListener(l, point, 5);
    LocationProvider::addProximityListener(l, jnew<Coordinates>(1.0, 1.0, 0.0f), 5);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 2);
    // Removing by listener alone drops every point it registered; the tables stay allocated but
    // empty.
    LocationProvider::removeProximityListener(l);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 0);
    ASSERT_TRUE(LocationProvider::allProximityListeners);
    EXPECT_EQ(LocationProvider::allProximityListeners->length, 0);
    EXPECT_EQ(LocationProvider::allProximityListenerRadii->length, 0);
}
