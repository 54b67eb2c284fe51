/*
 * Covers the location replay text format and its player. parseLocationReplay turns lines of time,
 * latitude, longitude, accuracies and altitude into fixes sorted by time. LocationReplay posts
 * those fixes through a MainQueue so that the callback runs on the main thread. A bad line fails
 * with its line number and leaves the caller's vector untouched, and stop must drop a fix that is
 * queued but not yet run.
 */
#include "location/LocationReplay.h"
#include "HostTestSupport.h"
#include "host/LocationSource.h"
#include "loop/MainQueue.h"

#include <gtest/gtest.h>

TEST(LocationReplay, ParsesFixesWithDescriptions)
{
    std::vector<host::LocationFix> fixes;
    std::string error;
    ASSERT_TRUE(host::parseLocationReplay("# lat lon hacc alt vacc\n"
                                          "at 200 51.5 -0.12 5 30 10 London # centre\n"
                                          "\n"
                                          "at 100 -33.9 151.2 20.5 -3 8\r\n",
        fixes, error))
        << error;
    // The 100 ms line comes second in the text but first after parsing. A trailing description
    // keeps everything after the sixth number, its '#' included, while the carriage return on the
    // bare line is dropped.
    ASSERT_EQ(fixes.size(), 2u);
    EXPECT_EQ(fixes[0].atMs, 100);
    EXPECT_DOUBLE_EQ(fixes[0].latitude, -33.9);
    EXPECT_DOUBLE_EQ(fixes[0].longitude, 151.2);
    EXPECT_DOUBLE_EQ(fixes[0].horizontalAccuracy, 20.5);
    EXPECT_DOUBLE_EQ(fixes[0].altitude, -3);
    EXPECT_DOUBLE_EQ(fixes[0].verticalAccuracy, 8);
    EXPECT_EQ(fixes[0].description, "");
    EXPECT_EQ(fixes[1].atMs, 200);
    EXPECT_EQ(fixes[1].description, "London # centre");

    // The fixes vector is reused, and a successful parse replaces its contents. 3153600000000 ms,
    // one hundred 365-day years, is the largest time accepted.
    ASSERT_TRUE(host::parseLocationReplay("at 3153600000000 1 2 3 4 5", fixes, error)) << error;
    EXPECT_EQ(fixes[0].atMs, 3153600000000);
}

TEST(LocationReplay, RejectsBadLines)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        { "at 1 2 3 4 5", "line 1: expected \"at MS LAT LON HACC ALT VACC [DESCRIPTION]\"" },
        { "fix 1 2 3 4 5 6", "line 1: expected \"at MS LAT LON HACC ALT VACC [DESCRIPTION]\"" },
        { "\nat x 2 3 4 5 6", "line 2: bad time" },
        { "at -1 2 3 4 5 6", "line 1: bad time" },
        { "at 0 2 3 4 5 6\nat 9300000000000000 2 3 4 5 6", "line 2: time \"9300000000000000\" is beyond 100 years" },
        { "at 3153600000001 2 3 4 5 6", "line 1: time \"3153600000001\" is beyond 100 years" },
        { "at 1 2 east 4 5 6", "line 1: bad number \"east\"" },
        { "at 1 2 3 inf 5 6", "line 1: bad number \"inf\"" },
        { "at 1 95 3 4 5 6", "line 1: latitude or longitude out of range" },
        { "at 1 2 181 4 5 6", "line 1: latitude or longitude out of range" },
    };
    for (const Case& c : cases) {
        // One preset element lets the size check show that a failed parse changes nothing.
        std::vector<host::LocationFix> fixes(1);
        std::string error;
        EXPECT_FALSE(host::parseLocationReplay(c.text, fixes, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(fixes.size(), 1u);
    }
}

TEST(LocationReplay, DeliversFixesOnTheMainThreadInOrder)
{
    host::MainQueue queue;
    std::vector<host::LocationFix> fixes(2);
    fixes[0].atMs = 0;
    fixes[0].latitude = 1;
    fixes[1].atMs = 10;
    fixes[1].latitude = 2;
    host::LocationReplay replay(queue, fixes);
    std::vector<double> seen;
    // onMain stays true only if every callback ran on the main thread; eventually polls, draining
    // the queue each time, until both fixes have arrived.
    bool onMain = true;
    replay.start([&](const host::LocationFix& fix) {
        onMain = onMain && queue.isMainThread();
        seen.push_back(fix.latitude);
    });
    ASSERT_TRUE(hosttest::eventually([&] {
        queue.runPending();
        return seen.size() == 2;
    }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(seen, (std::vector<double> { 1, 2 }));
    replay.stop();
}

TEST(LocationReplay, NoFileMeansNoFixAndStopDropsPendingFixes)
{
    host::MainQueue queue;
    // An empty fix list must start and stop without delivering anything.
    host::LocationReplay empty(queue, {});
    int delivered = 0;
    empty.start([&](const host::LocationFix&) { ++delivered; });
    empty.stop();

    std::vector<host::LocationFix> fixes(1);
    host::LocationReplay replay(queue, fixes);
    replay.start([&](const host::LocationFix&) { ++delivered; });
    // The fix is posted at once; stopping before the main thread runs it must drop it.
    ASSERT_TRUE(hosttest::eventually([&] { return queue.pendingCount() == 1; }));
    replay.stop();
    queue.runPending();
    EXPECT_EQ(delivered, 0);
}
