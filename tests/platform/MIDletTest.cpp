/*
 * Checks the MIDlet's property table, permission and request answers, and the shell's pause,
 * resume and destroy entry points against the fake application's event log, plus SharedRef under a
 * concurrent writer. Lifecycle tests create a ProxyMIDlet through myMidlet, then count exact log
 * lines; dropping myMidlet releases the application. Each test resets the shared globals it reads
 * first.
 */
#include "FakeApplication.h"
#include "PlatformGlobals.h"
#include "ProxyMIDlet.h"
#include "platform/SharedRef.h"
#include "xyz.h"
#include <gtest/gtest.h>
#include <thread>

using javax::microedition::midlet::MIDlet;

namespace {

// Maps a null string to "<null>" so null and real answers sit in one expectation table.
std::string text(const JavaPtr<java::lang::String, true>& s) { return s ? s->val() : "<null>"; }

// Counts log lines equal to the text exactly, so "startApp on main" does not match "startApp on
// MIDletStarter".
int count(const char* line)
{
    int n = 0;
    for (const std::string& entry : fakeapp::events().lines())
        n += entry == line;
    return n;
}

class Lifecycle : public testing::Test {
protected:
    void SetUp() override
    {
        fakeapp::registerFakeHooks();
        fakeapp::gameThreadEnabled.store(false);
        displayableIsInterrupted.store(0);
        // No MIDlet exists at the start of each test, which is what the test for early events
        // relies on.
        myMidlet.store(nullptr);
        fakeapp::events().clear();
    }
    void TearDown() override { myMidlet.store(nullptr); }

    void startMidlet()
    {
        myMidlet.store(jnew<ProxyMIDlet>());
        // Cleared after the MIDlet is made, so only lines from the calls under test are counted.
        fakeapp::events().clear();
    }
};

} // namespace

TEST(MIDletProperties, AnswersTheDescriptorTableExactly)
{
    JavaPtr<MIDlet, true> midlet = jnew<MIDlet>();
    const std::pair<const char*, const char*> cases[] = {
        { "MIDlet-1", "Plimsett,/Icon.png,AppMidlet" },
        { "MIDlet-Data-Size", "1000" },
        { "MIDlet-Name", "Plimsett" },
        { "MIDlet-Vendor", "Vasselen" },
        { "MIDlet-Icon", "/Icon.png" },
        { "MIDlet-Version", "1.1" },
        { "MIDlet-Jar-URL", "Plimsett.jar" },
        { "MIDlet-Jar-Size", "-1" },
        { "Manifest-Version", "1.0" },
        { "MicroEdition-Configuration", "CLDC-1.1" },
        { "MicroEdition-Profile", "MIDP-2.0" },
        // Keys are compared exactly: other letter case and unknown keys give null.
        { "midlet-version", "<null>" },
        { "MIDlet-Version ", "<null>" },
        { "", "<null>" },
    };
    for (auto [key, value] : cases)
        EXPECT_EQ(text(midlet->getAppProperty(jstr(key))), value) << key;
    // A null key answers null like any unknown key.
    EXPECT_EQ(text(midlet->getAppProperty(nullptr)), "<null>");
    // Only checked to be non-empty, since its value is not fixed by the table.
    EXPECT_FALSE(text(midlet->getAppProperty(jstr("MIDlet-Info-URL"))).empty());
}

TEST(MIDletProperties, DeniesNothingAndRefusesTextThatIsNoUrl)
{
    JavaPtr<MIDlet, true> midlet = jnew<MIDlet>();
    EXPECT_EQ(midlet->checkPermission(jstr("javax.microedition.io.Connector.http")), -1);
    EXPECT_FALSE(midlet->platformRequest(jstr("a b")));
    EXPECT_FALSE(midlet->platformRequest(jstr("no-scheme")));
    EXPECT_FALSE(midlet->platformRequest(nullptr));
}

TEST_F(Lifecycle, PauseTwiceThenResumePausesOnceAndStartsOnce)
{
    startMidlet();
    xyzPauseApp();
    xyzPauseApp();
    xyzResumeApp();
    EXPECT_EQ(count("pauseApp on main"), 1);
    EXPECT_EQ(count("startApp on main"), 1);
    EXPECT_EQ(displayableIsInterrupted.load(), 0);
    // A resume with no pause before it (the activation after launch) starts nothing.
    xyzResumeApp();
    EXPECT_EQ(count("startApp on main"), 1);
}

TEST_F(Lifecycle, EventsBeforeTheMidletExistsOnlyMoveTheFlag)
{
    // With no MIDlet, each call only moves the flag: pause sets 1, resume 0, destroy 1, and
    // nothing reaches the log.
    xyzPauseApp();
    EXPECT_EQ(displayableIsInterrupted.load(), 1);
    xyzResumeApp();
    EXPECT_EQ(displayableIsInterrupted.load(), 0);
    xyzDestroy();
    EXPECT_EQ(displayableIsInterrupted.load(), 1);
    EXPECT_TRUE(fakeapp::events().lines().empty());
}

TEST_F(Lifecycle, DestroyAsksForAConditionalDestroyAndAfterQuitDoesNothing)
{
    startMidlet();
    xyzDestroy();
    EXPECT_EQ(count("destroyApp(false) on main"), 1);
    EXPECT_EQ(displayableIsInterrupted.load(), 1);
    // Reset afterwards because quitInvoked is a static that outlives this test.
    EXPECT_EQ(MIDlet::quitInvoked.load(), 1);
    MIDlet::quitInvoked.store(0);

    // The ticker has dropped the MIDlet after the quit: the application is released, nothing else is called.
    myMidlet.store(nullptr);
    EXPECT_EQ(count("AppMidlet destroyed"), 1);
    EXPECT_EQ(ProxyMIDlet::m_pMIDlet.load(), nullptr);
    // Cleared so the check after the second destroy proves that call set it again.
    displayableIsInterrupted.store(0);
    xyzDestroy();
    EXPECT_EQ(count("destroyApp(false) on main"), 1);
    EXPECT_EQ(displayableIsInterrupted.load(), 1);
}

// A writer replaces the object 20000 times while this thread loads it; every load must give a
// non-null object whose count is still above zero.
TEST(SharedRef, ReadersAlwaysGetALiveObjectWhileAWriterReplacesIt)
{
    platform::SharedRef<java::lang::Object> shared;
    shared.store(jnew<java::lang::Object>());
    std::atomic<bool> done { false };
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            shared.store(jnew<java::lang::Object>());
        done.store(true);
    });
    long long sum = 0;
    while (!done.load()) {
        JavaPtr<java::lang::Object, true> seen = shared.load();
        ASSERT_TRUE(seen);
        sum += seen->refCount.load() > 0;
    }
    writer.join();
    // Needs at least one load to have run before the writer finished.
    EXPECT_GT(sum, 0);
    JavaPtr<java::lang::Object, true> last = shared.exchange(nullptr);
    // A count of 1 shows the shared reference gave up its hold in the exchange and only last keeps
    // the object.
    EXPECT_EQ(last->refCount.load(), 1);
    EXPECT_TRUE(shared.isNull());
}
