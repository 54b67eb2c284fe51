#pragma once

#include "sdl/SdlLibrary.h"

namespace host {

// Notices when another program destroys our X11 window (xdotool windowclose, a window manager's kill). Xlib's
// default error handler ends the process with status 1 at the first request that names the dead window; the
// watch turns that into a flag the loop reads, so the program ends as a close does. Does nothing on other
// video drivers. One watch at a time, on the main thread.
//
// Create it before SDL starts video and destroy it after SDL has closed video: SDL keeps the handler it
// finds when it opens the display and puts that one back before closing it, and requests for the dead window
// (SDL's own destroy, a wake-up sent to it) are answered only while the display closes.
//
// Xlib is reached through the copy SDL loads, so the program does not load it before a window is wanted.
class X11WindowWatch {
public:
    explicit X11WindowWatch(const SdlLibrary& sdl);
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // Watches this window from now on and asks SDL for its raw X11 events.
    void watch(SDL_Window* window);
    // Looks at one SDL event (SDL_SYSWMEVENT carries the X11 destroy notice).
    void observe(const SDL_Event& event);
    // True once the window is known to be gone.
    bool windowGone() const;

private:
    const SdlLibrary& m_sdl;
};

} // namespace host
