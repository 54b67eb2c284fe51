#pragma once
// The display library's C glue, the LCDUI_ family.
#include "java/lang/String.h"

namespace javax::microedition::lcdui {
class Display;
class Displayable;
class Ticker;
}

// One display tick of ms milliseconds (the shell's ticker calls it every 50 ms).
void LCDUI_tickLCDUI(long long ms);
// The core canvas's one-time set-up; Display::getDisplay calls it when it creates the display.
void LCDUI_initCanvasCore();
// The second half of the display's tear-down; Display::tidyUp ends with it.
void LCDUI_tidyUpLCDUI();
void LCDUI_setCurrentDisplayable(
    JavaPtr<javax::microedition::lcdui::Display> display, JavaPtr<javax::microedition::lcdui::Displayable> d);
// Every Ticker registers itself here when it is constructed.
void LCDUI_DisplayAddTicker(JavaPtr<javax::microedition::lcdui::Ticker> ticker);
// A new string of user-interface text id (0 to 44, the LCDUI_STRINGS_ constants); null for any other id.
JavaPtr<java::lang::String> LCDUI_stringsGet(int id);
