#pragma once
#include "javax/microedition/lcdui/Canvas.h"

namespace javax::microedition::lcdui::game {

// No off-screen buffer here: getGraphics hands out the master Graphics once the canvas has been current, and
// flushGraphics presents it.
class GameCanvas : public Canvas {
public:
    // Set by the thread that delivers keys, read by the application's thread.
    std::atomic<int32_t> m_keyStates { 0 };

    static constexpr int32_t UP_PRESSED = 1 << Canvas::UP;
    static constexpr int32_t LEFT_PRESSED = 1 << Canvas::LEFT;
    static constexpr int32_t RIGHT_PRESSED = 1 << Canvas::RIGHT;
    static constexpr int32_t DOWN_PRESSED = 1 << Canvas::DOWN;
    static constexpr int32_t FIRE_PRESSED = 1 << Canvas::FIRE;
    static constexpr int32_t GAME_A_PRESSED = 1 << Canvas::GAME_A;
    static constexpr int32_t GAME_B_PRESSED = 1 << Canvas::GAME_B;
    static constexpr int32_t GAME_C_PRESSED = 1 << Canvas::GAME_C;
    static constexpr int32_t GAME_D_PRESSED = 1 << Canvas::GAME_D;

    ~GameCanvas() override;
    TOLV_CLASS(GameCanvas, "javax.microedition.lcdui.game.GameCanvas", Canvas)
    // The flag is not kept: key events always reach keyPressed and keyReleased.
    GameCanvas* TOLVinvokeconstructor(bool suppressKeyEvents);

    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    void paint(JavaPtr<Graphics> g) override;
    void flushGraphics() override;
    void flushGraphics(int x, int y, int w, int h) override;
    JavaPtr<Graphics> getGraphics() override;
    virtual int getKeyStates();

private:
    int pressedBitFor(int keyCode);
};

} // namespace javax::microedition::lcdui::game
