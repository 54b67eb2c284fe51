#include "sdl/SdlLoop.h"

#include "sdl/KeyMap.h"
#include "sdl/TiltKeys.h"

#include <algorithm>
#include <cstring>

#ifdef PLIMSETT_SANITIZED
// SDL 2.26 starts libdbus with its video subsystem and never shuts it down, so libdbus's global locks
// outlive SDL_Quit. Lives here so every sanitized program that opens a window gets it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace host {

namespace {

    enum { PhaseDown, PhaseDrag, PhaseUp };

} // namespace

std::unique_ptr<SdlLoop> SdlLoop::create(InputScript script, const LoopConfig& config, std::string& error)
{
    std::unique_ptr<SdlLoop> loop(new SdlLoop(std::move(script), config));
    if (!loop->open(error))
        return nullptr;
    return loop;
}

SdlLoop::SdlLoop(InputScript script, const LoopConfig& config)
    : m_core(std::move(script), config.exitAfterMs)
    , m_config(config)
    , m_record(config.framesDir)
{
    m_core.setSceneHook([this](const std::string& name) { m_record.scene(name); });
}

bool SdlLoop::open(std::string& error)
{
    m_sdl = sdlLibrary(error);
    if (!m_sdl)
        return false;
    // Mouse events are our pointer; SDL must not also turn them into touches.
    m_sdl->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The frame is already rendered by EGL; a software blit shows it without a second GL stack.
    m_sdl->SetHint(SDL_HINT_RENDER_DRIVER, "software");
    m_sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_sdl->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SIGTERM and SIGINT are the program's own (host/StopSignals.h): SDL would put their default actions back
    // when it quits, and a stop that came then would end the process by the signal.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_windowWatch = std::make_unique<X11WindowWatch>(*m_sdl);
    if (m_sdl->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + m_sdl->GetError();
        return false;
    }
    m_subsystemStarted = true;
    // Typed characters reach a focused text field as text, whatever the keyboard layout.
    m_sdl->StartTextInput();
    // Start at the output size, shrunk to fit the screen with the same aspect.
    int width = m_config.outputWidth;
    int height = m_config.outputHeight;
    SDL_Rect usable;
    if (m_sdl->GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        BoxRect box = letterbox(std::min(usable.w, width), std::min(usable.h, height), width, height);
        width = box.width;
        height = box.height;
    }
    m_window = m_sdl->CreateWindow(m_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        error = std::string("SDL window: ") + m_sdl->GetError();
        return false;
    }
    m_windowWatch->watch(m_window);
    m_renderer = m_sdl->CreateRenderer(m_window, -1, 0);
    if (!m_renderer) {
        error = std::string("SDL renderer: ") + m_sdl->GetError();
        return false;
    }
    m_wakeEvent = m_sdl->RegisterEvents(1);
    if (m_wakeEvent == Uint32(-1)) {
        error = "SDL: no user event left";
        return false;
    }
    m_core.queue().setWakeHook([this] {
        if (!m_wakePending.exchange(true)) {
            SDL_Event event {};
            event.type = m_wakeEvent;
            m_sdl->PushEvent(&event);
        }
    });
    return true;
}

SdlLoop::~SdlLoop()
{
    m_core.queue().setWakeHook(nullptr);
    m_core.finish();
    if (m_texture)
        m_sdl->DestroyTexture(m_texture);
    if (m_renderer)
        m_sdl->DestroyRenderer(m_renderer);
    if (m_window)
        m_sdl->DestroyWindow(m_window);
    if (m_subsystemStarted) {
        m_sdl->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last SDL user also closes what video opened beside the window (its D-Bus connection).
        if (m_sdl->WasInit(SDL_INIT_EVERYTHING) == 0)
            m_sdl->Quit();
    }
    m_windowWatch.reset();
}

void SdlLoop::frameReady(const FrameView& frame)
{
    if (m_record.keepsFrames())
        m_record.sink().frameReady(frame);
    {
        std::lock_guard lock(m_frameMutex);
        size_t size = size_t(frame.width) * size_t(frame.height) * 4;
        m_frame.resize(size);
        std::memcpy(m_frame.data(), frame.rgba, size);
        m_frameWidth = frame.width;
        m_frameHeight = frame.height;
        m_frameDirty = true;
    }
    m_core.queue().wake();
}

int SdlLoop::run(InputListener& listener)
{
    m_core.start();
    while (!m_core.quitRequested()) {
        if (stopSignalled()) {
            endPress(listener);
            m_core.terminateOnce(listener);
        }
        auto sleep = m_core.service(listener);
        if (m_core.quitRequested())
            break;
        SDL_Event event;
        if (m_sdl->WaitEventTimeout(&event, int(sleep.count()) + 1)) {
            handle(event, listener);
            while (!m_core.quitRequested() && m_sdl->PollEvent(&event))
                handle(event, listener);
        }
        if (m_windowWatch->windowGone()) {
            // Destroyed from outside: the program ends as a close ends it.
            endPress(listener);
            m_core.terminateOnce(listener);
            continue;
        }
        showFrame();
    }
    m_core.queue().setWakeHook(nullptr);
    m_core.finish();
    if (m_record.keepsFrames())
        m_record.report();
    return m_core.quitStatus();
}

