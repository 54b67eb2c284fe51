// The canvas's menu and soft-key operations: the menu engine does the work on the canvas's soft-key labels.
#include "HookCanvas.h"

using engine::menu::MenuEngine;
using java::lang::String;

// The soft-key and menu operations work on the menus member, so they share its state; arguments
// and results pass through unchanged.
void HookCanvas::setSoftkeys(JavaPtr<String> back, JavaPtr<String> forward) { menus.setSoftkeys(back, forward); }

JavaPtr<String> HookCanvas::adjustGraphicalSoftkeyLabel(JavaPtr<String> label, bool back)
{
    return menus.adjustGraphicalSoftkeyLabel(label, back);
}

void HookCanvas::menuLoad(int menu, int mask, bool setLabels) { menus.menuLoad(menu, mask, setLabels); }

// Leaves setLabels out, so the menu engine's own two-argument menuLoad decides what happens to the
// labels.
void HookCanvas::menuLoad(int menu, int mask) { menus.menuLoad(menu, mask); }

void HookCanvas::menuBack() { menus.menuBack(); }

int HookCanvas::menuItemIndex(int menu, int item) { return menus.menuItemIndex(menu, item); }

int HookCanvas::menuItemIndex(int item) { return menus.menuItemIndex(item); }

void HookCanvas::menuAdjustCurrentSelectedItem(int steps, int mask, bool wrap)
{
    menus.menuAdjustCurrentSelectedItem(steps, mask, wrap);
}

int HookCanvas::menuGetSoftkeyIndex(bool forward) { return menus.menuGetSoftkeyIndex(forward); }

void HookCanvas::menuInjectItem(int menu, int position, JavaPtr<JArray<int>> item)
{
    menus.menuInjectItem(menu, position, item);
}

// menuInjectItem and menuRemoveItem both address an item by menu and position, passed to the
// engine as given.
void HookCanvas::menuRemoveItem(int menu, int position) { menus.menuRemoveItem(menu, position); }

// The item builders are MenuEngine statics that use no menus state; they return int arrays of the
// same type menuInjectItem takes.
JavaPtr<JArray<int>> HookCanvas::menuItemHeader(int textId) { return MenuEngine::menuItemHeader(textId); }

JavaPtr<JArray<int>> HookCanvas::menuItemText(int textId) { return MenuEngine::menuItemText(textId); }

JavaPtr<JArray<int>> HookCanvas::menuItemButton(int textId, int flags, int action)
{
    return MenuEngine::menuItemButton(textId, flags, action);
}

JavaPtr<JArray<int>> HookCanvas::menuItemSoftkey(int textId, bool forward, int action)
{
    return MenuEngine::menuItemSoftkey(textId, forward, action);
}
