#pragma once
#include <cstdint>

namespace javax::microedition::lcdui {

// A rectangle in target coordinates, handed between Graphics and its back ends.
struct VZRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

} // namespace javax::microedition::lcdui
