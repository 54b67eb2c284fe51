// Every snapshot scene renders through the real GL back end; a few pixels of the basic form are probed, and the
// pictures are written to <build>/screens-snapshots/ for a person to look at.
#include "ScreensTestSupport.h"
#include "SnapshotHarness.h"
#include "SnapshotScenes.h"
#include "javax/microedition/lcdui/Alert.h"
#include "javax/microedition/lcdui/ChoiceGroup.h"
#include "javax/microedition/lcdui/Gauge.h"
#include "javax/microedition/lcdui/List.h"
#include "platform/BuildConstants.h"
#include <filesystem>

namespace {

using namespace screenstest;

// One GL context for the whole binary: texture names live as long as their context.
host::GlSurface* sharedSurface()
{
    // The lambda runs once, on the first call. If the surface cannot be created, a failure is
    // recorded and the null result is kept, so every later call also returns null to
    // harness.start.
    static std::unique_ptr<host::GlSurface> surface = [] {
        std::string error;
        auto s = host::createGlSurface(snapshot::kSceneWidth, snapshot::kSceneHeight, error);
        if (!s)
            ADD_FAILURE() << "no headless GL surface: " << error;
        return s;
    }();
    return surface.get();
}

// Each test starts the harness on the shared surface with the injected clock. TearDown stops it,
// restores the real clock and expects no form to remain pinned. The start is compiled only when
// PLIMSETT_BUNDLE_DIR is defined, matching the font check that skips the test.
class SnapshotScenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!bundleFontAvailable())
            GTEST_SKIP() << "no bundle font";
        Display::tidyUp();
        Form::tidyUp();
        DisplayableCoreCanvas::m_clock = TestClock::read;
        std::string error;
#ifdef PLIMSETT_BUNDLE_DIR
        // An ASSERT failure in SetUp ends SetUp, so the test body does not run.
        ASSERT_TRUE(
            harness.start(snapshot::kSceneWidth, snapshot::kSceneHeight, PLIMSETT_BUNDLE_DIR, error, sharedSurface()))
            << error;
#endif
    }
    void TearDown() override
    {
        harness.stop();
        DisplayableCoreCanvas::m_clock = java::lang::System::currentTimeMillis;
        EXPECT_EQ(Form::m_pinnedForms, nullptr);
    }
    snapshot::Harness harness;
};

// Plays the "form-basic" scene and probes pixels at item positions converted to screen rows. The
// first item's highlighted border lies on its left edge, one row below its top. A point low in the
// form shows plain background.
TEST_F(SnapshotScenes, BasicFormProbes)
{
    snapshot::findScene("form-basic")->play(harness);
    ASSERT_GT(harness.framesPresented, 0);
    JavaPtr<Form> form = java_cast<Form>(Display::myDisplayable.load());
    ASSERT_TRUE(form);
    FormCanvas* canvas = form->formCanvas();
    // Adding an item's logical y to this value gives its pixel row in the harness image.
    int top = -canvas->m_screenToLogicalOffsetY();
    Item* first = form->get(0).get();
    EXPECT_EQ(harness.rgb(first->x, top + first->y + 1), uint32_t(LCDUI_COLOR_HIGHLIGHTED_BORDER));
    EXPECT_EQ(harness.rgb(120, 250), uint32_t(LCDUI_COLOR_BACKGROUND));
    // The image item's blue field under its label, in from its frame.
    Item* image = form->get(4).get();
    EXPECT_EQ(harness.rgb(image->x + image->contentX + 2, top + image->y + image->contentY + 12), 0x3366CCu);
    // The soft keys carry the item's command beside the form's own.
    EXPECT_TRUE(canvas->m_menuNeeded);
}

// Each scene gets a fresh start and stop of the harness on the shared surface. Its picture is
// written as <scene name>.png under the build's screens-snapshots directory.
TEST_F(SnapshotScenes, EverySceneRendersAndIsWritten)
{
    std::filesystem::path out = std::filesystem::path(PLIMSETT_BINARY_DIR) / "screens-snapshots";
    std::filesystem::create_directories(out);
    for (const snapshot::Scene& scene : snapshot::scenes()) {
        std::string error;
#ifdef PLIMSETT_BUNDLE_DIR
        ASSERT_TRUE(
            harness.start(snapshot::kSceneWidth, snapshot::kSceneHeight, PLIMSETT_BUNDLE_DIR, error, sharedSurface()))
            << error;
#endif
        scene.play(harness);
        EXPECT_GT(harness.framesPresented, 0) << scene.name;
        // Something other than the background: the chrome at least.
        int differing = 0;
        // Every fourth pixel on both axes is sampled, and more than 50 of these samples must
        // differ from the background colour.
        for (int y = 0; y < harness.height; y += 4) {
            for (int x = 0; x < harness.width; x += 4)
                differing += harness.rgb(x, y) != uint32_t(LCDUI_COLOR_BACKGROUND);
        }
        EXPECT_GT(differing, 50) << scene.name;
        EXPECT_TRUE(harness.writePng((out / (std::string(scene.name) + ".png")).string(), error)) << error;
        harness.stop();
    }
}

