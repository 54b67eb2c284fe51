// The chrome drawn through the 2D-over-3D back end on a real headless GL surface reads back as it does in
// software, and as its golden picture.
#include "CoreCanvasTestSupport.h"
#include "TwoDOverThreeDTestSupport.h"

namespace {

using namespace coretest;

// Builds a form canvas that shows its chrome all at once: a title, three commands, a scrollbar at
// position 30 of 200, and the popup menu open on entry 1.
class CoreCanvasGl : public gl2dtest::TwoDOverThreeDFixture {
protected:
    void SetUp() override
    {
        gl2dtest::TwoDOverThreeDFixture::SetUp();
        if (!bundleFontAvailable())
            GTEST_SKIP() << "no bundle font";
        loadBundleFont();
        // Touch areas and keyboard state are static, so whatever earlier tests left behind is
        // cleared first.
        TouchScreenAreaManager::destroy();
        resetKeyboard();
        screenOwner = jnew<TestScreen>();
        canvas = JavaPtr<TestFormCanvas>(new TestFormCanvas());
        // The canvas is allocated with new and then constructed through TOLVinvokeconstructor with
        // its screen; the screen is linked back to it on the next line.
        canvas->TOLVinvokeconstructor(screenOwner.get());
        screenOwner->setCorrespondingCanvas(canvas.get());
        screenOwner->setTitle(jstr("Quiz"));
        screenOwner->addCommand(command("Back", Command::BACK, 1));
        screenOwner->addCommand(command("Next", Command::SCREEN, 1));
        screenOwner->addCommand(command("Skip", Command::SCREEN, 2));
        canvas->setVerticalScrollbarVisible(true);
        canvas->setVerticalHeight(200);
        canvas->setVerticalScrollPos(30);
        canvas->m_popupMenuOpen = true;
        canvas->m_popupMenuHighlight = 1;
    }
    void TearDown() override
    {
        canvas = nullptr;
        screenOwner = nullptr;
        TouchScreenAreaManager::destroy();
        // The font statics are reset so the next test loads the font again.
        BitmapFontSystem::BitmapFontSystem_staticDestroy();
        BitmapFontSystem::m_initialised = false;
        BitmapFontSystem::m_fontHeight[0] = 0;
        gl2dtest::TwoDOverThreeDFixture::TearDown();
    }

    JavaPtr<TestScreen> screenOwner;
    JavaPtr<TestFormCanvas> canvas;
};

TEST_F(CoreCanvasGl, ChromeMatchesSoftwareAndGolden)
{
    // The white fill comes first, so the canvas paints onto the same known surface in both back
    // ends.
    auto scene = [this](Graphics& g) {
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, gl2dtest::kWidth, gl2dtest::kHeight);
        canvas->paint(JavaPtr<Graphics>(&g));
    };
    EXPECT_TRUE(matchesOracle(scene, 1, "chrome"));
    EXPECT_TRUE(golden::matchesGolden("chrome_gl", capture.last.picture(), 1));
}

} // namespace
