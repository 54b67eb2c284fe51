// The button menus of the main menu and the confirmation: where the items sit, the pressed look under the
// finger, and "Continue Test" greyed and never pressed while no Test can be continued.
#include "ScreenProbeSupport.h"

namespace {

using namespace screentest;
using ButtonMenuTest = ScreenProbeFixture;

TEST_P(ButtonMenuTest, ItemsSitCentredOneUnderAnother)
{
    struct Case {
        int menu;
        int top;
        std::vector<std::string> labels;
    };
    // Every item and both menus share one x: s(160) less half the button width and one more pixel.
    // The right shift halves the width, so an odd width rounds down.
    const int x = s(160) - (c->answer_button_width >> 1) - 1;
    // Menu 3 has no items. It checks that setupMenu leaves an empty list rather than the previous
    // menu's items.
    for (const Case& m :
        { Case { HookCanvas::MENU_MAIN, 97, { "Continue Test", "New Test", "Practice", "Scores & Statistics" } },
            Case { HookCanvas::MENU_CONFIRM, 237, { "Yes", "No" } }, Case { 3, 0, {} } }) {
        SCOPED_TRACE(m.menu);
        c->setupMenu(m.menu);
        // This is an assert, not an expect, so a wrong length stops the loop before it indexes
        // past the end of the arrays.
        ASSERT_EQ(c->menu_item_images->length, int(m.labels.size()));
        for (int i = 0; i < int(m.labels.size()); ++i) {
            // Every item, pressed or not, is given the pressed-button image; the look is decided
            // when the menu is drawn.
            EXPECT_EQ((*c->menu_item_images)[i], c->answer_button_click);
            EXPECT_EQ((*c->menu_item_x)[i], x);
            // Rows are s(70) apart from the menu's top. For example, the confirmation's "No" sits
            // at s(237) + s(70).
            EXPECT_EQ((*c->menu_item_y)[i], s(m.top) + i * s(70));
            EXPECT_EQ(std::string((*c->menu_item_texts)[i]->val()), m.labels[size_t(i)]);
        }
    }
}

TEST_P(ButtonMenuTest, ContinueTestIsGreyedAndNotPressedWithoutATestToContinue)
{
    c->setupMenu(HookCanvas::MENU_MAIN);
    // probe is an offset inside a button where the pressed and unpressed looks differ. It is added
    // to an item's corner to test one pixel.
    const Point probe = answerProbe();
    struct Case {
        const char* what;
        bool noTest;
        int level;
        int item; // under the finger
        bool pressedLook;
        bool greyed;
    };
    // Level index 0 leaves Continue greyed even while a Test is marked in progress. The last case
    // keeps Continue greyed while the finger presses "New Test" instead.
    for (const Case& cs : { Case { "no Test, finger on Continue", true, 3, 0, false, true },
             Case { "Test at level index 0", false, 0, 0, false, true },
             Case { "Test to continue, finger on Continue", false, 2, 0, true, false },
             Case { "finger on New Test", true, 0, 1, true, true } }) {
        SCOPED_TRACE(cs.what);
        c->no_test_in_progress = cs.noTest;
        c->level = cs.level;
        c->finger_down = true;
        const Point item { (*c->menu_item_x)[cs.item], (*c->menu_item_y)[cs.item] };
        HookCanvas::pointer_xy.store({ item.x + probe.x, item.y + probe.y });
        // Filling with the marker first means a pixel left untouched reads back as kMarker.
        // setColor takes only the 24 colour bits.
        c->offscreen_graphics->setColor(int(kMarker & 0xFFFFFF));
        c->offscreen_graphics->fillRect(0, 0, GetParam().width, GetParam().height);

        c->drawMenu(c->offscreen_graphics);

        const Point first { (*c->menu_item_x)[0], (*c->menu_item_y)[0] };
        const uint32_t atProbe = pixelOf(c->offscreen_image, first.x + probe.x, first.y + probe.y);
        // near allows small colour differences when comparing against the pressed image's pixel at
        // the same offset.
        const bool pressed = near(atProbe, pixelOf(picture(c->answer_button_click), probe.x, probe.y));
        // Continue looks pressed only when it is the item under the finger and the case allows it.
        EXPECT_EQ(pressed, cs.pressedLook && cs.item == 0);
        // Greyed: the ghost overlay over the marker colour changes it.
        EXPECT_EQ(atProbe != kMarker && !pressed, cs.greyed);
        // Another item under the finger must show the pressed image at its own probe point.
        if (cs.item != 0)
            expectShows(c->answer_button_click, item, probe, "pressed item");
    }
}

// Each test runs at 320x480 and at 640x960, named by the resolution.
INSTANTIATE_TEST_SUITE_P(BothResolutions, ButtonMenuTest,
    ::testing::Values(Resolution { "low", 320, 480, 1 }, Resolution { "high", 640, 960, 2 }),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

} // namespace
