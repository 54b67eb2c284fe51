// The Practice lists' scrolling: a drag moves the rows and selects nothing, a release coasts with decaying
// speed, an overshoot springs back, and short lists never move.
#include "../engine/EngineTestSupport.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

class ListCanvas : public HookCanvas {
public:
    std::vector<int> fades;
    void startFade(int, int target) override { fades.push_back(target); }
};

class QuizListsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(320);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(480);
        c = jnew<ListCanvas>();
        rows(14);
    }
    void TearDown() override
    {
        HookCanvas::HookCanvas_globalStaticDestroy();
        EngineFixture::TearDown();
    }
    // n rows of the wide button at the 320 x 480 layout (scale 1) or the 640 x 960 one (scale 2), where every
    // layout number is doubled but the gap between rows.
    void rows(int n, int scale = 1)
    {
        c->high_resolution.store(scale == 2);
        HookCanvas::scroller_buttonClickWidth = 300 * scale;
        HookCanvas::scroller_buttonClickHeight = 60 * scale;
        HookCanvas::scroller_items_in_menu = n;
        HookCanvas::scroller_menu_drag_distance = (n - 4) * (60 * scale + 5);
        HookCanvas::scroller_static_menus = n < 5;
        HookCanvas::scrolly_menu_yoffset = 0;
        HookCanvas::weight_decay = 0;
    }
    // One update, the finger down at (x, y) (where it is when y is not given) or lifted there, as the event
    // side reports it and the latch hands it over.
    void tick(bool down, int y = -1, int x = 160)
    {
        enginetest::touchAndLatch(*c, down, x, y);
        c->finger_held_ms = down ? c->finger_held_ms + 33 : 0;
        c->listTick(state);
    }
    // A fresh touch on list listState of n rows on a screen of the given scale and device family.
    void freshList(int listState, int n, int scale, int32_t family)
    {
        state = listState;
        rows(n, scale);
        HookCanvas::DEVICE_FAMILY.store(family);
        c->forgetTouch();
        c->resetListFields();
        c->fades.clear();
    }
    // Between two updates, the finger moves through ys and lifts at the last; the next update sees the lift.
    void flickAndLift(const std::vector<int>& ys, int x = 160)
    {
        for (size_t i = 0; i + 1 < ys.size(); ++i)
            c->pointerDragged(x, ys[i]);
        c->pointerReleased(x, ys.back());
        tick(false);
    }
    // The finger from y0 to y1 in equal steps of one update each, then lifted.
    void swipe(int y0, int y1, int steps, int x = 160)
    {
        tick(true, y0, x);
        for (int i = 1; i <= steps; ++i)
            tick(true, y0 + (y1 - y0) * i / steps, x);
        tick(false);
    }
    // Updates without a finger until the list stops moving; the offset it rests at.
    int rest()
    {
        int still = 0;
        for (int i = 0; i < 1000 && still < 30; ++i) {
            const int before = HookCanvas::scrolly_menu_yoffset;
            tick(false);
            still = HookCanvas::scrolly_menu_yoffset == before ? still + 1 : 0;
        }
        EXPECT_EQ(still, 30) << "the list never came to rest";
        return HookCanvas::scrolly_menu_yoffset;
    }
    std::vector<int> offsetsWhileUp(int updates)
    {
        std::vector<int> out;
        for (int i = 0; i < updates; ++i) {
            tick(false);
            out.push_back(HookCanvas::scrolly_menu_yoffset);
        }
        return out;
    }

    JavaPtr<ListCanvas> c;
    int state = HookCanvas::GAMESTATE_CHOOSE_CATEGORY;
};

TEST_F(QuizListsTest, AnOvershootAtTheTopSpringsBackAndSettles)
{
    HookCanvas::scrolly_menu_yoffset = 40;
    EXPECT_EQ(offsetsWhileUp(12), (std::vector<int> { 40, 30, 21, 13, 6, 0, -5, -9, -12, -14, -14, -14 }));
}

