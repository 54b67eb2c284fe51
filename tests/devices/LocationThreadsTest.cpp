/*
 * Location tests where a second thread or a listener's reentry meets the provider: a listener that
 * asks for a new provider while being reported, getLocation waiting on the real clock, and
 * proximity registrations changing while passes scan them. The main thread plays both the platform
 * and the ticker by calling fix() and poll() itself.
 */
#include "Eventually.h"
#include "LocationTestSupport.h"
#include "javax/microedition/location/LocationException.h"

#include <thread>

using namespace devicestest;

namespace {

// Suites named Threads* also run under ThreadSanitizer.
class ThreadsLocation : public DevicesFixture { };

// Asks only once, so made holds the single provider created from inside a report.
class Reentrant : public RecordingLocationListener {
public:
    JavaPtr<LocationProvider> made;
    void locationReported(JavaPtr<LocationProvider> provider, JavaPtr<Location> location) override
    {
        RecordingLocationListener::locationReported(provider, location);
        // The provider table is not held while a listener runs.
        if (!made)
            made = LocationProvider::getInstance(nullptr);
    }
};

} // namespace

TEST_F(ThreadsLocation, AListenerMayAskForAProviderWhileReported)
{
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    JavaPtr<Reentrant> l = new Reentrant();
    p->setLocationListener(l, -1, -1, -1);
    poll();
    ASSERT_TRUE(l->made);
    // The provider made inside the callback makes two in the table.
    EXPECT_EQ(LocationProvider::allLocationProviders->length, 2);
    // The listener and the extra provider are let go before the statics are destroyed.
    p->setLocationListener(nullptr, -1, -1, -1);
    l->made = nullptr;
}

TEST_F(ThreadsLocation, GetLocationWithoutAFixEndsInLocationException)
{
    // The real clock: the wait is a real second, and nothing polls.
    devices::setMonotonicSource(nullptr);
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    fix(1, 1);
    poll();
    // A position taken over before the call does not answer it; with nothing newer, the one-second
    // wait ends in LocationException and the count is back to the provider's one.
    EXPECT_THROW(p->getLocation(1), LocationException);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 1);
}

TEST_F(ThreadsLocation, GetLocationReturnsTheFirstFixTakenOverAfterTheCall)
{
    devices::setMonotonicSource(nullptr);
    JavaPtr<LocationProvider> p = LocationProvider::getInstance(nullptr);
    fix(1, 1);
    poll();
    JavaPtr<Location> before = LocationProvider::getLastKnownLocation();
    JavaPtr<Location> got;
    std::atomic<bool> done { false };
    // Waits up to 20 s while the loop below keeps handing in positions until this thread is done.
    std::thread caller([&] {
        try {
            got = p->getLocation(20);
        } catch (LocationException&) {
        }
        done = true;
    });
    // The platform's fixes and the ticker, until the caller has one.
    for (int i = 0; !done; ++i) {
        // Latitude 2 marks every position handed in after the call; the earlier one has latitude
        // 1.
        fix(2, double(i % 100));
        poll();
        std::this_thread::yield();
    }
    caller.join();
    ASSERT_TRUE(got);
    EXPECT_NE(got.get(), before.get());
    EXPECT_EQ(got->getQualifiedCoordinates()->getLatitude(), 2);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 1);
}

TEST_F(ThreadsLocation, ProximityRegistrationsChangeWhileTheTickerScans)
{
    JavaPtr<Coordinates> here = jnew<Coordinates>(0.0, 0.0, 0.0f);
    JavaPtr<Coordinates> away = jnew<Coordinates>(45.0, 45.0, 0.0f);
    std::vector<JavaPtr<RecordingProximityListener>> listeners;
    for (int i = 0; i < 50; ++i)
        listeners.push_back(new RecordingProximityListener());
    std::atomic<bool> done { false };
    // Each round adds both points for all 50 listeners and then removes only the far one, so a
    // near point stays until it fires.
    std::thread registrations([&] {
        for (int round = 0; round < 20; ++round) {
            for (auto& l : listeners) {
                LocationProvider::addProximityListener(l, here, 100);
                LocationProvider::addProximityListener(l, away, 100);
            }
            for (auto& l : listeners)
                LocationProvider::removeProximityListener(l, away);
        }
        done = true;
    });
    for (int i = 0; !done; ++i) {
        // Longitude alternates between 0 and 0.0001 degree, about 11 m at the equator, inside the
        // 100 m radius either way.
        fix(0, i % 2 ? 0.0 : 0.0001);
        poll();
    }
    registrations.join();
    // One pass after all registrations are in fires every near point still held.
    fix(0, 0.0002);
    poll();
    // Every registration at this point went with a firing (one firing removes all of a listener's
    // registrations at that point); none at the far point fired.
    for (auto& l : listeners) {
        EXPECT_GE(l->reachedCount(), 1u);
        // At most one firing per round, across 20 rounds.
        EXPECT_LE(l->reachedCount(), 20u);
        for (Coordinates* c : l->reached)
            EXPECT_EQ(c, here.get());
    }
    EXPECT_EQ(LocationProvider::allProximityListeners->length, 0);
    EXPECT_EQ(LocationProvider::locationMechanismUsageCount, 0);
}
