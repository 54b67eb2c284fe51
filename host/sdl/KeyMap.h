#pragma once

#include <SDL_keycode.h>

namespace host {

// The device key code for a keyboard key, or 0 when the key has none.
int deviceKeyFor(SDL_Keycode key);

} // namespace host
