#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TextField.h"

namespace javax::microedition::lcdui {

namespace {

    // The on-screen keyboard's code for a character, or NO_KEY when it has none.
    int keyboardCodeFor(int ch)
    {
        if (ch >= 'a' && ch <= 'z')
            return CanvasKeyCodes::KEY_a + (ch - 'a');
        if (ch >= 'A' && ch <= 'Z')
            return CanvasKeyCodes::KEY_A + (ch - 'A');
        if (ch >= '0' && ch <= '9')
            return CanvasKeyCodes::KEY_KEYBOARD_NUM0 + (ch - '0');
        if (ch <= 0 || ch > 0xFFFF)
            return DisplayableCoreCanvas::NO_KEY;
        return DisplayableCoreCanvas::getExtendedCodeForChar(static_cast<unsigned short>(ch));
    }

    bool textFieldHighlighted(const JavaPtr<Displayable>& current)
    {
        auto* form = current ? static_cast<Form*>(current->castAsTypeID(Form::TOLVclassTypeID)) : nullptr;
        if (!form)
            return false;
        LcduiGuard ui(lcduiLock());
        Item* highlighted = form->m_highlightedItem.get();
        return highlighted && highlighted->castAsTypeID(TextField::TOLVclassTypeID);
    }

} // namespace

// Goes the way of the on-screen keyboard's keys: press and release of the character's key code on the current
// canvas, so buffering, replay and the form's routing all apply.
void TextField::characterTyped(int ch)
{
    int code = keyboardCodeFor(ch);
    if (code == DisplayableCoreCanvas::NO_KEY || !textFieldHighlighted(Display::myDisplayable.load()))
        return;
    if (JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load()) {
        canvas->keyPressed(code);
        canvas->keyReleased(code);
    }
}

} // namespace javax::microedition::lcdui
