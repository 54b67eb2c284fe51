// The Practice lists' scrolling: a drag moves the rows and selects nothing, a release coasts with decaying
// speed, an overshoot springs back, and short lists never move.
#include "../engine/EngineTestSupport.h"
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
    void rows(int n)
    {
        HookCanvas::scroller_buttonClickWidth = 300;
        HookCanvas::scroller_buttonClickHeight = 60;
        HookCanvas::scroller_items_in_menu = n;
        HookCanvas::scroller_menu_drag_distance = (n - 4) * 65;
        HookCanvas::scroller_static_menus = n < 5;
        HookCanvas::scrolly_menu_yoffset = 0;
        HookCanvas::weight_decay = 0;
    }
    void tick(bool down, int y = -1)
    {
        if (y >= 0)
            HookCanvas::pointer_xy.store({ 160, y });
        HookCanvas::pointer_pressed.store(down && !HookCanvas::pointer_repeated.load());
        HookCanvas::pointer_repeated.store(down);
        c->finger_held_ms = down ? c->finger_held_ms + 33 : 0;
        c->listTick(HookCanvas::GAMESTATE_CHOOSE_CATEGORY);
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
};

TEST_F(QuizListsTest, AnOvershootAtTheTopSpringsBackAndSettles)
{
    HookCanvas::scrolly_menu_yoffset = 40;
    EXPECT_EQ(offsetsWhileUp(12), (std::vector<int> { 40, 30, 21, 13, 6, 0, -5, -9, -12, -14, -14, -14 }));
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
