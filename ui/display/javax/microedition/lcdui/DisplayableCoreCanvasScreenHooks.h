#pragma once
// What the core canvas asks of the high-level screens, a layer above this one: tickers, the IMPLICIT List's
// selection and the highlighted Form item's commands. The screens fill the entries once at start-up; an empty
// entry does nothing (or gives null), which is right while no such object exists.
#include "JavaPtr.h"
#include "java/lang/String.h"

namespace javax::microedition::lcdui {

class Command;
class Form;
class Item;
class List;
class Ticker;

inline constexpr int32_t LIST_TYPE_ID = ::tolv::typeIdOf("javax.microedition.lcdui.List");
inline constexpr int32_t FORM_TYPE_ID = ::tolv::typeIdOf("javax.microedition.lcdui.Form");

struct CoreCanvasScreenHooks {
    // Ticker::getDrawableString and Ticker::getTotalTickedTimeMS.
    JavaPtr<java::lang::String> (*tickerDrawableString)(Ticker* ticker) = nullptr;
    long long (*tickerTotalTickedTimeMS)(Ticker* ticker) = nullptr;
    // An IMPLICIT List with a focused element selects it (ChoiceGroup::m_setSelectedIndex(focused, true, true));
    // any other List is left alone.
    void (*listSelectFocusedImplicit)(List* list) = nullptr;
    // The form's highlighted item, null when none.
    JavaPtr<Item> (*formHighlightedItem)(Form* form) = nullptr;
    // The item's ItemCommandListener::commandAction(c, item) when it has a listener.
    void (*itemCommandAction)(Item* item, JavaPtr<Command> c) = nullptr;
    // The item's virtual Item::command(c).
    void (*itemCommand)(Item* item, JavaPtr<Command> c) = nullptr;
};

CoreCanvasScreenHooks& coreCanvasScreenHooks();

} // namespace javax::microedition::lcdui
