#pragma once

namespace host {

struct BoxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the frame's aspect that fits the area, centred; the rest is black bars.
BoxRect letterbox(int areaWidth, int areaHeight, int frameWidth, int frameHeight);

// True when the box shows the frame at a whole-number scale (1:1, 2:1, ...) both ways.
bool scalesEvenly(const BoxRect& box, int frameWidth, int frameHeight);

// A window position to output pixels, quantised to device points ((pixel >> shift) << shift).
// Positions outside the box map outside the frame; inside reports whether the point lies on the frame.
struct MappedPoint {
    int x = 0;
    int y = 0;
    bool inside = false;
};
MappedPoint mapToFrame(const BoxRect& box, int frameWidth, int frameHeight, double windowX, double windowY, int shift);

} // namespace host