// However far past an end the list is let go, and however slowly, it comes back: a rest inside the list is the
// spring's feel, a rest past an end leaves a gap beyond the first or last row. Rows of 60 and 120 pixels stand
// for the two screen sizes.
TEST_F(QuizListsTest, AnOvershootOfAnySizeAtEitherEndComesBackInsideTheList)
{
    for (int rowHeight : { 60, 120 }) {
        rows(14);
        HookCanvas::scroller_buttonClickHeight = rowHeight;
        const int distance = HookCanvas::scroller_menu_drag_distance = 10 * (rowHeight + 5);
        for (int over = 1; over <= 2 * rowHeight; ++over) {
            for (int speed : { 0, 1, -1 }) {
                HookCanvas::scrolly_menu_yoffset = over;
                HookCanvas::weight_decay = speed;
                int at = rest();
                EXPECT_TRUE(at <= 0 && at >= -distance)
                    << over << " past the top at speed " << speed << " rests at " << at;
                HookCanvas::scrolly_menu_yoffset = -distance - over;
                HookCanvas::weight_decay = speed;
                at = rest();
                EXPECT_TRUE(at <= 0 && at >= -distance)
                    << over << " past the end at speed " << speed << " rests at " << at + distance << " from it";
            }
        }
    }
}

// Fast flings towards an end, one after another, as a player throws a list to its start or its end.
TEST_F(QuizListsTest, FastFlingsNeverLeaveTheListPastAnEnd)
{
    struct Case {
        int rowHeight, from, to, steps, flings;
    };
    const Case cases[] = { { 60, 60, 380, 3, 3 }, { 60, 60, 380, 2, 5 }, { 60, 100, 180, 1, 3 }, { 60, 380, 60, 3, 3 },
        { 60, 380, 20, 1, 4 }, { 60, 300, 250, 1, 6 }, { 120, 120, 760, 3, 3 }, { 120, 760, 120, 3, 3 },
        { 120, 200, 360, 1, 5 }, { 120, 700, 560, 2, 4 } };
    for (const Case& cs : cases) {
        rows(14);
        HookCanvas::scroller_buttonClickHeight = cs.rowHeight;
        const int distance = HookCanvas::scroller_menu_drag_distance = 10 * (cs.rowHeight + 5);
        if (cs.to < cs.from)
            HookCanvas::scrolly_menu_yoffset = -distance / 2;
        for (int i = 0; i < cs.flings; ++i) {
            swipe(cs.from, cs.to, cs.steps);
            tick(false);
        }
        const int at = rest();
        EXPECT_TRUE(at <= 0 && at >= -distance)
            << cs.flings << " flings " << cs.from << " -> " << cs.to << " rows " << cs.rowHeight << " rest at " << at;
    }
}

TEST_F(QuizListsTest, AFastReleaseCoastsWithHalvingThenFallingSpeed)
{
    HookCanvas::scrolly_menu_yoffset = -300;
    HookCanvas::weight_decay = 40;
    std::vector<int> steps;
    int last = HookCanvas::scrolly_menu_yoffset;
    for (int i : offsetsWhileUp(13)) {
        steps.push_back(i - last);
        last = i;
    }
    EXPECT_EQ(steps, (std::vector<int> { 40, 20, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0, 0 }));
}

TEST_F(QuizListsTest, ADragFollowsTheFingerAndSelectsNothing)
{
    tick(true, 200);
    tick(true, 200);
    tick(true, 193);
    EXPECT_EQ(HookCanvas::scrolly_menu_yoffset, -7);
    EXPECT_TRUE(HookCanvas::was_dragging);
    tick(false);
    tick(false);
    EXPECT_EQ(c->pressed_row, -1);
    EXPECT_TRUE(c->fades.empty());
}

