#include "sdl/TiltKeys.h"
#include "HostTestSupport.h"
#include "RecordingListener.h"
#include "sdl/SdlLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

TEST(TiltKeys, CtrlArrowsLeanAQuarterAtATimeAndCtrlHomeLaysFlat)
{
    using host::Tilt;
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        Tilt from;
        bool tilts;
        float x, y;
    };
    const Case cases[] = {
        { SDLK_LEFT, KMOD_LCTRL, {}, true, -0.25f, 0 },
        { SDLK_RIGHT, KMOD_RCTRL, {}, true, 0.25f, 0 },
        { SDLK_UP, KMOD_LCTRL | KMOD_SHIFT, {}, true, 0, 0.25f },
        { SDLK_DOWN, KMOD_LCTRL, { 0, -0.75f, -0.66f }, true, 0, -1.0f },
        { SDLK_DOWN, KMOD_LCTRL, { 0, -1.0f, 0 }, true, 0, -1.0f }, // no further than on its edge
        { SDLK_HOME, KMOD_LCTRL, { 0.5f, 0.5f, -0.7f }, true, 0, 0 },
        { SDLK_LEFT, KMOD_NONE, {}, false, 0, 0 }, // a plain arrow stays a device key
        { SDLK_a, KMOD_LCTRL, {}, false, 0, 0 },
    };
    for (const Case& c : cases) {
        std::optional<Tilt> got = host::tiltAfterKey(c.key, c.mod, c.from);
        ASSERT_EQ(got.has_value(), c.tilts) << "key " << c.key;
        if (!got)
            continue;
        EXPECT_FLOAT_EQ(got->x, c.x) << "key " << c.key;
        EXPECT_FLOAT_EQ(got->y, c.y) << "key " << c.key;
        // Gravity keeps 1 g, pointing out of the back of the screen.
        EXPECT_NEAR(std::hypot(got->x, got->y, got->z), 1.0f, 1e-6f);
        EXPECT_LE(got->z, 0.0f);
    }
    // Leaning fully on both axes keeps the reading 1 g long.
    Tilt corner { 1.0f, 0.0f, 0.0f };
    std::optional<Tilt> both = host::tiltAfterKey(SDLK_UP, KMOD_LCTRL, corner);
    ASSERT_TRUE(both);
    EXPECT_NEAR(std::hypot(both->x, both->y, both->z), 1.0f, 1e-6f);
    EXPECT_GT(both->y, 0.0f);
}

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode code, Uint16 mod)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    return event;
}

// Quits once a tilt sample with this x arrives.
class TiltWatcher : public hosttest::RecordingListener {
public:
    TiltWatcher(host::EventLoop& loop, float x)
        : m_loop(loop)
        , m_x(x)
    {
    }
    void tilt(float x, float y, float z) override
    {
        RecordingListener::tilt(x, y, z);
        if (x == m_x)
            m_loop.requestQuit(0);
    }

private:
    host::EventLoop& m_loop;
    float m_x;
};

} // namespace

// Needs a display server (run under xvfb-run); skipped without one.
TEST(SdlLoop, TiltKeysChangeTheSamplesAndReachNoDeviceKey)
{
    if (!std::getenv("DISPLAY") || !std::getenv("DISPLAY")[0])
        GTEST_SKIP() << "no DISPLAY";
    host::LoopConfig config;
    config.outputWidth = 320;
    config.outputHeight = 480;
    // Ends the test should the awaited sample never come.
    config.exitAfterMs = 20000;
    std::string error;
    auto loop = host::SdlLoop::create({}, config, error);
    ASSERT_TRUE(loop) << error;
    const SDL_Event events[] = {
        keyEvent(SDL_KEYDOWN, SDLK_LEFT, KMOD_LCTRL),
        keyEvent(SDL_KEYUP, SDLK_LEFT, KMOD_LCTRL),
        keyEvent(SDL_KEYDOWN, SDLK_UP, KMOD_LCTRL),
        // Ctrl let go before the arrow: still the tilt key's release.
        keyEvent(SDL_KEYUP, SDLK_UP, KMOD_NONE),
        keyEvent(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE),
        keyEvent(SDL_KEYUP, SDLK_RIGHT, KMOD_NONE),
        keyEvent(SDL_KEYDOWN, SDLK_LEFT, KMOD_RCTRL),
    };
    for (SDL_Event event : events)
        ASSERT_EQ(hosttest::sdl().PushEvent(&event), 1) << hosttest::sdl().GetError();

    TiltWatcher listener(*loop, -0.5f);
    listener.onTerminate = [&] { loop->requestQuit(1); };
    EXPECT_EQ(loop->run(listener), 0);
    EXPECT_EQ(listener.log, (std::vector<std::string> { "keydown -4", "keyup -4" }));
    EXPECT_FLOAT_EQ(listener.lastTilt[0], -0.5f);
    EXPECT_FLOAT_EQ(listener.lastTilt[1], 0.25f);
    EXPECT_LT(listener.lastTilt[2], -0.8f);
}
