/*
 * Adapts the high-level screen classes to the display's hook tables. Small free functions take the
 * LCDUI lock where they read or change screen state, then forward to Screen, Form, Item, Ticker,
 * Alert or List. registerScreensShellHooks installs these functions together with the static init
 * and destroy pairs of AlertType, Alert and List.
 */
#include "ScreensShellHooks.h"
#include "javax/microedition/lcdui/Alert.h"
#include "javax/microedition/lcdui/AlertType.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/DisplayLcduiHooks.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvasScreenHooks.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/ItemCommandListener.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/List.h"
#include "javax/microedition/lcdui/Screen.h"
#include "javax/microedition/lcdui/TextField.h"
#include "javax/microedition/lcdui/Ticker.h"
#include "platform/ShellHooks.h"

using namespace javax::microedition::lcdui;

namespace {

// The display's tick holds the LCDUI lock already; taken again so a direct call is as safe.
void tickScreen(Displayable* displayable, long long ms)
{
    LcduiGuard ui(lcduiLock());
    // The hook receives any displayable; one that is not a Screen gets no tick.
    auto* screen = static_cast<Screen*>(displayable->castAsTypeID(Screen::TOLVclassTypeID));
    if (!screen)
        return;
    // Layout is brought up to date before the tick. The flag is cleared only after relayout
    // returns, so an exception leaves it set for the next tick.
    if (screen->needsRelayout()) {
        screen->relayout();
        screen->setNeedsRelayout(false);
    }
    screen->tick(ms);
}

JavaPtr<Form> itemContainingForm(Item* item) { return item->getContainingForm(); }

void formHighlightItem(Form* form, Item* item)
{
    LcduiGuard ui(lcduiLock());
    // An item that is not in the form gives a negative index, and then nothing is highlighted.
    int index = form->m_indexForItem(JavaPtr<Item>(item));
    if (index >= 0)
        form->m_highlightItem(index, 0);
}

void tickTicker(Ticker* ticker, long long ms) { ticker->tick(ms); }

JavaPtr<java::lang::String> tickerDrawableString(Ticker* ticker) { return ticker->getDrawableString(); }
long long tickerTotalTickedTimeMS(Ticker* ticker) { return ticker->getTotalTickedTimeMS(); }

JavaPtr<Item> formHighlightedItem(Form* form)
{
    LcduiGuard ui(lcduiLock());
    return form->m_highlightedItem;
}

void itemCommandAction(Item* item, JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    // The listener is copied into a counted local while the lock is held; when none is set, the
    // command goes nowhere.
    if (JavaPtr<ItemCommandListener> listener = item->itemCommandListener)
        listener->commandAction(c, JavaPtr<Item>(item));
}

void itemCommand(Item* item, JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    item->command(c);
}

bool alertHasNext(Alert* alert)
{
    LcduiGuard ui(lcduiLock());
    // True once a displayable to show after the alert has been set.
    return bool(alert->m_nextDisplayable);
}

void setAlertNext(Alert* alert, JavaPtr<Displayable> next)
{
    LcduiGuard ui(lcduiLock());
    alert->m_nextDisplayable = next;
}

void alertShowNotify(Alert* alert) { alert->showNotify(); }

void listSelectFocusedImplicit(List* list) { list->selectHighlightedIfImplicit(); }

} // namespace

void registerScreensShellHooks()
{
    // Pairs each class's static init with its destroy; Alert's init creates the shared Dismiss
    // command.
    platform::registerStatics(
        platform::StaticsOf::AlertType, AlertType::AlertType_staticInit, AlertType::AlertType_staticDestroy);
    platform::registerStatics(platform::StaticsOf::Alert, Alert::Alert_staticInit, Alert::Alert_staticDestroy);
    platform::registerStatics(platform::StaticsOf::List, List::List_staticInit, List::List_staticDestroy);
    // Every slot is assigned outright, so a second call installs the same functions again.
    auto& screens = lcduiScreenHooks();
    screens.tickScreen = tickScreen;
    screens.formTidyUp = Form::tidyUp;
    screens.itemContainingForm = itemContainingForm;
    screens.formHighlightItem = formHighlightItem;
    screens.tickTicker = tickTicker;
    screens.alertHasNext = alertHasNext;
    screens.setAlertNext = setAlertNext;
    screens.alertShowNotify = alertShowNotify;
    auto& core = coreCanvasScreenHooks();
    core.tickerDrawableString = tickerDrawableString;
    core.tickerTotalTickedTimeMS = tickerTotalTickedTimeMS;
    core.formHighlightedItem = formHighlightedItem;
    core.itemCommandAction = itemCommandAction;
    core.itemCommand = itemCommand;
    core.listSelectFocusedImplicit = listSelectFocusedImplicit;
    platform::shellHooks().display.characterTyped = TextField::characterTyped;
}
