#pragma once
#include "javax/microedition/lcdui/Displayable.h"

namespace javax::microedition::lcdui {

class Canvas : public Displayable {
public:
    static constexpr int32_t UP = 1;
    static constexpr int32_t LEFT = 2;
    static constexpr int32_t RIGHT = 5;
    static constexpr int32_t DOWN = 6;
    static constexpr int32_t FIRE = 8;
    static constexpr int32_t GAME_A = 9;
    static constexpr int32_t GAME_B = 10;
    static constexpr int32_t GAME_C = 11;
    static constexpr int32_t GAME_D = 12;
    static constexpr int32_t KEY_NUM0 = 48;
    static constexpr int32_t KEY_NUM1 = 49;
    static constexpr int32_t KEY_NUM2 = 50;
    static constexpr int32_t KEY_NUM3 = 51;
    static constexpr int32_t KEY_NUM4 = 52;
    static constexpr int32_t KEY_NUM5 = 53;
    static constexpr int32_t KEY_NUM6 = 54;
    static constexpr int32_t KEY_NUM7 = 55;
    static constexpr int32_t KEY_NUM8 = 56;
    static constexpr int32_t KEY_NUM9 = 57;
    static constexpr int32_t KEY_STAR = 42;
    static constexpr int32_t KEY_POUND = 35;

    // 1 while repaintReal runs; serviceRepaints waits for it to clear.
    static std::atomic<int8_t> midRepaint;
    // Threaded repaint: 1 while the paint thread paints.
    static std::atomic<int8_t> midRepaintThreaded;
    // The screen Graphics as the launcher stored it; nothing in the display reads it.
    static platform::SharedRef<Graphics> myRealGraphicsPassThrough;

    ~Canvas() override;
    TOLV_CLASS(Canvas, "javax.microedition.lcdui.Canvas", Displayable)
    Canvas* TOLVinvokeconstructor();

    void sizeChanged(int w, int h) override;

    virtual int getGameAction(int keyCode);
    virtual int getKeyCode(int gameAction);
    virtual JavaPtr<java::lang::String> getKeyName(int keyCode);
    virtual bool hasPointerEvents();
    virtual bool hasPointerMotionEvents();
    virtual bool hasRepeatEvents();
    virtual void hideNotify();
    virtual bool isDoubleBuffered();
    virtual void keyPressed(int keyCode);
    virtual void keyReleased(int keyCode);
    virtual void keyRepeated(int keyCode);
    virtual void paint(JavaPtr<Graphics> g);
    virtual void pointerDragged(int x, int y);
    virtual void pointerPressed(int x, int y);
    virtual void pointerReleased(int x, int y);
    virtual void repaintReal(int x, int y, int w, int h);
    virtual void setFullScreenMode(bool mode);
    virtual void showNotify();
    virtual void flushGraphics();
    virtual void flushGraphics(int x, int y, int w, int h);
    virtual JavaPtr<Graphics> getGraphics();

    void repaint();
    void repaint(int x, int y, int w, int h);
    void serviceRepaints();

    static int getGameActionInternal(int keyCode);
    // The device's key code for a framework key index; -1 for an index without a key.
    static int expectedKeypressID(int index);
    // Runs the callSerially queue once, slots in index order, each on the calling thread.
    static void drainSeriallyCalls();

private:
    void queueThreadedRepaint();
};

} // namespace javax::microedition::lcdui
