/*
 * Tests GameCanvas: key presses and releases turned into game-key bits, the graphics it hands out
 * once current and the presentations counted by flushing, and how the shell's key and pointer
 * hooks reach only the current canvas. Each test starts from the display fixture and a new
 * recording canvas.
 */
#include "DisplayShellHooks.h"
#include "DisplaySpineFixture.h"
#include "platform/ShellHooks.h"

namespace displaytest {
namespace {

    using game::GameCanvas;

    class GameCanvasKeys : public DisplaySpine { };

    TEST_F(GameCanvasKeys, GameKeysSetAndClearTheirBits)
    {
        auto canvas = newCanvas();
        EXPECT_EQ(canvas->getKeyStates(), 0);
        // -1 and -5 set 0x2 and 0x100, together 0x102.
        canvas->keyPressed(-1);
        canvas->keyPressed(-5);
        EXPECT_EQ(canvas->getKeyStates(), GameCanvas::UP_PRESSED | GameCanvas::FIRE_PRESSED);
        EXPECT_EQ(canvas->getKeyStates(), 0x102);
        canvas->keyReleased(-1);
        EXPECT_EQ(canvas->getKeyStates(), 0x100);
        // Keypad keys have no game action; releasing a key never pressed changes nothing.
        canvas->keyPressed(50);
        canvas->keyReleased(-3);
        EXPECT_EQ(canvas->getKeyStates(), 0x100);
        canvas->keyPressed(-2);
        canvas->keyPressed(-3);
        canvas->keyPressed(-4);
        // -2, -3 and -4 add 0x40, 0x4 and 0x20 to the FIRE bit already held.
        EXPECT_EQ(canvas->getKeyStates(), 0x100 | 0x40 | 0x4 | 0x20);
    }

    TEST_F(GameCanvasKeys, GraphicsIsTheMasterOnceCurrentAndPresentsOnlyWhileShown)
    {
        auto canvas = newCanvas();
        // A canvas that was never current has no graphics.
        EXPECT_EQ(canvas->getGraphics(), nullptr);
        display->setCurrent(canvas);
        // Once current, it returns the fixture's master graphics, the same object on each call.
        EXPECT_EQ(canvas->getGraphics(), master);
        EXPECT_EQ(canvas->getGraphics(), canvas->getGraphics());
        canvas->flushGraphics();
        canvas->flushGraphics(1, 2, 3, 4);
        // The whole-canvas and region flushes each count one presentation.
        EXPECT_EQ(FrameLog::presented.load(), 2);
        // While interrupted, a flush presents nothing and the count stays 2.
        Displayable::isInterrupted.store(1);
        canvas->flushGraphics();
        EXPECT_EQ(FrameLog::presented.load(), 2);
    }

    TEST_F(GameCanvasKeys, ShellInputReachesTheCurrentCanvasOnly)
    {
        registerDisplayShellHooks();
        auto& shell = platform::shellHooks().display;
        // Nothing current: input goes nowhere.
        shell.keyPressed(-5);
        shell.pointer(platform::PointerPhase::Pressed, 1, 2);

        auto canvas = newCanvas();
        display->setCurrent(canvas);
        // Cleared after setCurrent so only the shell's input is recorded.
        canvas->clear();
        shell.keyPressed(-5);
        shell.keyPressed(-1);
        shell.keyReleased(-1);
        shell.pointer(platform::PointerPhase::Pressed, 1, 2);
        shell.pointer(platform::PointerPhase::Dragged, 3, 4);
        shell.pointer(platform::PointerPhase::Released, 5, 6);
        // -5 is still held while -1 was pressed and released, so only FIRE remains.
        EXPECT_EQ(canvas->getKeyStates(), GameCanvas::FIRE_PRESSED);
        EXPECT_EQ(canvas->names(), (std::vector<std::string> { "press 1,2", "drag 3,4", "release 5,6" }));
    }

} // namespace
} // namespace displaytest