TEST_F(QuizListsTest, ATapSelectsOnlyWhenHeldTwoUpdatesAndOnlyOnceDrawn)
{
    tick(true, 40);
    tick(false);
    EXPECT_EQ(c->pressed_row, -1) << "33 ms is not a tap";
    tick(true, 40 + 65);
    tick(true);
    tick(false);
    EXPECT_EQ(c->pressed_row, 1);
    tick(false);
    EXPECT_TRUE(c->fades.empty()) << "not drawn lit yet";
    c->row_press_drawn = true;
    tick(false);
    EXPECT_EQ(c->fades, std::vector<int> { HookCanvas::GAMESTATE_CHOOSE_SUBSECTION });
    EXPECT_EQ(HookCanvas::want_category_to_be, 1);
    EXPECT_TRUE(HookCanvas::want_practice_mode);
}

// However slowly the finger moves, once it has gone more than 6 layout points from where it went down the touch
// is a drag: no row is lit under it any more and its release selects nothing. So is a jump of more than 6
// screen pixels in one update, at either size. On both lists, long and short, at both sizes.
TEST_F(QuizListsTest, ADragAtAnySpeedLightsNoRowAndSelectsNothing)
{
    for (int listState : { HookCanvas::GAMESTATE_CHOOSE_CATEGORY, HookCanvas::GAMESTATE_CHOOSE_SUBSECTION }) {
        for (int n : { 3, 14 }) {
            for (int scale : { 1, 2 }) {
                for (int points : { 1, 2, 3, 4, 5, 6, 7, 12 }) {
                    for (int dir : { -1, 1 }) {
                        state = listState;
                        rows(n, scale);
                        c->forgetTouch();
                        c->resetListFields();
                        c->fades.clear();
                        // From the middle of the third row, 150 points up or down the list.
                        const int from = (10 + 65 * 2 + 30) * scale;
                        const std::string what = std::to_string(points) + " points an update "
                            + (dir < 0 ? "up" : "down") + ", list " + std::to_string(listState) + " of "
                            + std::to_string(n) + " rows at scale " + std::to_string(scale);
                        tick(true, from);
                        int litAt = 0; // points moved when a row was first seen lit past the first 6
                        for (int moved = points; moved <= 150; moved += points) {
                            tick(true, from + dir * moved * scale);
                            if ((moved > 6 || points > 6) && !litAt
                                && (c->chosen_row != -1 || !HookCanvas::was_dragging))
                                litAt = moved;
                        }
                        EXPECT_EQ(litAt, 0) << what << ": a tap still or a row lit, " << litAt << " points on";
                        tick(false);
                        EXPECT_EQ(c->pressed_row, -1) << what << ": the release marked a row";
                        for (int i = 0; i < 2; ++i) {
                            c->row_press_drawn = c->pressed_row != -1;
                            tick(false);
                        }
                        EXPECT_TRUE(c->fades.empty()) << what;
                    }
                }
            }
        }
    }
}

// The other side of the line: a finger that stays within 6 points of where it went down, however long and
// however it wobbles, is a tap on the row under it once held for two updates.
TEST_F(QuizListsTest, ATapThatWobblesWithinSixPointsStillSelects)
{
    struct Case {
        const char* what;
        int scale;
        std::vector<int> path; // screen pixels from the middle of the second row, one update each
        bool selects;
    };
    const Case cases[] = {
        { "held one update", 1, { 0 }, false },
        { "held two updates", 1, { 0, 0 }, true },
        { "held two updates", 2, { 0, 0 }, true },
        { "creeping 6 points", 1, { 0, 2, 4, 6 }, true },
        { "creeping 7 points", 1, { 0, 2, 4, 6, 7 }, false },
        { "wobbling 6 points either way", 1, { 0, 3, 6, 3, 0, -3, -6, -3 }, true },
        { "creeping 6 points", 2, { 0, 4, 8, 12 }, true },
        { "creeping 6.5 points", 2, { 0, 4, 8, 12, 13 }, false },
        { "7 pixels in one update", 2, { 0, 7 }, false },
    };
    for (int n : { 3, 14 }) {
        for (const Case& cs : cases) {
            rows(n, cs.scale);
            c->forgetTouch();
            c->resetListFields();
            const int middle = (10 + 65 + 30) * cs.scale;
            for (int dy : cs.path)
                tick(true, middle + dy);
            tick(false);
            EXPECT_EQ(c->pressed_row, cs.selects ? 1 : -1)
                << cs.what << " at scale " << cs.scale << ", " << n << " rows";
        }
    }
}

