#pragma once

#include "headless/RunRecord.h"
#include "host/EventLoop.h"
#include "loop/LoopCore.h"
#include "sdl/Letterbox.h"
#include "sdl/SdlLibrary.h"
#include "sdl/X11WindowWatch.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

// The windowed main loop over SDL2. All SDL calls happen on the main thread; the drawing thread only
// copies its frame in and wakes the loop, which shows the newest frame letterboxed in the window.
class SdlLoop final : public EventLoop, private FrameSink {
public:
    // On the main thread. Null with a message when no window can be opened.
    static std::unique_ptr<SdlLoop> create(InputScript script, const LoopConfig& config, std::string& error);
    ~SdlLoop() override;

    int run(InputListener& listener) override;
    void requestQuit(int status) override { m_core.requestQuit(status); }
    MainThread& mainThread() override { return m_core.queue(); }
    FrameSink& frameSink() override { return *this; }
    bool isHeadless() const override { return false; }
    const Clock& clock() const override { return m_core.clock(); }
    SDL_Window* window() const { return m_window; }

private:
    enum class Press { None, Mouse, Finger };

    SdlLoop(InputScript script, const LoopConfig& config);
    bool open(std::string& error);
    void frameReady(const FrameView& frame) override;
    void handle(const SDL_Event& event, InputListener& listener);
    void pointer(Press source, int phase, double windowX, double windowY, InputListener& listener);
    void endPress(InputListener& listener);
    // True when the key event was one of the window's tilt keys (and so no device key).
    bool tiltKey(const SDL_Event& event);
    void showFrame();

    LoopCore m_core;
    LoopConfig m_config;
    // With --frames the window's frames and scenes are kept as a headless run keeps them.
    RunRecord m_record;
    // Set once open has loaded SDL; every SDL call goes through it.
    const SdlLibrary* m_sdl = nullptr;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<X11WindowWatch> m_windowWatch;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    Uint32 m_wakeEvent = 0;
    std::atomic<bool> m_wakePending { false };
    bool m_subsystemStarted = false;

    std::mutex m_frameMutex;
    std::vector<uint8_t> m_frame;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_frameDirty = false;
    bool m_redraw = true;

    Press m_press = Press::None;
    SDL_FingerID m_finger = 0;
    int m_lastX = 0;
    int m_lastY = 0;
    std::vector<SDL_Keycode> m_tiltKeysDown;
    bool m_paused = false;
    bool m_shown = false;
};

} // namespace host
