// The Practice lists played through the program at every screen size: flung and pulled past either end by
// various lengths, the category list always comes to rest with its first row at or above the list's top and its
// last row at or below the list's bottom; no drag on either list opens a row or lights one, however slowly it
// moves; a swipe over the short subsection list, or from its back button, and a slow slide off either list's
// footer button leave the screen as it was; and between the main menu and the lists each new footer wipes in
// with its caption. Where the rows rest is read twice: from the trace, which reports each rest, and from the
// frame shown after it, where every row's accent bar must lie where the trace puts the row.
#include "FlowSupport.h"
#include "GoldenImage.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace flowtest {
namespace {

    struct Device {
        const char* name;
        int scale; // the game's pixels per layout point, the trace's unit
        int view; // screen pixels per game pixel
        int left, top; // where the game's picture lies on the screen
    };
    void PrintTo(const Device& device, std::ostream* out) { *out << device.name; }
    // The iPad shows the phone's 320 x 480 game doubled in the middle of its screen.
    const Device kDevices[] = { { "iphone", 1, 1, 0, 0 }, { "iphone-retina", 2, 1, 0, 0 }, { "ipad", 1, 2, 64, 32 } };

    // Layout points of the list screens (320 x 480), as the lists draw them.
    constexpr int kListTop = 10; // the first row's top when the list is at its start
    constexpr int kListBottom = 395; // the bottom of the list area
    constexpr int kRowGap = 5; // between two rows
    constexpr int kAccentBarX = 13; // the column of the teal bar at every row's left end
    constexpr Point kSecondRow { 160, 105 };
    constexpr Point kThirdRow { 280, 200 };
    constexpr Point kBesideBack { 236, 433 };
    // The footer's part that carries the list's caption: from its left margin to the back button.
    constexpr int kCaptionLeft = 20;
    constexpr int kBackLeft = 241;

    // What a run printed, in order: the lists' rests and the scenes with their frames.
    struct Rest {
        int state, rows, first, end;
    };
    struct Step {
        std::optional<Rest> rest;
        std::string scene;
        int frame = 0;
    };

    std::vector<Step> steps(const ProgramRun& run)
    {
        std::vector<Step> out;
        for (const std::string& line : run.stderrLines) {
            Step s;
            Rest r {};
            char name[64] = {};
            int number = 0;
            if (std::sscanf(line.c_str(), "trace: list %d %d %d %d", &r.state, &r.rows, &r.first, &r.end) == 4)
                s.rest = r;
            else if (std::sscanf(line.c_str(), "plimsett: scene %d: %63[^(] (frame %d)", &number, name, &s.frame) == 3)
                s.scene = std::string(name, std::string(name).find_last_not_of(' ') + 1);
            else
                continue;
            out.push_back(s);
        }
        return out;
    }

    // The picture shown at frame n: the file with the greatest number up to n (only changes are written).
    golden::Picture frameAt(const std::string& framesDir, int n)
    {
        std::string best;
        for (const auto& entry : std::filesystem::directory_iterator(framesDir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("frame-", 0) == 0 && std::stoi(name.substr(6)) <= n)
                best = std::max(best, entry.path().string());
        }
        golden::Picture picture;
        std::string error;
        EXPECT_TRUE(!best.empty() && golden::readPng(best, picture, error)) << "frame " << n << ": " << error;
        return picture;
    }