// The three screens: the phone's two, and the iPad, which runs the phone's 320 x 480 layout.
struct ScreenSize {
    const char* name;
    int scale;
    int32_t family;
};
const ScreenSize kSizes[] = { { "320 x 480", 1, HookCanvas::DEVICE_IPHONE },
    { "640 x 960", 2, HookCanvas::DEVICE_IPHONE }, { "iPad", 1, HookCanvas::DEVICE_IPAD } };

// A finger that rests on a row long enough to tap it, then flicks away and lifts before the next update, is a
// drag: every position the finger was seen at counts, the lift-off too. So is one that flicks out and comes
// back to lift where it went down. On both lists, long and short, at every size, 10 to 60 points either way.
TEST_F(QuizListsTest, ARestThenAFlickThatLiftsWithinOneUpdateOpensNothing)
{
    struct Flick {
        const char* what;
        std::vector<double> through; // shares of the flick's length the finger is seen at, the lift-off last
    };
    const Flick flicks[]
        = { { "moved and lifted", { 0.5, 1 } }, { "lifted away", { 1 } }, { "out and back", { 1, 0 } } };
    for (int listState : { HookCanvas::GAMESTATE_CHOOSE_CATEGORY, HookCanvas::GAMESTATE_CHOOSE_SUBSECTION }) {
        for (int n : { 3, 14 }) {
            for (const ScreenSize& size : kSizes) {
                for (int points : { 10, 20, 30, 40, 60, -10, -20, -30, -40, -60 }) {
                    for (const Flick& flick : flicks) {
                        freshList(listState, n, size.scale, size.family);
                        const std::string what = std::string(flick.what) + " " + std::to_string(points)
                            + " points, list " + std::to_string(listState) + " of " + std::to_string(n) + " rows at "
                            + size.name;
                        // At rest on the middle of the second row for four updates: lit, and long enough to tap.
                        const int from = (10 + 65 + 30) * size.scale;
                        for (int i = 0; i < 4; ++i)
                            tick(true, from);
                        ASSERT_EQ(c->chosen_row, 1) << what;
                        std::vector<int> ys;
                        for (double share : flick.through)
                            ys.push_back(from + int(share * points * size.scale));
                        flickAndLift(ys);
                        EXPECT_EQ(c->pressed_row, -1) << what << ": the release marked a row";
                        for (int i = 0; i < 2; ++i) {
                            c->row_press_drawn = c->pressed_row != -1;
                            tick(false);
                        }
                        EXPECT_TRUE(c->fades.empty()) << what;
                    }
                }
            }
        }
    }
}

