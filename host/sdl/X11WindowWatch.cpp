#include "sdl/X11WindowWatch.h"

#include "host/LazyLibrary.h"

#include <SDL_syswm.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace host {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

    // Xlib's error handler takes no user data, so the watched window lives here.
    std::atomic<unsigned long> watchedWindow { 0 };
    std::atomic<bool> gone { false };
    XErrorHandler previousHandler = nullptr;

    using SetErrorHandler = decltype(&XSetErrorHandler);

    // Xlib's XSetErrorHandler, from the library SDL depends on; null when it cannot be found, and then
    // there is nothing to watch.
    SetErrorHandler setErrorHandler()
    {
        static const SetErrorHandler set = libraryFunction<SetErrorHandler>("libX11.so.6", "XSetErrorHandler");
        return set;
    }

    int onXError(Display* display, XErrorEvent* error)
    {
        // Once the window is gone, every request still made for it (input selection, frame upload, a wake-up,
        // its own destroy) fails; none of that matters any more.
        if (gone.load())
            return 0;
        unsigned long window = watchedWindow.load();
        if (window && error->resourceid == window
            && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
            gone.store(true);
            return 0;
        }
        return previousHandler ? previousHandler(display, error) : 0;
    }

} // namespace

X11WindowWatch::X11WindowWatch(const SdlLibrary& sdl)
    : m_sdl(sdl)
{
    gone.store(false);
    watchedWindow.store(0);
    if (SetErrorHandler set = setErrorHandler())
        previousHandler = set(onXError);
}

X11WindowWatch::~X11WindowWatch()
{
    // Only a handler that is still ours goes back.
    if (SetErrorHandler set = setErrorHandler()) {
        XErrorHandler current = set(previousHandler);
        if (current != onXError)
            set(current);
    }
    previousHandler = nullptr;
    watchedWindow.store(0);
    gone.store(false);
}

void X11WindowWatch::watch(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !m_sdl.GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    watchedWindow.store(info.info.x11.window);
    m_sdl.EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void X11WindowWatch::observe(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow.load())
        gone.store(true);
}

bool X11WindowWatch::windowGone() const { return gone.load(); }

#else

X11WindowWatch::X11WindowWatch(const SdlLibrary& sdl)
    : m_sdl(sdl)
{
}
X11WindowWatch::~X11WindowWatch() { }
void X11WindowWatch::watch(SDL_Window*) { }
void X11WindowWatch::observe(const SDL_Event&) { }
bool X11WindowWatch::windowGone() const { return false; }

#endif

} // namespace host
