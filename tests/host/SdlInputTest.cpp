/*
 * Exercises the SDL front end at two levels: pure helpers that fit the device frame into a window,
 * map window points back to output pixels and translate keys and UTF-8 text, and whole SdlLoop
 * runs fed with synthetic events through SDL's event queue. The loop tests queue every event
 * before run starts and end with SDL_QUIT, so the expected log is the loop's full translation of
 * that queue. Those tests skip when DISPLAY is unset or empty. The last checks that work posted
 * from another thread runs on the thread that called run.
 */
#include "HostTestSupport.h"
#include "RecordingListener.h"
#include "host/KeyCodes.h"
#include "sdl/KeyMap.h"
#include "sdl/Letterbox.h"
#include "sdl/SdlLoop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

// The frame keeps its shape at the largest scale that fits the area and is centred; a 1000x960
// area holds 640x960 at scale 1 with (1000 - 640) / 2 = 180 on each side, and a zero-wide area
// gives an empty box.
TEST(Letterbox, FitsTheFrameCentredWithBars)
{
    struct Case {
        int areaWidth, areaHeight, frameWidth, frameHeight;
        host::BoxRect box;
    };
    const Case cases[] = {
        { 640, 960, 640, 960, { 0, 0, 640, 960 } },
        { 320, 480, 640, 960, { 0, 0, 320, 480 } },
        { 1000, 960, 640, 960, { 180, 0, 640, 960 } }, // bars left and right
        { 640, 1200, 640, 960, { 0, 120, 640, 960 } }, // bars above and below
        { 0, 100, 640, 960, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        host::BoxRect box = host::letterbox(c.areaWidth, c.areaHeight, c.frameWidth, c.frameHeight);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
    }
}

// The box position does not matter, as x = 10 still counts; both sides must be the frame's size
// times the same whole number.
TEST(Letterbox, OnlyWholeNumberScalesCountAsEven)
{
    struct Case {
        host::BoxRect box;
        bool even;
    };
    const Case cases[] = {
        { { 0, 0, 640, 960 }, true },
        { { 10, 0, 1280, 1920 }, true },
        { { 0, 0, 512, 768 }, false }, // 0.8: glyph columns would be dropped unevenly
        { { 0, 0, 960, 1440 }, false }, // 1.5
        { { 0, 0, 1280, 960 }, false }, // stretched one way only
        { { 0, 0, 0, 0 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::scalesEvenly(c.box, 640, 960), c.even) << c.box.width << "x" << c.box.height;
}

// The point is taken relative to the box, scaled by frame over box size (2 here) and truncated,
// then shift 1 clears the lowest bit: 150.7 gives 50.7 * 2 = 101.4, then 101, then 100. Points on
// a bar still map, to coordinates outside the frame, with inside false.
TEST(Letterbox, WindowPositionsMapBackToOutputPixels)
{
    // A retina frame shown at half size with bars of 100 on the left: a point covers 2x2 output pixels.
    host::BoxRect box { 100, 0, 320, 480 };
    struct Case {
        double x, y;
        int shift;
        int outX, outY;
        bool inside;
    };
    const Case cases[] = {
        { 100, 0, 1, 0, 0, true },
        { 150.7, 20.2, 1, 100, 40, true },
        { 150.7, 20.2, 0, 101, 40, true },
        { 419.9, 479.9, 1, 638, 958, true },
        { 420, 100, 1, 640, 200, false }, // on the right bar
        { 99, 100, 1, -2, 200, false }, // on the left bar
        { 90, -10, 0, -20, -20, false },
    };
    for (const Case& c : cases) {
        host::MappedPoint point = host::mapToFrame(box, 640, 960, c.x, c.y, c.shift);
        EXPECT_EQ(point.x, c.outX) << c.x << "," << c.y;
        EXPECT_EQ(point.y, c.outY) << c.x << "," << c.y;
        EXPECT_EQ(point.inside, c.inside) << c.x << "," << c.y;
    }
}

// Arrow, return, F1, F2 and backspace get fixed codes -1 to -8; a key with no device meaning gives
// 0.
TEST(KeyMap, KeysBecomeDeviceKeyCodes)
{
    EXPECT_EQ(host::deviceKeyFor(SDLK_UP), -1);
    EXPECT_EQ(host::deviceKeyFor(SDLK_DOWN), -2);
    EXPECT_EQ(host::deviceKeyFor(SDLK_LEFT), -3);
    EXPECT_EQ(host::deviceKeyFor(SDLK_RIGHT), -4);
    EXPECT_EQ(host::deviceKeyFor(SDLK_RETURN), -5);
    EXPECT_EQ(host::deviceKeyFor(SDLK_F1), -6);
    EXPECT_EQ(host::deviceKeyFor(SDLK_F2), -7);
    EXPECT_EQ(host::deviceKeyFor(SDLK_BACKSPACE), -8);
    EXPECT_EQ(host::deviceKeyFor(SDLK_a), 0);
    EXPECT_EQ(host::deviceKeyFor(SDLK_ESCAPE), 0);
}

// Broken input is dropped, not reported: a lead byte cut short by an ASCII byte is skipped and the
// ASCII kept, and stray continuation or 0xFF bytes vanish.
TEST(KeyMap, TypedTextBecomesCodePoints)
{
    struct Case {
        const char* utf8;
        std::vector<int> points;
    };
    const Case cases[] = {
        { "a", { 'a' } },
        { "A1 !", { 'A', '1', ' ', '!' } },
        { "\xC2\xA3\xC3\xA9", { 0xA3, 0xE9 } },
        { "\xE2\x82\xAC\xF0\x9F\x98\x80", { 0x20AC, 0x1F600 } },
        { "\xC3x", { 'x' } }, // a sequence cut short
        { "\x80\xFF\x62", { 'b' } }, // stray continuation and invalid bytes
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::codePointsOf(c.utf8), c.points) << c.utf8;
}

namespace {

// A push failure is recorded, but ASSERT here returns only from this helper, so the test itself
// carries on.
void push(SDL_Event event) { ASSERT_EQ(hosttest::sdl().PushEvent(&event), 1) << hosttest::sdl().GetError(); }

SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(Uint32 which, int x, int y)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event {};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A nonzero repeat marks an auto-repeated press, which the loop is expected to drop.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

} // namespace

// Needs a display server (run under xvfb-run); skipped without one.
TEST(SdlLoop, MouseFingersKeysAndWindowEventsReachTheListenerOnce)
{
    if (!std::getenv("DISPLAY") || !std::getenv("DISPLAY")[0])
        GTEST_SKIP() << "no DISPLAY";
    host::LoopConfig config;
    config.outputWidth = 640;
    config.outputHeight = 960;
    config.shiftScale = 1;
    std::string error;
    auto loop = host::SdlLoop::create({}, config, error);
    ASSERT_TRUE(loop) << error;
    int width = 0;
    int height = 0;
    // Expected coordinates come from the same letterbox and mapToFrame helpers on the real window
    // size, so the test holds whatever size the window opens at.
    hosttest::sdl().GetWindowSize(loop->window(), &width, &height);
    host::BoxRect box = host::letterbox(width, height, 640, 960);
    auto expected = [&](double x, double y) {
        host::MappedPoint point = host::mapToFrame(box, 640, 960, x, y, 1);
        return std::to_string(point.x) + " " + std::to_string(point.y);
    };
    int cx = box.x + box.width / 2;
    int cy = box.y + box.height / 2;

    // Only one pointer is down at a time: the mouse press, drag and release are delivered, while
    // SDL's mouse copy of a touch and a finger pressed while the mouse is held are dropped.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 0, cx, cy));
    push(mouseMotion(SDL_TOUCH_MOUSEID, cx + 9, cy + 9)); // SDL's copy of a touch: dropped
    push(mouseMotion(0, cx + 4, cy + 2));
    push(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)); // a second pointer while one is pressed: dropped
    push(mouseButton(SDL_MOUSEBUTTONUP, 0, cx + 4, cy + 2));
    // Now the mouse copy of a touch is ignored and finger 7 is the pointer, its 0.25 window
    // fractions mapped into frame pixels.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, cx, cy));
    push(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    push(finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f)); // another finger: dropped
    push(finger(SDL_FINGERUP, 7, 0.25f, 0.25f));
    // Only the first RETURN press and its release are logged, as -5; the repeat and q, which maps
    // to nothing, deliver nothing.
    push(key(SDL_KEYDOWN, SDLK_RETURN));
    push(key(SDL_KEYDOWN, SDLK_RETURN, 1));
    push(key(SDL_KEYUP, SDLK_RETURN));
    push(key(SDL_KEYDOWN, SDLK_q));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 0, cx, cy));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); // ends the press, then pauses
    // HIDDEN after MINIMIZED adds no second pause, and RESTORED brings a single resume.
    push(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    push(quit);

    hosttest::RecordingListener listener;
    // SDL_QUIT reaches the listener as terminate, and this callback makes run return 3.
    listener.onTerminate = [&] { loop->requestQuit(3); };
    std::vector<uint8_t> frame(640 * 960 * 4, 0x80);
    loop->frameSink().frameReady(host::FrameView { 640, 960, frame.data() });
    EXPECT_EQ(loop->run(listener), 3);

    // The window's own SHOWN and EXPOSED events may come too; they deliver nothing.
    std::vector<std::string> want { "down " + expected(cx, cy), "drag " + expected(cx + 4, cy + 2),
        "up " + expected(cx + 4, cy + 2), "down " + expected(width * 0.25, height * 0.25),
        "up " + expected(width * 0.25, height * 0.25), "keydown -5", "keyup -5", "down " + expected(cx, cy),
        "up " + expected(cx, cy), "pause", "resume", "terminate" };
    EXPECT_EQ(listener.log, want);
    // No tilt event was queued, so the loop must produce tilt samples itself during the run.
    EXPECT_GE(listener.tiltSamples, 1);
}

