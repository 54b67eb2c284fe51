#pragma once
// A value shown on a bar of blocks. An interactive gauge is a slider moved with LEFT and RIGHT or by touch; a
// non-interactive one is a progress display, which with an INDEFINITE maximum shows a ball bouncing along a
// line in one of four states. While an Alert holds the gauge as its indicator (alertIndicator) its item
// properties are locked and it never keeps the focus.
//
// Threads: every public operation runs under the LCDUI lock (LcduiLock.h).
#include "javax/microedition/lcdui/Item.h"

namespace javax::microedition::lcdui {

class Gauge : public Item {
public:
    static constexpr int32_t INDEFINITE = -1;
    static constexpr int32_t CONTINUOUS_IDLE = 0;
    static constexpr int32_t INCREMENTAL_IDLE = 1;
    static constexpr int32_t CONTINUOUS_RUNNING = 2;
    static constexpr int32_t INCREMENTAL_UPDATING = 3;

    static constexpr int32_t MIN_CONTENT_WIDTH = 70;
    static constexpr int32_t MIN_CONTENT_HEIGHT = 8;
    static constexpr int32_t BLOCK_SIZE = 8;
    static constexpr int32_t BLOCK_PITCH = 10;
    static constexpr int32_t FRAME_COUNT = 20;
    static constexpr long long FRAME_MS = 300;

    bool interactive = false;
    bool alertIndicator = false;
    int32_t maxValue = 0;
    int32_t value = 0;
    int32_t frame = 0;
    long long lastFrameTime = -1;
    bool areasRegistered = false;
    JavaPtr<java::lang::String> leftArea;
    JavaPtr<java::lang::String> rightArea;
    JavaPtr<java::lang::String> gaugeArea;
    // What the last paint of a definite gauge drew: a bar touch maps through the block count, and the arrow
    // areas follow the arrows.
    int32_t drawnBlocks = 0;
    bool drawnLeftArrow = false;
    bool drawnRightArrow = false;

    ~Gauge() override;
    TOLV_CLASS(Gauge, "javax.microedition.lcdui.Gauge", Item)
    Gauge* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, bool interactive, int maxValue, int initialValue);

    void addCommand(JavaPtr<Command> cmd) override;
    void setDefaultCommand(JavaPtr<Command> cmd) override;
    void setItemCommandListener(JavaPtr<ItemCommandListener> l) override;
    void setLabel(JavaPtr<java::lang::String> label) override;
    void setLayout(int layout) override;
    void setPreferredSize(int w, int h) override;
    int layoutInternal() override;
    bool requiresOwnRow() override;
    void tick(long long milliseconds) override;
    int getMinContentHeight() override;
    int getMinContentWidth() override;
    int getPrefContentWidth(int h) override;
    int getPrefContentHeight(int w) override;
    void paint(JavaPtr<Graphics> g, int w, int h) override;
    using Item::paint;
    bool traverse(int dir, int viewportWidth, int viewportHeight, JavaPtr<JArray<int>> visRect_inout) override;
    void rebuildTouchscreenAreas() override;
    void touchscreenAreaEvent(
        JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside) override;

    virtual int getMaxValue();
    virtual int getValue();
    virtual bool isInteractive();
    virtual void setMaxValue(int maxValue);
    virtual void setValue(int value);

private:
    void checkUnlocked();
    void paintBar(const JavaPtr<Graphics>& g, int w, int h);
    void paintIndefinite(const JavaPtr<Graphics>& g, int w, int h);
    // Repaint and notify when the user's action changed the value.
    void userChanged(int before);
};

} // namespace javax::microedition::lcdui