// The drag distance is measured from where the finger went down, not from where the first update saw it, and
// it takes in the lift-off: a finger lifted within 6 points of the down is a tap on the row under the lift-off,
// one lifted further is a drag. Offsets in layout points from the middle of the second row.
TEST_F(QuizListsTest, TheDragDistanceCountsFromTheDownItselfToTheLiftOff)
{
    struct Case {
        const char* what;
        int before; // where the finger is when the first update sees it
        std::vector<int> path; // one update each after the first
        int lift; // lifted here within the update after the last
        bool selects;
    };
    const Case cases[] = {
        { "still, lifted where it went down", 0, { 0, 0 }, 0, true },
        { "still, lifted 6 points down", 0, { 0, 0 }, 6, true },
        { "still, lifted 6 points up", 0, { 0, 0 }, -6, true },
        { "3 points down, lifted 6 up", 0, { 3, 3 }, -6, true },
        { "still, lifted 7 points down", 0, { 0, 0 }, 7, false },
        { "still, lifted 7 points up", 0, { 0, 0 }, -7, false },
        { "5 points before the first update and 6 after", 5, { 11 }, 11, false },
        { "5 points up before the first update and 6 after", -5, { -11 }, -11, false },
        { "5 points before the first update and 1 after", 5, { 6 }, 6, true },
        { "5 points before the first update, lifted 6 on", 5, { 5 }, 11, false },
        { "5 points up before the first update, lifted 6 on", -5, { -5 }, -11, false },
    };
    for (int listState : { HookCanvas::GAMESTATE_CHOOSE_CATEGORY, HookCanvas::GAMESTATE_CHOOSE_SUBSECTION }) {
        for (int n : { 3, 14 }) {
            for (const ScreenSize& size : kSizes) {
                for (const Case& cs : cases) {
                    freshList(listState, n, size.scale, size.family);
                    const int from = (10 + 65 + 30) * size.scale;
                    c->pointerPressed(160, from);
                    c->pointerDragged(160, from + cs.before * size.scale);
                    tick(true);
                    for (int dy : cs.path)
                        tick(true, from + dy * size.scale);
                    tick(false, from + cs.lift * size.scale);
                    EXPECT_EQ(c->pressed_row, cs.selects ? 1 : -1)
                        << cs.what << " on list " << listState << " of " << n << " rows at " << size.name;
                }
            }
        }
    }
}

// A swipe over a list too short to scroll, from below its rows up over the first, is a drag too: it leaves the
// screen as it was. So is a drag that starts on the back button and leaves it.
TEST_F(QuizListsTest, ASwipeOnAShortListSelectsNothingAndPressesNoBack)
{
    for (int listState : { HookCanvas::GAMESTATE_CHOOSE_CATEGORY, HookCanvas::GAMESTATE_CHOOSE_SUBSECTION }) {
        state = listState;
        rows(3);
        swipe(300, 40, 4);
        for (int i = 0; i < 3; ++i) {
            c->row_press_drawn = c->pressed_row != -1;
            tick(false);
        }
        EXPECT_EQ(c->pressed_row, -1) << state;
        // From the back button up the screen; the button was drawn pressed while the finger was on it.
        tick(true, 430, 280);
        c->back_press_drawn = c->back_pressed;
        EXPECT_TRUE(c->back_press_drawn);
        for (int y = 420; y >= 300; y -= 20)
            tick(true, y, 280);
        for (int i = 0; i < 3; ++i)
            tick(false);
        EXPECT_TRUE(c->fades.empty()) << state << " went to " << c->fades[0];
        EXPECT_EQ(HookCanvas::scrolly_menu_yoffset, 0);
        c->fades.clear();
    }
    // A tap on the short list still selects its row, and one on the back button still goes back.
    tick(true, 40);
    tick(true, 41);
    tick(false);
    EXPECT_EQ(c->pressed_row, 0);
    c->pressed_row = -1;
    tick(true, 430, 280);
    tick(true, 430, 280);
    c->back_press_drawn = true;
    tick(false);
    EXPECT_EQ(c->fades, std::vector<int> { HookCanvas::GAMESTATE_CHOOSE_CATEGORY });
}