// Needs a display server (run under xvfb-run); skipped without one.
TEST(SdlLoop, TypedTextReachesTheListenerAsCharacters)
{
    if (!std::getenv("DISPLAY") || !std::getenv("DISPLAY")[0])
        GTEST_SKIP() << "no DISPLAY";
    host::LoopConfig config;
    config.outputWidth = 320;
    config.outputHeight = 480;
    std::string error;
    auto loop = host::SdlLoop::create({}, config, error);
    ASSERT_TRUE(loop) << error;
    // The text arrives as one code point per character, 104 then 233, and backspace as key code -8
    // with no keyup since none was queued.
    SDL_Event typed {};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "h\xC3\xA9");
    push(typed);
    push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    push(quit);

    hosttest::RecordingListener listener;
    listener.onTerminate = [&] { loop->requestQuit(0); };
    EXPECT_EQ(loop->run(listener), 0);
    std::vector<std::string> want { "char 104", "char 233", "keydown -8", "terminate" };
    EXPECT_EQ(listener.log, want);
}

TEST(SdlLoop, RunOnMainFromAnotherThreadWakesTheLoop)
{
    if (!std::getenv("DISPLAY") || !std::getenv("DISPLAY")[0])
        GTEST_SKIP() << "no DISPLAY";
    host::LoopConfig config;
    config.outputWidth = 320;
    config.outputHeight = 480;
    std::string error;
    auto loop = host::SdlLoop::create({}, config, error);
    ASSERT_TRUE(loop) << error;
    hosttest::RecordingListener listener;
    bool ranOnMain = false;
    auto mainId = std::this_thread::get_id();
    // ranOnMain is read only after join, so by then the worker's runOnMain call and its
    // requestQuit have both returned.
    std::thread worker([&] {
        EXPECT_TRUE(loop->mainThread().runOnMain([&] { ranOnMain = std::this_thread::get_id() == mainId; }));
        loop->requestQuit(0);
    });
    EXPECT_EQ(loop->run(listener), 0);
    worker.join();
    EXPECT_TRUE(ranOnMain);
}
