/*
 * Draws the quiz's question screen from the sample bundle for one parameterised resolution and
 * checks it pixel by pixel. ScreenCanvas records sounds, ignores saving and state changes, and
 * serves one fixed question. ScreenProbeFixture::SetUp sizes the screen, loads the pictures and
 * fonts the screen draws, and fixes the fields its layout depends on. A test calls draw, then
 * expectShows with a picture slot, the top-left the layout gives it and a point from opaquePoint.
 * pixelOf reads both images, near compares their colour channels, and hex formats any mismatch.
 */
#pragma once
// The quiz's screens drawn from the sample bundle at both resolutions and probed at known layout positions: a
// canvas with the question screen's pictures and fonts loaded, an off-screen frame filled with a marker
// colour before each drawing, and probes that compare the frame with the picture it should show.
#include "../engine/EngineTestSupport.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include "javax/microedition/lcdui/Image.h"
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace screentest {

using enginetest::EngineFixture;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

// A probe that still reads this colour means nothing was drawn at that spot.
constexpr uint32_t kMarker = 0xFFFF00FFu; // magenta: what the frame held before the screen was drawn
constexpr int kWholeWipe = 256;

struct Point {
    int x, y;
};

class ScreenCanvas : public HookCanvas {
public:
    std::vector<int> sounds;
    // Sounds are recorded, not played, so tests can check which ids were asked for.
    void playSound(int id, int, int) override { sounds.push_back(id); }
    void saveData() override { }
    // Ignored, so the state arranged by SetUp stays in place while drawing.
    void changeGameStateTo(int) override { }
    // Always the same five texts, in question, right, wrong, wrong, explanation order, so every
    // run draws the same words.
    JavaPtr<QuizStrings> criticQuestionPlease(int) override
    {
        const char* texts[5] = { "Which planet is known as the red planet?", "Mars", "Venus", "Jupiter",
            "Iron oxide on its surface makes Mars look red." };
        JavaPtr<QuizStrings> out = new QuizStrings(5);
        for (int i = 0; i < 5; ++i)
            (*out)[i] = jstr(texts[i]);
        return out;
    }
};

inline uint32_t pixelOf(const JavaPtr<Image>& img, int x, int y)
{
    JavaPtr<JArray<int>> one = new JArray<int>(1);
    // A one-pixel read: a scanlength of 1 and a 1×1 rectangle at (x, y).
    img->getRGB(one, 0, 1, x, y, 1, 1);
    return uint32_t((*one)[0]);
}

inline bool near(uint32_t a, uint32_t b)
{
    // Only shifts 0, 8 and 16 are compared (blue, green, red), so alpha is ignored; each channel
    // may differ by 2, e.g. 0xFF102030 and 0x00122032 count as near.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

inline std::string hex(uint32_t v)
{
    char buf[16];
    // Eight hex digits plus the terminator fit in the 16-byte buffer.
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// Resolution under test: the screen size and the factor of every layout value.
struct Resolution {
    const char* name;
    int width, height, scale;
};

// Makes gtest print the resolution by its name in messages.
inline void PrintTo(const Resolution& r, std::ostream* os) { *os << r.name; }

class ScreenProbeFixture : public EngineFixture, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        const Resolution& r = GetParam();
        // The screen size and resolution flag are set before any resources load, so every picture
        // and layout value is taken for this resolution.
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(r.width);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(r.height);
        HookCanvas::current_mode_practice = false;
        // Resources come from the sample bundle directory; TearDown resets the path to empty.
        setAppPathIs(PLIMSETT_BUNDLE_DIR);
        c = jnew<ScreenCanvas>();
        c->high_resolution.store(r.scale == 2);
        c->initTolvane();
        c->loadResourceBlock(HookCanvas::RESBLOCKID_RESOURCES);
        c->setupImageResource();
        c->main_font = c->loadBitmapFont(c->image_roles[HookCanvas::MAIN_FONT], -1);
        c->numbers_font = c->loadBitmapFont(c->image_roles[HookCanvas::NUMBERS_FONT], -1);
        c->game_segments = c->loadRoles(HookCanvas::GAME_BG_0, 5);
        c->game_infobox = c->loadRole(HookCanvas::GAME_INFOBOX);
        c->answer_button_normal = c->loadRole(HookCanvas::ANSWER_BUTTON_NORMAL);
        c->answer_button_click = c->loadRole(HookCanvas::ANSWER_BUTTON_CLICK);
        c->answer_button_correct = c->loadRole(HookCanvas::ANSWER_BUTTON_CORRECT);
        c->answer_button_wrong = c->loadRole(HookCanvas::ANSWER_BUTTON_WRONG);
        c->answer_button_ghosted = c->loadRole(HookCanvas::ANSWER_BUTTON_GHOSTED);
        // The button size is measured from the click picture; answerTopLeft uses its height to
        // stack the answers.
        c->answer_button_width = c->getImageDimension(c->answer_button_click, 0, 0, HookCanvas::IMAGEDIMENSION_WIDTH);
        c->answer_button_height = c->getImageDimension(c->answer_button_click, 0, 0, HookCanvas::IMAGEDIMENSION_HEIGHT);
        c->timer_dot = c->loadRole(HookCanvas::TIMER_DOT);
        c->game_buttons = c->loadRoles(HookCanvas::ROLE_BUTTON_HINT, 5);
        c->number_icons = c->loadRoles(HookCanvas::ICON_NUMBER_0, 10);
        c->icon_number_flash = c->loadRole(HookCanvas::ICON_NUMBER_FLASH);
        c->web_base_strip = c->loadRole(HookCanvas::WEB_BASE_STRIP);
        c->web_base_back_icon_click = c->loadRole(HookCanvas::WEB_BASE_BACK_ICON_CLICK);
        c->generic_badges = new JArray<int>(2);
        for (int i = 0; i < 2; ++i)
            (*c->generic_badges)[i] = c->loadImageID((*c->generic_badge_resources)[i], -1, 0, true);
        // The off-screen frame is exactly screen-sized, so draw's fill covers all of it.
        c->offscreen_image = Image::createImage(r.width, r.height);
        c->offscreen_graphics = c->offscreen_image->getGraphics();
        c->getQuestion(true);
        // Fixed after getQuestion so the right answer's slot, and with it the layout, is the same
        // on every run.
        c->correct_slot = 2;
        c->hints = 3;
        c->skips = 0;
        c->level = 4;
        // Every entry of segment_reveal gets kWholeWipe before drawing.
        for (int i = 0; i < c->segment_reveal->length; ++i)
            (*c->segment_reveal)[i] = kWholeWipe;
    }
    void TearDown() override
    {
        // The canvas is released before the app path is cleared and the engine torn down.
        c = nullptr;
        setAppPathIs("");
        HookCanvas::current_mode_practice = false;
        EngineFixture::TearDown();
    }

    // Scales a layout value: s(91) is 91 at scale 1 and 182 at scale 2.
    int s(int v) const { return v * GetParam().scale; }
    // The first image cached for the given slot.
    JavaPtr<Image> picture(int slot) { return (*(*c->images.image_cache)[slot])[0]; }

    // A point inside the picture where it is opaque, searched along its middle row from the given column.
    std::optional<Point> opaquePoint(int slot, int fromX)
    {
        JavaPtr<Image> img = picture(slot);
        // Searches the middle row from fromX to the right edge; returns nullopt if no pixel there
        // is fully opaque.
        const int y = img->getHeight() / 2;
        for (int x = fromX; x < img->getWidth(); ++x)
            if ((pixelOf(img, x, y) >> 24) == 0xFF)
                return Point { x, y };
        return std::nullopt;
    }

    void draw(bool infoBox = false)
    {
        // setColor takes RGB only, so the alpha byte is masked off.
        c->offscreen_graphics->setColor(int(kMarker & 0xFFFFFF));
        c->offscreen_graphics->fillRect(0, 0, GetParam().width, GetParam().height);
        c->drawQuestionScreen(infoBox);
    }

    // The frame at top-left + p shows the picture of slot at p.
    void expectShows(int slot, Point topLeft, Point p, const char* what)
    {
        // The picture's pixel at p should appear in the frame at topLeft + p.
        const uint32_t want = pixelOf(picture(slot), p.x, p.y);
        const uint32_t got = pixelOf(c->offscreen_image, topLeft.x + p.x, topLeft.y + p.y);
        EXPECT_TRUE(near(got, want)) << what << ": frame " << hex(got) << ", picture " << hex(want) << " at "
                                     << topLeft.x + p.x << "," << topLeft.y + p.y;
    }

    // Answer i sits s(24) plus one button height below answer i - 1; e.g. at scale 1 with a
    // 30-pixel button, answer 2 is at (91, 132 + 2 * 54) = (91, 240).
    Point answerTopLeft(int i) const { return { s(91), s(132) + i * (s(24) + c->answer_button_height) }; }
    // A probe on each answer button, left of its centred text.
    Point answerProbe()
    {
        // The search starts at s(8), left of the centred text. On failure the EXPECT records it
        // and (0, 0) is returned so the test can go on.
        std::optional<Point> p = opaquePoint(c->answer_button_normal, s(8));
        EXPECT_TRUE(p);
        return p.value_or(Point { 0, 0 });
    }

    JavaPtr<ScreenCanvas> c;
};

} // namespace screentest
