#pragma once
// Where the one white pixel of the last frame a capturing sink received lies: (-1, -1) when there is none.
#include "CapturingFrameSink.h"

namespace otherpaths {

struct Point {
    int x = -1;
    int y = -1;
    bool operator==(const Point&) const = default;
};

inline Point whiteDotOn(const testsupport::CapturingFrameSink& sink)
{
    for (int y = 0; y < sink.height(); ++y)
        for (int x = 0; x < sink.width(); ++x)
            if (sink.pixel(x, y) == 0xFFFFFFFFu)
                return { x, y };
    return {};
}

} // namespace otherpaths
