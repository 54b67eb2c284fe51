#pragma once

#include <SDL_keycode.h>
#include <vector>

namespace host {

// The device key code for a keyboard key, or 0 when the key has none.
int deviceKeyFor(SDL_Keycode key);

// The code points of a UTF-8 text as SDL's text input gives it; a malformed sequence is skipped.
std::vector<int> codePointsOf(const char* utf8);

} // namespace host
