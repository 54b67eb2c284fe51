#pragma once
// The quiz run through its own states on the sample bundle: start-up, the real loads on loading threads, the
// tick logic and the frames, driven one update at a time with touches the test sets. Sounds are recorded at
// the engine's body (the quiz's own rules still apply); the data directory is a fresh temporary one.
#include "ScreenProbeSupport.h"
#include "TempDir.h"
#include "javax/microedition/rms/RecordStore.h"
#include <string>
#include <vector>

namespace flowtest {

using screentest::hex;
using screentest::near;
using screentest::pixelOf;
using screentest::Point;
using screentest::Resolution;

class FlowCanvas : public HookCanvas {
public:
    std::vector<int> sounds;
    void _FuSeD_mThD_1_playSound(int id, int, int) override { sounds.push_back(id); }
    int loadSound(int) override { return 0; }
    void unloadSound(int) override { }
    void prepForSteering() override { }
};

class FlowFixture : public enginetest::EngineFixture, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        HookCanvas::HookCanvas_globalStaticCreate();
        const Resolution& r = GetParam();
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(r.width);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(r.height);
        setAppPathIs(PLIMSETT_BUNDLE_DIR);
        setSavePathIs(data.path().c_str());
        c = jnew<FlowCanvas>();
        screen = javax::microedition::lcdui::Image::createImage(r.width, r.height);
    }
    void TearDown() override
    {
        HookCanvas::joinLoadingThread();
        c = nullptr;
        // Stores opened here live in this test's data folder: the next test must open its own.
        javax::microedition::rms::RecordStore::tidyUp();
        setAppPathIs("");
        setSavePathIs("");
        EngineFixture::TearDown();
    }

    int s(int v) const { return v * GetParam().scale; }
    int state() const { return HookCanvas::game_state.load(); }

    // One fixed update with the finger down at p (or up, keeping the last position), then any load it started
    // runs to its end, then one frame.
    void update(bool down, Point p = { -1, -1 })
    {
        enginetest::touchAndLatch(*c, down, p.x, p.y);
        c->fixedRateUpdate();
        HookCanvas::joinLoadingThread();
        frame();
    }
    void frame() { c->render(screen->getGraphics()); }
    void idle(int updates)
    {
        for (int i = 0; i < updates; ++i)
            update(false);
    }
    // A touch held for `held` updates at p, released at `at` (p when not given), then `after` idle updates.
    void tap(Point p, int held = 2, Point at = { -1, -1 }, int after = 0)
    {
        for (int i = 0; i < held; ++i)
            update(true, p);
        update(false, at.x >= 0 ? at : p);
        idle(after);
    }
    // Start-up and the main menu's first load, then the menu's fade and wipes to their end.
    void startToMainMenu()
    {
        update(false);
        ASSERT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
        idle(30);
    }
    // Centre of main-menu item i.
    Point menuItem(int i) const { return { s(160), (*c->menu_item_y)[i] + c->answer_button_height / 2 }; }
    JavaPtr<javax::microedition::lcdui::Image> picture(int slot) { return (*(*c->images.image_cache)[slot])[0]; }
    // The off-screen frame at topLeft + p shows the picture of slot at p.
    ::testing::AssertionResult shows(int slot, Point topLeft, Point p)
    {
        const uint32_t want = pixelOf(picture(slot), p.x, p.y);
        const uint32_t got = pixelOf(c->offscreen_image, topLeft.x + p.x, topLeft.y + p.y);
        if (near(got, want))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "frame " << hex(got) << ", picture " << hex(want) << " at " << topLeft.x + p.x << "," << topLeft.y + p.y;
    }
    // The frame at topLeft + p shows the picture of slot blended over the picture of under, drawn at underAt.
    ::testing::AssertionResult showsOver(int slot, Point topLeft, Point p, int under, Point underAt)
    {
        const uint32_t top = pixelOf(picture(slot), p.x, p.y);
        const Point at { topLeft.x + p.x, topLeft.y + p.y };
        const uint32_t bottom = pixelOf(picture(under), at.x - underAt.x, at.y - underAt.y);
        const uint32_t a = top >> 24;
        uint32_t want = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            uint32_t t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
            want |= ((t * a + b * (255 - a) + 127) / 255) << shift;
        }
        const uint32_t got = pixelOf(c->offscreen_image, at.x, at.y);
        bool close = true;
        for (int shift = 0; shift < 24; shift += 8)
            close = close && std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) <= 4;
        if (close)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "frame " << hex(got) << ", blend " << hex(want) << " at " << at.x << "," << at.y;
    }
    // The most opaque point of the picture (the first, row by row).
    Point opaquePoint(int slot)
    {
        JavaPtr<javax::microedition::lcdui::Image> a = picture(slot);
        Point best { 0, 0 };
        uint32_t bestAlpha = 0;
        for (int y = 0; y < a->getHeight(); ++y)
            for (int x = 0; x < a->getWidth(); ++x)
                if ((pixelOf(a, x, y) >> 24) > bestAlpha) {
                    bestAlpha = pixelOf(a, x, y) >> 24;
                    best = { x, y };
                }
        EXPECT_GT(bestAlpha, 0x80u) << "the picture is nearly invisible";
        return best;
    }
    // A point where the picture is opaque and differs from `other` drawn at the same place, along its middle row.
    Point distinctPoint(int slot, int other)
    {
        JavaPtr<javax::microedition::lcdui::Image> a = picture(slot);
        JavaPtr<javax::microedition::lcdui::Image> b = picture(other);
        const int y = a->getHeight() / 2;
        for (int x = 0; x < a->getWidth() && x < b->getWidth(); ++x) {
            uint32_t pa = pixelOf(a, x, y);
            if ((pa >> 24) == 0xFF && !near(pa, pixelOf(b, x, y)))
                return { x, y };
        }
        ADD_FAILURE() << "no point tells the two pictures apart";
        return { 0, 0 };
    }
    bool played(int id) const
    {
        for (int s : c->sounds)
            if (s == id)
                return true;
        return false;
    }

    testsupport::TempDir data;
    JavaPtr<FlowCanvas> c;
    JavaPtr<javax::microedition::lcdui::Image> screen;
};

inline const Resolution kResolutions[] = { { "low", 320, 480, 1 }, { "high", 640, 960, 2 } };

} // namespace flowtest
