#pragma once
#include "java/lang/Object.h"
#include "java/lang/Runnable.h"
#include <atomic>

namespace javax::microedition::lcdui {

// The paint thread of the threaded-repaint option: paints the canvases queued in the repaint slots, and after
// a pass that painted, runs the callSerially queue once on a fresh thread.
class DisplayThreadedPaint : public java::lang::Object, public virtual java::lang::Runnable {
public:
    // Set by Display::threadedRepaintTidyUp; the loop ends at its next check.
    std::atomic<bool> stopRequested { false };

    ~DisplayThreadedPaint() override;
    TOLV_CLASS(DisplayThreadedPaint, "javax.microedition.lcdui.DisplayThreadedPaint", java::lang::Object, Runnable)
    void run() override;
};

// Runs the callSerially queue once, slots in index order, then its thread ends.
class DisplayThreadedCallSerially : public java::lang::Object, public virtual java::lang::Runnable {
public:
    ~DisplayThreadedCallSerially() override;
    TOLV_CLASS(DisplayThreadedCallSerially, "javax.microedition.lcdui.DisplayThreadedCallSerially", java::lang::Object,
        Runnable)
    void run() override;
};

} // namespace javax::microedition::lcdui
