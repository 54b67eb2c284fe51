#include "sdl/TiltKeys.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

    constexpr float kStep = 0.25f;

    float lean(float value, float by) { return std::clamp(value + by, -1.0f, 1.0f); }

} // namespace

std::optional<Tilt> tiltAfterKey(SDL_Keycode key, Uint16 modifiers, const Tilt& current)
{
    if (!(modifiers & KMOD_CTRL))
        return std::nullopt;
    Tilt next = current;
    switch (key) {
    case SDLK_LEFT:
        next.x = lean(current.x, -kStep);
        break;
    case SDLK_RIGHT:
        next.x = lean(current.x, kStep);
        break;
    case SDLK_UP:
        next.y = lean(current.y, kStep);
        break;
    case SDLK_DOWN:
        next.y = lean(current.y, -kStep);
        break;
    case SDLK_HOME:
        return Tilt {};
    default:
        return std::nullopt;
    }
    // Gravity keeps its strength: what leans into x and y comes out of z. At a full lean on both axes the
    // pair is scaled back onto the unit circle.
    float side = std::hypot(next.x, next.y);
    if (side > 1.0f) {
        next.x /= side;
        next.y /= side;
        side = 1.0f;
    }
    next.z = -std::sqrt(std::max(0.0f, 1.0f - side * side));
    return next;
}

} // namespace host
