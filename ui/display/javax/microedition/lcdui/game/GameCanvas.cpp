/*
 * Tracks which game keys are held as a bit set in m_keyStates, updated as key events arrive, and
 * passes painting and flushing straight through to Canvas.
 */
#include "javax/microedition/lcdui/game/GameCanvas.h"

namespace javax::microedition::lcdui::game {

GameCanvas::~GameCanvas() = default;

GameCanvas* GameCanvas::TOLVinvokeconstructor(bool)
{
    Canvas::TOLVinvokeconstructor();
    return this;
}

// Only UP, LEFT, RIGHT, DOWN and FIRE map to a bit; every other action, GAME_A to GAME_D included,
// gives 0, which leaves the states untouched.
int GameCanvas::pressedBitFor(int keyCode)
{
    switch (getGameAction(keyCode)) {
    case UP:
        return UP_PRESSED;
    case LEFT:
        return LEFT_PRESSED;
    case RIGHT:
        return RIGHT_PRESSED;
    case DOWN:
        return DOWN_PRESSED;
    case FIRE:
        return FIRE_PRESSED;
    default:
        return 0;
    }
}

void GameCanvas::keyPressed(int keyCode)
{
    Canvas::keyPressed(keyCode);
    m_keyStates.fetch_or(pressedBitFor(keyCode));
}

void GameCanvas::keyReleased(int keyCode)
{
    Canvas::keyReleased(keyCode);
    m_keyStates.fetch_and(~pressedBitFor(keyCode));
}

// Reports only the keys down at the moment of the call; a press released between two reads leaves
// no trace.
int GameCanvas::getKeyStates() { return m_keyStates.load(); }
void GameCanvas::paint(JavaPtr<Graphics>) { }
void GameCanvas::flushGraphics() { Canvas::flushGraphics(); }
void GameCanvas::flushGraphics(int x, int y, int w, int h) { Canvas::flushGraphics(x, y, w, h); }
JavaPtr<Graphics> GameCanvas::getGraphics() { return Canvas::getGraphics(); }

} // namespace javax::microedition::lcdui::game
