// One frame: the current screen is painted into the off-screen frame, which is copied onto the screen with
// the sparks on top. The frame is never cleared: a fading screen reveals itself over the previous picture.
#include "HookCanvas.h"
#include "java/lang/LockObject.h"
#include "javax/microedition/lcdui/Graphics.h"

using javax::microedition::lcdui::Graphics;

namespace {

constexpr int kAnchorTopLeft = 20;

} // namespace

void HookCanvas::render(JavaPtr<Graphics> g)
{
    JavaPtr<java::lang::LockObject, true> sync = startSync();
    const int state = game_state.load(std::memory_order_acquire);
    if ((state & GAMESTATEFLAG_LOADING) || state == GAMESTATE_INIT_TOLVANE) {
        drawLoadingPicture();
    } else if (offscreen_graphics) {
        setFont(offscreen_graphics, main_font);
        switch (state) {
        case GAMESTATE_GAME_RUNNING:
            drawQuestionScreen(false);
            break;
        case GAMESTATE_INFOLINK:
            drawQuestionScreen(true);
            break;
        case GAMESTATE_MAIN_MENU:
        case GAMESTATE_ABOUT:
        case GAMESTATE_STATS:
        case GAMESTATE_CONFIRM:
        case GAMESTATE_PROMOTED:
        case GAMESTATE_DEMOTED:
        case GAMESTATE_COMPLETE:
        case GAMESTATE_CHOOSE_CATEGORY:
        case GAMESTATE_CHOOSE_SUBSECTION:
            drawMenuScreens(state);
            break;
        case GAMESTATE_SETTINGS:
            drawSettings();
            break;
        default:
            break; // nothing new to draw
        }
    }
    if (offscreen_image)
        g->drawImage(offscreen_image, 0, 0, kAnchorTopLeft);
    render_particles(g);
    noteFrameDrawn(state);
}
