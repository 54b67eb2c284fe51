#include "sdl/KeyMap.h"

#include "host/KeyCodes.h"

namespace host {

int deviceKeyFor(SDL_Keycode key)
{
    switch (key) {
    case SDLK_UP:
        return KeyUp;
    case SDLK_DOWN:
        return KeyDown;
    case SDLK_LEFT:
        return KeyLeft;
    case SDLK_RIGHT:
        return KeyRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyFire;
    case SDLK_F1:
        return KeySoftLeft;
    case SDLK_F2:
        return KeySoftRight;
    case SDLK_BACKSPACE:
        return KeyDelete;
    default:
        return 0;
    }
}

} // namespace host
