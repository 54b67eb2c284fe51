// STAND-IN until the sound channels join the canvas: the operations of that group that the loop and the
// pause call. Nothing is loaded, so there is nothing to stop; the sound channels replace this file.
#include "HookCanvas.h"

bool HookCanvas::vibrate(int ms)
{
    if (ms == 0)
        vibration_end_time.store(0);
    return true;
}

void HookCanvas::stopAllSounds() { }

void HookCanvas::playerUpdate(JavaPtr<javax::microedition::media::Player, true>, JavaPtr<java::lang::String, true>,
    JavaPtr<java::lang::Object, true>)
{
}