void SdlLoop::showFrame()
{
    {
        std::lock_guard lock(m_frameMutex);
        if (m_frameDirty && m_frameWidth > 0) {
            if (!m_texture || m_textureWidth != m_frameWidth || m_textureHeight != m_frameHeight) {
                if (m_texture)
                    m_sdl->DestroyTexture(m_texture);
                m_texture = m_sdl->CreateTexture(
                    m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, m_frameWidth, m_frameHeight);
                m_textureWidth = m_texture ? m_frameWidth : 0;
                m_textureHeight = m_texture ? m_frameHeight : 0;
            }
            if (m_texture)
                m_sdl->UpdateTexture(m_texture, nullptr, m_frame.data(), m_frameWidth * 4);
            m_frameDirty = false;
            m_redraw = true;
        }
    }
    if (!m_redraw)
        return;
    m_redraw = false;
    int width = 0;
    int height = 0;
    m_sdl->GetRendererOutputSize(m_renderer, &width, &height);
    m_sdl->SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    m_sdl->RenderClear(m_renderer);
    if (m_texture) {
        BoxRect box = letterbox(width, height, m_textureWidth, m_textureHeight);
        SDL_Rect target { box.x, box.y, box.width, box.height };
        // Whole-number scales keep every pixel sharp. Any other scale picks source pixels unevenly, which
        // tears glyphs apart ("ma ple"), so it is filtered instead.
        m_sdl->SetTextureScaleMode(
            m_texture, scalesEvenly(box, m_textureWidth, m_textureHeight) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        m_sdl->RenderCopy(m_renderer, m_texture, nullptr, &target);
    }
    m_sdl->RenderPresent(m_renderer);
}

void SdlLoop::pointer(Press source, int phase, double windowX, double windowY, InputListener& listener)
{
    int width = 0;
    int height = 0;
    m_sdl->GetWindowSize(m_window, &width, &height);
    BoxRect box = letterbox(width, height, m_config.outputWidth, m_config.outputHeight);
    MappedPoint point
        = mapToFrame(box, m_config.outputWidth, m_config.outputHeight, windowX, windowY, m_config.shiftScale);
    if (phase == PhaseDown) {
        // One touch at a time, and only on the picture, not on the bars.
        if (m_press != Press::None || !point.inside)
            return;
        m_press = source;
        m_lastX = point.x;
        m_lastY = point.y;
        listener.pointerPressed(point.x, point.y);
        return;
    }
    if (m_press != source)
        return;
    // Drags may leave the picture, as touches leaving the screen's edge do.
    m_lastX = point.x;
    m_lastY = point.y;
    if (phase == PhaseDrag) {
        listener.pointerDragged(point.x, point.y);
    } else {
        m_press = Press::None;
        listener.pointerReleased(point.x, point.y);
    }
}

void SdlLoop::endPress(InputListener& listener)
{
    if (m_press == Press::None)
        return;
    m_press = Press::None;
    listener.pointerReleased(m_lastX, m_lastY);
}

bool SdlLoop::tiltKey(const SDL_Event& event)
{
    SDL_Keycode key = event.key.keysym.sym;
    // The release of a key whose press tilted is no device key's release, even if Ctrl went up first. A new
    // press forgets an old one whose release went to another window.
    auto held = std::find(m_tiltKeysDown.begin(), m_tiltKeysDown.end(), key);
    bool wasTilting = held != m_tiltKeysDown.end();
    if (wasTilting)
        m_tiltKeysDown.erase(held);
    if (event.type == SDL_KEYUP)
        return wasTilting;
    Tilt now { m_core.tilt(0), m_core.tilt(1), m_core.tilt(2) };
    std::optional<Tilt> next = tiltAfterKey(key, event.key.keysym.mod, now);
    if (!next)
        return false;
    m_core.setTilt(next->x, next->y, next->z);
    m_tiltKeysDown.push_back(key);
    return true;
}

void SdlLoop::handle(const SDL_Event& event, InputListener& listener)
{
    m_windowWatch->observe(event);
    if (event.type == m_wakeEvent) {
        m_wakePending.store(false);
        m_core.queue().runPending();
        return;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them would deliver each twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        pointer(Press::Mouse, event.type == SDL_MOUSEBUTTONDOWN ? PhaseDown : PhaseUp, event.button.x, event.button.y,
            listener);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK))
            break;
        pointer(Press::Mouse, PhaseDrag, event.motion.x, event.motion.y, listener);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;
        int phase = event.type == SDL_FINGERDOWN ? PhaseDown : event.type == SDL_FINGERMOTION ? PhaseDrag : PhaseUp;
        if (phase != PhaseDown && event.tfinger.fingerId != m_finger)
            break;
        if (phase == PhaseDown && m_press != Press::None)
            break;
        m_finger = event.tfinger.fingerId;
        int width = 0;
        int height = 0;
        m_sdl->GetWindowSize(m_window, &width, &height);
        pointer(Press::Finger, phase, double(event.tfinger.x) * width, double(event.tfinger.y) * height, listener);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Held keys repeat in the canvas itself, so the system's repeats are dropped.
        if (event.key.repeat)
            break;
        if (tiltKey(event))
            break;
        if (int code = deviceKeyFor(event.key.keysym.sym)) {
            if (event.type == SDL_KEYDOWN)
                listener.keyPressed(code);
            else
                listener.keyReleased(code);
        }
        break;
    case SDL_TEXTINPUT:
        for (int ch : codePointsOf(event.text.text))
            listener.characterTyped(ch);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // A window is hidden until it is first mapped; that is not the user putting it away.
            if (m_shown && !m_paused) {
                m_paused = true;
                // A press cannot finish while hidden; end it so the canvas is not left holding it.
                endPress(listener);
                listener.pause();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            m_shown = true;
            if (m_paused) {
                m_paused = false;
                listener.resume();
            }
            m_redraw = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
            m_redraw = true;
            break;
        }
        break;
    case SDL_QUIT:
        // The close button.
        endPress(listener);
        m_core.terminateOnce(listener);
        break;
    }
}

} // namespace host
