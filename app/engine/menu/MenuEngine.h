#pragma once
// Menus stored as int tables of the resource map: loading with back links, selection over eligible items,
// item editing, item builders and the two soft-key labels. Every menu index, item position and back link is
// checked against the definitions; a bad one leaves the state as it was.
#include "JArray.h"
#include "java/lang/String.h"
#include "platform/SharedRef.h"
#include <functional>

namespace engine::menu {

using String = java::lang::String;
using IntArray = JArray<int>;
using Definitions = JArray<JavaPtr<IntArray>>;

class MenuEngine {
public:
    static constexpr int MENU_DEFINITION_NUMITEMS = 0;
    static constexpr int MENU_DEFINITION_PREVIOUS_MENU_ITEM = 1;
    static constexpr int MENU_DEFINITION_TYPE = 2;
    static constexpr int NUM_MENU_DEFINITION_FIELDS = 3;

    static constexpr int MENU_ITEM_TYPE_SIZE_FLAGS = 0;
    static constexpr int MENU_ITEM_TFS_TYPE_MASK = int(0xFF000000u);
    static constexpr int MENU_ITEM_TFS_FLAGS_MASK = 0x00FFFF00;
    static constexpr int MENU_ITEM_TFS_SIZE_MASK = 0xFF;

    static constexpr int MENU_ITEMTYPE_SOFTKEY = 0;
    static constexpr int MENU_ITEMTYPE_HEADER = 0x01000000;
    static constexpr int MENU_ITEMTYPE_TEXT = 0x02000000;
    static constexpr int MENU_ITEMTYPE_BUTTON = 0x03000000;

    static constexpr int MENU_SOFTKEY_TEXTID = 1;
    static constexpr int MENU_SOFTKEY_FWRD = 2;
    static constexpr int MENU_SOFTKEY_ACTION = 3;
    static constexpr int NUM_MENU_SOFTKEY_FIELDS = 4;
    static constexpr int MENU_SOFTKEY_FWRD_VALUE_BACK = 0;
    static constexpr int MENU_SOFTKEY_FWRD_VALUE_FWRD = 1;
    static constexpr int MENU_HEADER_TEXTID = 1;
    static constexpr int MENU_HEADER_SPLITCACHEID = 2;
    static constexpr int NUM_MENU_HEADER_FIELDS = 3;
    static constexpr int MENU_TEXT_TEXTID = 1;
    static constexpr int MENU_TEXT_SPLITCACHEID = 2;
    static constexpr int NUM_MENU_TEXT_FIELDS = 3;
    static constexpr int MENU_BUTTON_TEXTID = 1;
    static constexpr int MENU_BUTTON_SPLITCACHEID = 2;
    static constexpr int MENU_BUTTON_ACTION = 3;
    static constexpr int NUM_MENU_BUTTON_FIELDS = 4;

    // The canvas's menu_definitions field, read afresh at every use because the resource map replaces it.
    using DefinitionsSource = std::function<JavaPtr<Definitions>()>;
    // The canvas's getString(textId).
    using TextLookup = std::function<JavaPtr<String>(int textId)>;

    // The two labels are the canvas's own: the input latching reads them on the event thread.
    MenuEngine(DefinitionsSource definitions, TextLookup getString, platform::SharedRef<String>& backLabel,
        platform::SharedRef<String>& forwardLabel);

    // Engine state (instance fields of the canvas).
    JavaPtr<IntArray> current_menu;
    int current_menu_id = 0;
    int current_menu_item = 0;

    // Soft-key labels (null for none) and the decorations added to every non-empty label.
    platform::SharedRef<String>& back_softkey_string;
    platform::SharedRef<String>& fwrd_softkey_string;
    JavaPtr<String> softkey_add_back;
    JavaPtr<String> softkey_add_fwrd;

    void menuLoad(int menu, int mask, bool setLabels);
    void menuLoad(int menu, int mask);
    void menuBack();
    int menuItemIndex(int menu, int item);
    int menuItemIndex(int item);
    void menuAdjustCurrentSelectedItem(int steps, int mask, bool wrap);
    int menuGetSoftkeyIndex(bool forward);
    void menuInjectItem(int menu, int position, JavaPtr<IntArray> item);
    void menuRemoveItem(int menu, int position);

    static JavaPtr<IntArray> menuItemHeader(int textId);
    static JavaPtr<IntArray> menuItemText(int textId);
    static JavaPtr<IntArray> menuItemButton(int textId, int flags, int action);
    static JavaPtr<IntArray> menuItemSoftkey(int textId, bool forward, int action);

    void setSoftkeys(JavaPtr<String> back, JavaPtr<String> forward);
    JavaPtr<String> adjustGraphicalSoftkeyLabel(JavaPtr<String> label, bool back);

private:
    // The definition of a menu when the index names one of at least the header's size, else null.
    JavaPtr<IntArray> definition(int menu);
    void replaceDefinition(int menu, JavaPtr<IntArray> def);

    DefinitionsSource m_definitions;
    TextLookup m_getString;
};

} // namespace engine::menu