// A touch that goes down on the back button belongs to it: at any speed it goes back only when it is released
// over the button, and wherever it is released it selects no row. Here the frame only ever marks the button
// as drawn pressed, as it does each time it draws it lit; the finger leaving must end the press by itself.
// A touch from elsewhere goes back when it ends on the button without having been a drag. Either way the
// button is lit under the finger at the release exactly when the release goes back.
TEST_F(QuizListsTest, ATouchFromTheBackButtonGoesBackOnlyWhenReleasedOverIt)
{
    struct Point {
        int x, y;
    };
    const Point back { 280, 430 };
    // From one point to another, 3 pixels an update: never a drag.
    auto slide = [](Point from, Point to) {
        std::vector<Point> path;
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 3;
        for (int i = 0; i <= steps; ++i)
            path.push_back({ from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
        return path;
    };
    std::vector<Point> offAndBack = slide(back, { 240, 430 });
    for (const Point& p : slide({ 240, 430 }, back))
        offAndBack.push_back(p);
    struct Case {
        const char* what;
        std::vector<Point> path;
        bool goesBack;
    };
    const Case cases[] = {
        { "a tap", { back, back }, true },
        { "a slow slide off to the left", slide(back, { 240, 430 }), false },
        { "a slow slide up onto the third row", slide(back, { 280, 170 }), false },
        { "a slow slide off and back on", offAndBack, true },
        { "a slow slide from the third row down onto it", slide({ 280, 170 }, back), false },
        { "a slow slide along the footer onto it", slide({ 200, 430 }, back), true },
    };
    for (int listState : { HookCanvas::GAMESTATE_CHOOSE_CATEGORY, HookCanvas::GAMESTATE_CHOOSE_SUBSECTION }) {
        for (int n : { 3, 14 }) {
            for (const Case& cs : cases) {
                state = listState;
                rows(n);
                c->forgetTouch();
                c->resetListFields();
                c->fades.clear();
                for (const Point& p : cs.path) {
                    tick(true, p.y, p.x);
                    if (c->back_pressed)
                        c->back_press_drawn = true;
                }
                EXPECT_EQ(c->back_pressed, cs.goesBack)
                    << cs.what << " on list " << listState << " of " << n << " rows: lit at the release";
                // The release, then the updates in which a row it marked would be drawn lit and acted on; the
                // screen is left at the first fade.
                for (int i = 0; i < 3 && c->fades.empty(); ++i) {
                    c->row_press_drawn = c->pressed_row != -1;
                    tick(false);
                }
                const std::vector<int> wentBack
                    = { listState == HookCanvas::GAMESTATE_CHOOSE_CATEGORY ? HookCanvas::GAMESTATE_MAIN_MENU
                                                                           : HookCanvas::GAMESTATE_CHOOSE_CATEGORY };
                EXPECT_EQ(c->fades, cs.goesBack ? wentBack : std::vector<int> {})
                    << cs.what << " on list " << listState << " of " << n << " rows";
            }
        }
    }
}

TEST_F(QuizListsTest, AShortListNeverMoves)
{
    rows(4);
    tick(true, 200);
    tick(true, 100);
    EXPECT_EQ(HookCanvas::scrolly_menu_yoffset, 0);
    HookCanvas::scrolly_menu_yoffset = 30;
    tick(false);
    EXPECT_EQ(HookCanvas::scrolly_menu_yoffset, 0);
}

TEST_F(QuizListsTest, HowManyBoxesMarksTheShareOfFinishedSubsections)
{
    struct Case {
        std::vector<bool> done;
        int boxes;
    };
    const Case cases[] = { { {}, 0 }, { { false, false }, 0 }, { { true, false, false, false, false }, 1 },
        { { true, true, false, false, false }, 2 }, { { true, false }, 2 }, { { true }, 3 },
        { { true, true, true }, 3 } };
    HookCanvas::practicedDBs = new HookCanvas::QuizFlagRows(1);
    for (const Case& cs : cases) {
        JavaPtr<HookCanvas::QuizFlags> row = new HookCanvas::QuizFlags(int(cs.done.size()));
        for (size_t i = 0; i < cs.done.size(); ++i)
            (*row)[int(i)] = cs.done[i];
        (*HookCanvas::practicedDBs)[0] = row;
        EXPECT_EQ(c->howManyBoxes(0), cs.boxes) << cs.done.size() << " subsections";
    }
}

} // namespace
