#pragma once

#include "host/DeviceProfile.h"
#include "host/FrameSink.h"

#include <cstdint>
#include <vector>

namespace host {

// Where the application's picture lies on the device's screen: scaled by the largest whole factor that fits
// (whole factors keep every pixel of the art and the glyphs the same size) and centred; the rest is black.
struct PanelView {
    int frameWidth = 0;
    int frameHeight = 0;
    int panelWidth = 0;
    int panelHeight = 0;
    int scale = 1;
    int x = 0; // the picture's top-left corner on the panel
    int y = 0;

    // The panel is the picture itself: nothing to scale or map.
    bool isIdentity() const { return scale == 1 && x == 0 && y == 0 && panelWidth == frameWidth; }
};

PanelView panelViewFor(int frameWidth, int frameHeight, int panelWidth, int panelHeight);
PanelView panelViewFor(const DeviceProfile& profile);

// A point on the panel in picture pixels; inside tells whether it lies on the picture (always, for an identity
// view).
struct PanelPoint {
    int x = 0;
    int y = 0;
    bool inside = false;
};
PanelPoint panelToFrame(const PanelView& view, int panelX, int panelY);

// Hands every frame on scaled into the panel: frames of the view's picture size come out at the panel's
// size, anything else passes unchanged. Runs on the drawing thread, as the sink it feeds.
class PanelFrameSink final : public FrameSink {
public:
    PanelFrameSink(const PanelView& view, FrameSink& target);
    void frameReady(const FrameView& frame) override;
    bool wantsPixels() const override { return m_target.wantsPixels(); }

private:
    PanelView m_view;
    FrameSink& m_target;
    std::vector<uint8_t> m_panel; // black bars stay black: only the picture's rectangle is rewritten
};

} // namespace host