// The long form has to scroll for its highlight on item 12 to be shown, so the scroll position is
// above 0 and the scrollbar is visible.
TEST_F(SnapshotScenes, TheLongFormScrollsAfterItsHighlight)
{
    snapshot::findScene("form-long")->play(harness);
    JavaPtr<Form> form = java_cast<Form>(Display::myDisplayable.load());
    FormCanvas* canvas = form->formCanvas();
    EXPECT_TRUE(canvas->verticalScrollbarVisible());
    EXPECT_GT(canvas->getVerticalScrollPos(), 0);
    EXPECT_EQ(form->m_indexForItem(form->m_highlightedItem), 12);
}

// In "list-implicit" the highlight is on row 2. Row 2 must show the highlighted background and row
// 3 the plain background, both probed 4 pixels inside the right edge of the content.
TEST_F(SnapshotScenes, ListGaugeAndAlertProbes)
{
    snapshot::findScene("list-implicit")->play(harness);
    JavaPtr<List> list = java_cast<List>(Display::myDisplayable.load());
    ASSERT_TRUE(list);
    ChoiceGroup* group = list->m_choiceGroup.get();
    ASSERT_EQ(group->highlightedIndex, 2);
    int top = -list->m_form->formCanvas()->m_screenToLogicalOffsetY() + group->y + group->contentY;
    int left = group->x + group->contentX;
    // Rows start 3 pixels below the content top, and each earlier row adds its own height plus a
    // gap of 4. For row 2 with rows of 14 that is 3 + 18 + 18 + 7 = 46 below the top.
    auto rowMiddle = [&](int row) {
        int y = 3;
        for (int i = 0; i < row; ++i)
            y += group->m_elementRowHeight(i) + 4;
        return top + y + group->m_elementRowHeight(row) / 2;
    };
    EXPECT_EQ(harness.rgb(left + group->contentWidth - 4, rowMiddle(2)), uint32_t(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND));
    EXPECT_EQ(harness.rgb(left + group->contentWidth - 4, rowMiddle(3)), uint32_t(LCDUI_COLOR_BACKGROUND));
    EXPECT_EQ(harness.rgb(left + 3 + 1, rowMiddle(1) - 4), 0xCC3333u) << "row 1's image";
    // The harness is stopped before the next scene is started on the same shared surface.
    harness.stop();

    std::string error;
#ifdef PLIMSETT_BUNDLE_DIR
    ASSERT_TRUE(
        harness.start(snapshot::kSceneWidth, snapshot::kSceneHeight, PLIMSETT_BUNDLE_DIR, error, sharedSurface()))
        << error;
#endif
    snapshot::findScene("gauge-form")->play(harness);
    JavaPtr<Form> form = java_cast<Form>(Display::myDisplayable.load());
    ASSERT_TRUE(form);
    auto* volume = static_cast<Gauge*>(form->get(0).get());
    int gaugeTop = -form->formCanvas()->m_screenToLogicalOffsetY() + volume->y + volume->contentY;
    // Centres a strip that is 20 pixels plus 10 per drawn block wide. With contentWidth 200 and 10
    // blocks, x0 = (200 - 20 - 100) / 2 = 40. The first block's inside is at x0 + 14, and the last
    // block's is 90 further on. y0 centres a strip 8 pixels tall.
    int x0 = volume->x + volume->contentX + (volume->contentWidth - 20 - 10 * volume->drawnBlocks) / 2;
    int y0 = gaugeTop + (volume->contentHeight - 8) / 2;
    EXPECT_EQ(harness.rgb(x0 + 10 + 4, y0 + 4), uint32_t(LCDUI_COLOR_FOREGROUND)) << "a filled block";
    EXPECT_EQ(harness.rgb(x0 + 10 + 10 * (volume->drawnBlocks - 1) + 4, y0 + 4), uint32_t(LCDUI_COLOR_BACKGROUND))
        << "an open block";
    harness.stop();

#ifdef PLIMSETT_BUNDLE_DIR
    ASSERT_TRUE(
        harness.start(snapshot::kSceneWidth, snapshot::kSceneHeight, PLIMSETT_BUNDLE_DIR, error, sharedSurface()))
        << error;
#endif
    // The alert's text is long, so it is not dismissed by itself and its form scrolls. The image
    // sits more than 80 pixels in, which shows it is centred.
    snapshot::findScene("alert-error")->play(harness);
    JavaPtr<Alert> alert = java_cast<Alert>(Display::myDisplayable.load());
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->m_autoDismiss) << "the long text waits for the user";
    FormCanvas* canvas = alert->m_form->formCanvas();
    EXPECT_TRUE(canvas->verticalScrollbarVisible());
    Item* image = alert->m_form->get(0).get();
    int imageTop = -canvas->m_screenToLogicalOffsetY() + image->y + image->contentY;
    EXPECT_EQ(harness.rgb(image->x + image->contentX + 2, imageTop + 5), 0xCC3333u) << "the centred image";
    EXPECT_GT(image->x, 80);
}

} // namespace
