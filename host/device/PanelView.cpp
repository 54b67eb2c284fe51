/*
 * Centres a frame at the largest whole scale that fits a larger panel, maps panel touches back to
 * frame pixels, and copies each frame into a panel-sized RGBA buffer with every pixel repeated
 * scale times both ways. panelViewFor builds the view that panelToFrame and PanelFrameSink share.
 */
#include "host/PanelView.h"

#include <algorithm>
#include <cstring>

namespace host {

PanelView panelViewFor(int frameWidth, int frameHeight, int panelWidth, int panelHeight)
{
    PanelView view;
    view.frameWidth = frameWidth;
    view.frameHeight = frameHeight;
    view.panelWidth = panelWidth;
    view.panelHeight = panelHeight;
    // A frame that is empty or bigger than the panel gets no surround: the panel size becomes the
    // frame's own.
    if (frameWidth <= 0 || frameHeight <= 0 || panelWidth < frameWidth || panelHeight < frameHeight) {
        view.panelWidth = frameWidth;
        view.panelHeight = frameHeight;
        return view;
    }
    // Example: 320 x 480 in 768 x 1024 gives min(2, 2) = 2, so x = (768 - 640) / 2 = 64 and y =
    // (1024 - 960) / 2 = 32.
    view.scale = std::max(1, std::min(panelWidth / frameWidth, panelHeight / frameHeight));
    view.x = (panelWidth - frameWidth * view.scale) / 2;
    view.y = (panelHeight - frameHeight * view.scale) / 2;
    return view;
}

PanelView panelViewFor(const DeviceProfile& profile)
{
    return panelViewFor(profile.outputWidth, profile.outputHeight, profile.panelWidth, profile.panelHeight);
}

PanelPoint panelToFrame(const PanelView& view, int panelX, int panelY)
{
    PanelPoint point;
    // Without a panel round it the picture takes every touch, as the window reports it.
    if (view.isIdentity())
        return { panelX, panelY, true };
    const int dx = panelX - view.x;
    const int dy = panelY - view.y;
    // Floor division, so a point just left of or above the picture stays outside it.
    point.x = (dx >= 0 ? dx : dx - view.scale + 1) / view.scale;
    point.y = (dy >= 0 ? dy : dy - view.scale + 1) / view.scale;
    point.inside = point.x >= 0 && point.y >= 0 && point.x < view.frameWidth && point.y < view.frameHeight;
    return point;
}

PanelFrameSink::PanelFrameSink(const PanelView& view, FrameSink& target)
    : m_view(view)
    , m_target(target)
{
}

void PanelFrameSink::frameReady(const FrameView& frame)
{
    // Frames of any other size pass through unscaled.
    if (m_view.isIdentity() || frame.width != m_view.frameWidth || frame.height != m_view.frameHeight) {
        m_target.frameReady(frame);
        return;
    }
    const size_t panelRow = size_t(m_view.panelWidth) * 4;
    // Filled once with opaque black; later frames only overwrite the picture area, so the border
    // stays.
    if (m_panel.empty()) {
        m_panel.assign(panelRow * size_t(m_view.panelHeight), 0);
        for (size_t i = 3; i < m_panel.size(); i += 4)
            m_panel[i] = 0xFF;
    }
    FrameView out { m_view.panelWidth, m_view.panelHeight, nullptr };
    if (frame.rgba) {
        const int s = m_view.scale;
        for (int y = 0; y < frame.height; ++y) {
            const uint8_t* src = frame.rgba + size_t(y) * size_t(frame.width) * 4;
            uint8_t* first = m_panel.data() + size_t(m_view.y + y * s) * panelRow + size_t(m_view.x) * 4;
            uint8_t* dst = first;
            for (int x = 0; x < frame.width; ++x, src += 4)
                for (int k = 0; k < s; ++k, dst += 4)
                    std::memcpy(dst, src, 4);
            // Repeats the widened row down the next scale - 1 panel rows.
            for (int k = 1; k < s; ++k)
                std::memcpy(first + size_t(k) * panelRow, first, size_t(frame.width) * s * 4);
        }
        out.rgba = m_panel.data();
    }
    m_target.frameReady(out);
}

} // namespace host
