#pragma once
// The base of the framework-drawn screens (Form, List, Alert): a needs-relayout flag and the per-tick hook
// through which the display drives the screen's core canvas.
#include "javax/microedition/lcdui/Displayable.h"

namespace javax::microedition::lcdui {

class Screen : public Displayable {
public:
    bool m_needsRelayout = false;

    TOLV_CLASS(Screen, "javax.microedition.lcdui.Screen", Displayable)
    Screen* TOLVinvokeconstructor();

    bool isShown() override;
    virtual void relayout();
    virtual void setNeedsRelayout(bool needs);
    virtual bool needsRelayout();
    virtual void tick(long long ms);
};

} // namespace javax::microedition::lcdui