    // The frames written after frame a up to frame b.
    std::vector<int> framesAfter(const std::string& framesDir, int a, int b)
    {
        std::vector<int> out;
        for (const auto& entry : std::filesystem::directory_iterator(framesDir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("frame-", 0) != 0)
                continue;
            const int n = std::stoi(name.substr(6));
            if (n > a && n <= b)
                out.push_back(n);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The runs of teal pixels down the game's column x within [0, bottom) of the game's picture: (first y,
    // length) in the game's pixels, whole runs only.
    std::vector<std::pair<int, int>> accentBars(const golden::Picture& p, const Device& d, int x, int bottom)
    {
        const int column = d.left + d.view * x;
        const int last = d.top + d.view * bottom;
        auto teal = [&](int y) {
            const uint8_t* q = &p.rgba[(size_t(y) * size_t(p.width) + size_t(column)) * 4];
            return q[1] >= 150 && q[2] >= 130 && q[0] < 60;
        };
        std::vector<std::pair<int, int>> bars;
        for (int y = d.top; y < last && y < p.height; ++y) {
            if (!teal(y))
                continue;
            int end = y;
            while (end < last && teal(end))
                ++end;
            if (y > d.top && end < last)
                bars.emplace_back((y - d.top) / d.view, (end - y) / d.view);
            y = end;
        }
        return bars;
    }

    // How many rows of the list area are drawn lit: a lit row's accent bar is white where an unlit one's is teal.
    int litRows(const golden::Picture& p, const Device& d)
    {
        const int column = d.left + d.view * kAccentBarX * d.scale;
        int rows = 0;
        bool inBar = false;
        for (int y = d.top; y < d.top + d.view * kListBottom * d.scale; ++y) {
            const uint8_t* q = &p.rgba[(size_t(y) * size_t(p.width) + size_t(column)) * 4];
            const bool white = q[0] >= 200 && q[1] >= 200 && q[2] >= 200;
            rows += white && !inBar;
            inBar = white;
        }
        return rows;
    }

    // Whether screen column x shows the same pixels in a and b from row top to row bottom.
    bool sameColumn(const golden::Picture& a, const golden::Picture& b, int x, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            for (int k = 0; k < 4; ++k) {
                const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4 + size_t(k);
                if (a.rgba[i] != b.rgba[i])
                    return false;
            }
        return true;
    }

    // A finger put down and moved 3 screen pixels an update to `to`, slowly enough never to be a drag.
    std::vector<Point> slowly(Point from, Point to)
    {
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 3;
        std::vector<Point> out;
        for (int i = 0; i <= steps; ++i)
            out.push_back({ from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
        return out;
    }

    // A pull of `length` points from y, with a first step of more than 6 so that it is a drag, not a tap.
    std::vector<int> pull(int y, int length)
    {
        const int dir = length < 0 ? -1 : 1;
        const int total = length * dir;
        std::vector<int> ys { y, y + 7 * dir };
        for (int d = 15; d < total; d += 8)
            ys.push_back(y + d * dir);
        ys.push_back(y + total * dir);
        return ys;
    }

    class ListRest : public ::testing::TestWithParam<Device> {
    protected:
        int s() const { return GetParam().scale; }
        // A layout point as a position on the device's screen, as the script takes it.
        Point at(Point p) const
        {
            const Device& d = GetParam();
            return { d.left + d.view * d.scale * p.x, d.top + d.view * d.scale * p.y };
        }
        std::vector<Point> column(int x, std::vector<int> ys) const
        {
            std::vector<Point> out;
            for (int y : ys)
                out.push_back(at({ x, y }));
            return out;
        }
        ProgramRun run(const Script& script)
        {
            return runProgram(work, work.file("Documents"), script, 300000, {}, GetParam().name, frames());
        }
        std::string frames() const { return work.file("frames"); }

        // Every scene after "open" follows a rest of the category list inside its ends, and its picture shows
        // the rows' bars exactly where that rest puts the rows.
        void expectRestsInside(const ProgramRun& run)
        {
            const int top = kListTop * s();
            const int bottom = kListBottom * s();
            std::optional<Rest> last;
            bool restSinceScene = false;
            std::optional<std::pair<int, int>> bar; // the first row's bar as the list opened: offset, length
            int scenes = 0;
            for (const Step& step : steps(run)) {
                if (step.rest) {
                    last = step.rest;
                    restSinceScene = true;
                    continue;
                }
                ASSERT_TRUE(last && last->state == 12) << "no rest of the category list before " << step.scene;
                const Rest r = *last;
                const golden::Picture picture = frameAt(frames(), step.frame);
                const std::vector<std::pair<int, int>> bars
                    = accentBars(picture, GetParam(), kAccentBarX * s(), bottom);
                if (step.scene == "open") {
                    ASSERT_EQ(r.first, top) << "a list opens at its start";
                    ASSERT_FALSE(bars.empty()) << "no row's bar seen as the list opened";
                    bar = std::pair { bars[0].first - top, bars[0].second };
                    restSinceScene = false;
                    continue;
                }
                ASSERT_TRUE(bar) << "no \"open\" scene";
                ++scenes;
                EXPECT_TRUE(restSinceScene) << step.scene << ": the list did not come to rest";
                restSinceScene = false;
                EXPECT_LE(r.first, top) << step.scene << ": a gap above the first row";
                EXPECT_GE(r.end, bottom) << step.scene << ": a gap below the last row";
                const int pitch = (r.end - r.first + kRowGap * s()) / r.rows;
                std::vector<std::pair<int, int>> want;
                for (int i = 0; i < r.rows; ++i) {
                    const int y = r.first + i * pitch + bar->first;
                    if (y > 0 && y + bar->second < bottom)
                        want.emplace_back(y, bar->second);
                }
                EXPECT_EQ(bars, want) << step.scene
                                      << ": the picture's rows are not where the list rests, first row at " << r.first;
            }
            EXPECT_GE(scenes, 5);
        }

        void playTowards(int dir, const std::vector<int>& fling, int flings);

        TempDir work { "plimsett-lists-" };
    };

    // Towards one end of the category list (dir -1 its start, the finger moving down; +1 its end): fast flings
    // that throw the list there, then pulls past that end of several lengths, then flicks both ways of several
    // lengths, those towards the end coasting into it. A scene after each, when the list should rest.
    void ListRest::playTowards(int dir, const std::vector<int>& fling, int flings)
    {
        Script script;
        script.tap(5000, at(kPractice)).scene(7500, "open");
        int t = 8000;
        int n = 0;
        auto rested = [&] {
            script.scene(t + 2400, "rest " + std::to_string(++n));
            t += 2500;
        };
        for (int i = 0; i < flings; ++i)
            script.path(t + 300 * i, column(160, fling));
        t += 2500; // a list thrown far past its end takes a few swings of the spring to settle
        rested();
        for (int length : { 5, 7, 9, 12, 20, 40, 90, 200 }) {
            script.path(t, column(160, pull(200, -dir * length)));
            rested();
        }
        for (int flick : { 60, -25, 40, -15, 30, -45, 20, -10, 90, -70, 12, -30 }) {
            script.path(t, column(160, { 200, 200 + dir * flick }));
            rested();
        }
        script.terminate(t);
        const ProgramRun result = run(script);
        ASSERT_EQ(result.exitStatus, 0) << platformtest::joined(result.stderrLines);
        EXPECT_EQ(result.of("state"), (std::vector<std::string> { "0", "1", "12" }));
        expectRestsInside(result);
    }

    TEST_P(ListRest, FlungAndPulledAtItsStartTheListRestsInside)
    {
        // Three fast flings down, as a player throws the list back to its start.
        playTowards(-1, { 60, 160, 260, 360 }, 3);
    }

    TEST_P(ListRest, FlungAndPulledAtItsEndTheListRestsInside) { playTowards(1, { 380, 210, 40 }, 5); }

    // Drags at every speed, 1 to 6 points an update and faster, up and down either list, open nothing, and once
    // the finger has moved no row is lit under it; nor does a rest on a row ended by a flick that lifts within
    // one update; a tap seen by one update opens nothing, and one held 70 ms, two updates or three, opens its
    // row. The subsection list of Capitals and Flags has three rows and does not
    // scroll: a drag over it, a swipe from below its rows up over the first, and one from the back button up the screen
    // leave it exactly as it was.
    TEST_P(ListRest, NoDragOrSwipeOpensARowAtAnySpeed)
    {
        Script script;
        std::vector<std::string> onCategories, onSubsections;
        int t = 0;
        // 20 points up from y `up` and down from y `down`, at every speed; a scene near the end of each drag,
        // with the finger still down.
        auto drags = [&](const char* list, int up, int down, std::vector<std::string>& scenes) {
            for (int points : { 1, 2, 3, 4, 5, 6, 7, 12 }) {
                for (int dir : { -1, 1 }) {
                    const int from = dir < 0 ? up : down;
                    std::vector<int> ys;
                    for (int d = 0; d < 20; d += points)
                        ys.push_back(from + dir * d);
                    ys.push_back(from + dir * 20);
                    const std::string name = std::string(list) + ", " + (dir < 0 ? "up " : "down ")
                        + std::to_string(points) + (points == 1 ? " point" : " points") + " an update";
                    script.path(t, column(160, ys)).scene(t + 33 * int(ys.size()) - 34, name);
                    scenes.push_back(name);
                    t += 33 * int(ys.size()) + 300;
                }
            }
        };
        // A finger at rest on a row for 110 ms that flicks 10 to 60 points up or down and lifts before the next
        // update is a drag too: a scene after each, when a row it opened would be fading out.
        auto flicks = [&](const char* list, Point from, std::vector<std::string>& scenes) {
            for (int points : { 10, -10, 30, -30, 60, -60 }) {
                const Point to { from.x, from.y + points };
                const Point halfway { from.x, from.y + points / 2 };
                const std::string name = std::string(list) + ", a rest and a flick " + (points < 0 ? "up " : "down ")
                    + std::to_string(std::abs(points)) + " points";
                script.flick(t, at(from), 110, { at(halfway), at(to) }).scene(t + 400, name);
                scenes.push_back(name);
                t += 500;
            }
        };
        // The list as it rests before the flicks, once the sparkle of its opening has gone.
        script.tap(5000, at(kPractice)).tap(7500, at(kSecondRow), 10).scene(8400, "categories");
        t = 8500;
        std::vector<std::string> flickedCategories, flickedSubsections;
        flicks("categories", kSecondRow, flickedCategories);
        // From the middle of the third row, which the list carries along under the finger.
        drags("categories", 170, 170, onCategories);
        script.tap(t, at(kListBack)).tap(t + 2500, at(kPractice));
        t += 5000;
        script.tap(t, at(kSecondRow), 70).scene(t + 2500, "before");
        t += 3000;
        script.path(t, column(160, { 300, 230, 160, 100, 40 })).scene(t + 1500, "after the swipe");
        script.path(t + 2000, column(280, { 433, 390, 345, 300 })).scene(t + 3500, "after the swipe from back");
        t += 4000;
        // Down from the first row and up from the third, each released over the second.
        drags("subsections", 150, 60, onSubsections);
        flicks("subsections", kSecondRow, flickedSubsections);
        script.tap(t, at(kFirstRow), 10).scene(t + 400, "after a tap of one update");
        script.tap(t + 500, at(kFirstRow), 70).terminate(t + 3000);
        const ProgramRun result = run(script);
        ASSERT_EQ(result.exitStatus, 0) << platformtest::joined(result.stderrLines);
        EXPECT_EQ(result.of("state"), (std::vector<std::string> { "0", "1", "12", "1", "12", "13", "2" }))
            << platformtest::joined(result.trace);
        std::map<std::string, int> frameOf;
        for (const Step& step : steps(result)) {
            if (!step.rest) {
                frameOf[step.scene] = step.frame;
            } else if (step.rest->state == 13) {
                EXPECT_EQ(step.rest->first, kListTop * s()) << "a short list never moves";
            }
        }
        ASSERT_EQ(frameOf.size(),
            5u + onCategories.size() + onSubsections.size() + flickedCategories.size() + flickedSubsections.size());
        for (const std::string& scene : onCategories)
            EXPECT_EQ(litRows(frameAt(frames(), frameOf[scene]), GetParam()), 0) << scene;
        const golden::Picture categories = frameAt(frames(), frameOf["categories"]);
        for (const std::string& scene : flickedCategories)
            EXPECT_TRUE(frameAt(frames(), frameOf[scene]).rgba == categories.rgba) << scene;
        const golden::Picture before = frameAt(frames(), frameOf["before"]);
        std::vector<std::string> unchanged { "after the swipe", "after the swipe from back",
            "after a tap of one update" };
        unchanged.insert(unchanged.end(), onSubsections.begin(), onSubsections.end());
        unchanged.insert(unchanged.end(), flickedSubsections.begin(), flickedSubsections.end());
        for (const std::string& scene : unchanged) {
            const golden::Picture after = frameAt(frames(), frameOf[scene]);
            EXPECT_TRUE(after.rgba == before.rgba) << scene << ": " << litRows(after, GetParam()) << " rows lit";
        }
    }

    // Down on the lists' footer button and away from it slowly, to be released beside it or over a row: neither
    // list goes anywhere, and the subsection list of Capitals and Flags, which cannot scroll, and the category
    // list left sideways look as they did. A tap on the button still goes back, from either list.
    TEST_P(ListRest, ASlowSlideOffAFooterButtonLeavesTheScreenAsItWas)
    {
        Script script;
        script.tap(5000, at(kPractice)).tap(7500, at(kSecondRow), 150);
        script.scene(10500, "subsections");
        script.path(11000, slowly(at(kListBack), at(kBesideBack))).scene(13000, "subsections, slid beside BACK");
        script.path(13500, slowly(at(kListBack), at(kThirdRow))).scene(19000, "subsections, slid up from BACK");
        script.tap(19500, at(kListBack)).scene(22000, "categories");
        script.path(22500, slowly(at(kListBack), at(kBesideBack))).scene(24500, "categories, slid beside MENU");
        script.path(25000, slowly(at(kListBack), at(kThirdRow))).scene(33000, "categories, slid up from MENU");
        script.tap(33500, at(kListBack)).terminate(36000);
        const ProgramRun result = run(script);
        ASSERT_EQ(result.exitStatus, 0) << platformtest::joined(result.stderrLines);
        EXPECT_EQ(result.of("state"), (std::vector<std::string> { "0", "1", "12", "13", "12", "1" }))
            << platformtest::joined(result.trace);
        std::map<std::string, int> frameOf;
        for (const Step& step : steps(result))
            if (!step.rest)
                frameOf[step.scene] = step.frame;
        ASSERT_EQ(frameOf.size(), 6u);
        for (const auto& [after, before] :
            { std::pair { "subsections, slid beside BACK", "subsections" },
                { "subsections, slid up from BACK", "subsections" }, { "categories, slid beside MENU", "categories" } })
            EXPECT_TRUE(frameAt(frames(), frameOf[after]).rgba == frameAt(frames(), frameOf[before]).rgba) << after;
    }

    // From the main menu to the category list, on to a subsection list and back twice: the new footer wipes in
    // from the left and the list's caption with it, so every column of the footer left of the back button shows,
    // in every frame of the switch, the old footer or the new one, never the new caption over the old footer.
    TEST_P(ListRest, ACaptionWipesInWithItsFooter)
    {
        Script script;
        script.scene(4500, "main menu").tap(5000, at(kPractice)).scene(7500, "categories");
        script.tap(8000, at(kSecondRow), 150).scene(10500, "subsections");
        script.tap(11000, at(kListBack)).scene(13500, "categories again");
        script.tap(14000, at(kListBack)).scene(16500, "main menu again").terminate(17000);
        const ProgramRun result = run(script);
        ASSERT_EQ(result.exitStatus, 0) << platformtest::joined(result.stderrLines);
        EXPECT_EQ(result.of("state"), (std::vector<std::string> { "0", "1", "12", "13", "12", "1" }))
            << platformtest::joined(result.trace);
        std::vector<Step> scenes;
        for (const Step& step : steps(result))
            if (!step.rest)
                scenes.push_back(step);
        ASSERT_EQ(scenes.size(), 5u);
        const Device& d = GetParam();
        const int left = at({ kCaptionLeft, 0 }).x;
        const int right = at({ kBackLeft, 0 }).x;
        const int top = at({ 0, kListBottom }).y;
        const int bottom = d.top + d.view * d.scale * 480;
        for (size_t k = 1; k < scenes.size(); ++k) {
            const golden::Picture before = frameAt(frames(), scenes[k - 1].frame);
            const golden::Picture after = frameAt(frames(), scenes[k].frame);
            int halfway = 0;
            for (int n : framesAfter(frames(), scenes[k - 1].frame, scenes[k].frame)) {
                const golden::Picture frame = frameAt(frames(), n);
                int oldOnly = 0, newOnly = 0;
                for (int x = left; x < right; ++x) {
                    const bool wasOld = sameColumn(frame, before, x, top, bottom);
                    const bool isNew = sameColumn(frame, after, x, top, bottom);
                    ASSERT_TRUE(wasOld || isNew)
                        << scenes[k].scene << ", frame " << n << ": column " << x << " shows neither footer whole";
                    oldOnly += wasOld && !isNew;
                    newOnly += isNew && !wasOld;
                }
                halfway += oldOnly > 0 && newOnly > 0;
            }
            EXPECT_GT(halfway, 2) << scenes[k].scene << ": the footer was never seen part wiped in";
        }
    }

    INSTANTIATE_TEST_SUITE_P(
        EverySize, ListRest, ::testing::ValuesIn(kDevices), [](const ::testing::TestParamInfo<Device>& info) {
            return std::string(info.param.name) == "iphone" ? "Small"
                : std::string(info.param.name) == "ipad"    ? "Ipad"
                                                            : "Retina";
        });

} // namespace
} // namespace flowtest
