#pragma once

#include <SDL_keycode.h>

#include <optional>

namespace host {

// An accelerometer reading in g; lying face up is (0, 0, -1).
struct Tilt {
    float x = 0.0f;
    float y = 0.0f;
    float z = -1.0f;
};

// The window's tilt keys: Ctrl with an arrow leans the device a quarter of the way further that way (the arrow
// names the edge that goes down), Ctrl+Home lays it flat again. The reading keeps a length of 1 g. Nothing
// for any other key.
std::optional<Tilt> tiltAfterKey(SDL_Keycode key, Uint16 modifiers, const Tilt& current);

} // namespace host
