/*
 * Reads and edits menus held as int arrays and tracks the current menu, its selected item and the
 * softkey labels. A definition starts with NUM_MENU_DEFINITION_FIELDS header ints, including the
 * item count and a back link, followed by items that each start with a type-size-flags word whose
 * low bits give the item's length in ints. itemIndexes walks those words and is the basis of every
 * lookup. Edits build a new array and store it through the definitions source. menuLoad and
 * menuBack keep the current state and the back link in step.
 */
#include "engine/menu/MenuEngine.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace engine::menu {

namespace {

    using M = MenuEngine;

    int sizeOf(int word) { return word & M::MENU_ITEM_TFS_SIZE_MASK; }

    // Index of the type-size-flags word of each item, in order, up to the definition's item count. The walk stops
    // at an item of size 0 or one that reaches past the end, so every index it gives lies wholly inside.
    std::vector<int> itemIndexes(const JavaPtr<IntArray>& def)
    {
        // For example, with items of sizes 3 and 4, the indexes are NUM_MENU_DEFINITION_FIELDS and
        // three more.
        std::vector<int> out;
        if (!def || def->length < M::NUM_MENU_DEFINITION_FIELDS)
            return out;
        const int* d = def->span();
        int at = M::NUM_MENU_DEFINITION_FIELDS;
        for (int k = 0; k < d[M::MENU_DEFINITION_NUMITEMS] && at < def->length; ++k) {
            int size = sizeOf(d[at]);
            if (size == 0 || size > def->length - at)
                break;
            out.push_back(at);
            at += size;
        }
        return out;
    }

    // Whether the stated item count matches the items that are really there: edits need a sound definition.
    bool wellFormed(const JavaPtr<IntArray>& def, const std::vector<int>& items)
    {
        return def && def->length >= M::NUM_MENU_DEFINITION_FIELDS
            && def->span()[M::MENU_DEFINITION_NUMITEMS] == int(items.size());
    }

    // Field f of the item at index at, or -1 when the item is too short to have it.
    int fieldOf(const JavaPtr<IntArray>& def, int at, int f)
    {
        return f < sizeOf(def->span()[at]) ? def->span()[at + f] : -1;
    }

    bool isSoftkey(int word) { return (word & M::MENU_ITEM_TFS_TYPE_MASK) == M::MENU_ITEMTYPE_SOFTKEY; }

    bool sameLabel(const JavaPtr<String>& a, const JavaPtr<String>& b)
    {
        // Two nulls count as the same label, so clearing a label that is already clear stores
        // nothing.
        if (a == b)
            return true;
        return a && b && a->equals(b);
    }

    JavaPtr<IntArray> ints(std::initializer_list<int> values)
    {
        JavaPtr<IntArray> a = new IntArray(int(values.size()));
        int i = 0;
        for (int v : values)
            a->span()[i++] = v;
        return a;
    }

} // namespace

MenuEngine::MenuEngine(DefinitionsSource definitions, TextLookup getString, platform::SharedRef<String>& backLabel,
    platform::SharedRef<String>& forwardLabel)
    : back_softkey_string(backLabel)
    , fwrd_softkey_string(forwardLabel)
    , m_definitions(std::move(definitions))
    , m_getString(std::move(getString))
{
}

JavaPtr<IntArray> MenuEngine::definition(int menu)
{
    // The definitions come from the callback on each call, so a replaced array is seen at once.
    JavaPtr<Definitions> defs = m_definitions ? m_definitions() : nullptr;
    if (!defs || menu < 0 || menu >= defs->length)
        return nullptr;
    JavaPtr<IntArray> def = defs->span()[menu];
    if (!def || def->length < NUM_MENU_DEFINITION_FIELDS)
        return nullptr;
    return def;
}

void MenuEngine::replaceDefinition(int menu, JavaPtr<IntArray> def)
{
    JavaPtr<Definitions> defs = m_definitions ? m_definitions() : nullptr;
    if (defs && menu >= 0 && menu < defs->length)
        defs->span()[menu] = std::move(def);
}

void MenuEngine::menuLoad(int menu, int mask) { menuLoad(menu, mask, true); }

void MenuEngine::menuLoad(int menu, int mask, bool setLabels)
{
    JavaPtr<IntArray> def = definition(menu);
    if (!def)
        return;
    current_menu = def;
    // The back link packs the menu being left into the high 16 bits and its selected item into the
    // low 16; menu 2, item 5 gives 0x20005. Reloading the same menu leaves the link unchanged.
    if (menu != current_menu_id)
        def->span()[MENU_DEFINITION_PREVIOUS_MENU_ITEM] = (current_menu_id << 16) | current_menu_item;
    current_menu_item = -1;
    current_menu_id = menu;
    int backText = -1, forwardText = -1;
    bool hasBack = false, hasForward = false;
    std::vector<int> items = itemIndexes(def);
    for (int k = 0; k < int(items.size()); ++k) {
        int at = items[size_t(k)];
        int word = def->span()[at];
        // When several softkeys say the same direction, the last one sets the label.
        if (isSoftkey(word)) {
            if (sizeOf(word) <= MENU_SOFTKEY_FWRD)
                continue; // too short to say which key it labels
            if (fieldOf(def, at, MENU_SOFTKEY_FWRD) == MENU_SOFTKEY_FWRD_VALUE_BACK) {
                backText = fieldOf(def, at, MENU_SOFTKEY_TEXTID);
                hasBack = true;
            } else {
                forwardText = fieldOf(def, at, MENU_SOFTKEY_TEXTID);
                hasForward = true;
            }
        } else if (current_menu_item < 0 && (word & mask) != 0) {
            current_menu_item = k;
        }
    }
    if (current_menu_item < 0)
        current_menu_item = 0;
    if (setLabels) {
        // A missing softkey or missing text lookup gives a null label.
        auto text = [&](bool present, int id) { return present && m_getString ? m_getString(id) : nullptr; };
        setSoftkeys(text(hasBack, backText), text(hasForward, forwardText));
    }
}

void MenuEngine::menuBack()
{
    if (!current_menu || current_menu->length < NUM_MENU_DEFINITION_FIELDS)
        return;
    int link = current_menu->span()[MENU_DEFINITION_PREVIOUS_MENU_ITEM];
    // The arithmetic shift gives a negative menu for a negative stored id, which definition
    // rejects.
    int previous = link >> 16;
    int item = link & 0xFFFF;
    JavaPtr<IntArray> def = definition(previous);
    if (!def)
        return;
    // Item 0 is what a load selects in a menu without eligible items, so a link to it is always sound.
    if (item != 0 && item >= int(itemIndexes(def).size()))
        return;
    // menuLoad would overwrite the previous menu's own link with a link to the menu being left;
    // saving and restoring it keeps the earlier back chain.
    int kept = def->span()[MENU_DEFINITION_PREVIOUS_MENU_ITEM];
    menuLoad(previous, 0);
    def->span()[MENU_DEFINITION_PREVIOUS_MENU_ITEM] = kept;
    current_menu_item = item;
}

int MenuEngine::menuItemIndex(int menu, int item)
{
    JavaPtr<IntArray> def = definition(menu);
    // The menu must have at least one int past its header.
    if (!def || def->length <= NUM_MENU_DEFINITION_FIELDS || item < 0)
        return -1;
    std::vector<int> items = itemIndexes(def);
    return item < int(items.size()) ? items[size_t(item)] : -1;
}

int MenuEngine::menuItemIndex(int item)
{
    if (!current_menu || item < 0)
        return -1;
    std::vector<int> items = itemIndexes(current_menu);
    return item < int(items.size()) ? items[size_t(item)] : -1;
}

void MenuEngine::menuAdjustCurrentSelectedItem(int steps, int mask, bool wrap)
{
    std::vector<int> items = itemIndexes(current_menu);
    const int n = int(items.size());
    if (n == 0)
        return;
    // Direction follows the sign of steps; each eligible item passed counts one step, and if the
    // count is not reached, the selection stays unchanged.
    const int dir = steps > 0 ? 1 : -1;
    const int start = current_menu_item;
    int at = start;
    // At most n tests: a selection outside the items can never bring the search back to its start.
    for (int tested = 0; tested < n; ++tested) {
        // Wraps in both directions: stepping back from 0 in a 5-item menu reaches item 4.
        at = (at + dir) % n;
        if (at < 0)
            at += n;
        if ((current_menu->span()[items[size_t(at)]] & mask) != 0) {
            steps -= dir;
            if (steps == 0) {
                current_menu_item = at;
                return;
            }
        }
        // With wrap the search ends on returning to the start; without it, once it has tested the
        // first or last item.
        if (wrap ? at == start : (at == 0 || at == n - 1))
            return;
    }
}

int MenuEngine::menuGetSoftkeyIndex(bool forward)
{
    int wanted = forward ? MENU_SOFTKEY_FWRD_VALUE_FWRD : MENU_SOFTKEY_FWRD_VALUE_BACK;
    for (int at : itemIndexes(current_menu)) {
        // Returns the array index of the item's first word, not its position among items.
        if (isSoftkey(current_menu->span()[at]) && fieldOf(current_menu, at, MENU_SOFTKEY_FWRD) == wanted)
            return at;
    }
    return -1;
}

void MenuEngine::menuInjectItem(int menu, int position, JavaPtr<IntArray> item)
{
    JavaPtr<IntArray> def = definition(menu);
    std::vector<int> items = itemIndexes(def);
    int count = int(items.size());
    // The item's length must fit the size bits.
    if (!wellFormed(def, items) || !item || item->length < 1 || item->length > MENU_ITEM_TFS_SIZE_MASK || position < 0
        || position > count)
        return;
    // The size field is set to the item's length, so an item injected twice keeps a sound size.
    item->span()[MENU_ITEM_TYPE_SIZE_FLAGS]
        = (item->span()[MENU_ITEM_TYPE_SIZE_FLAGS] & ~MENU_ITEM_TFS_SIZE_MASK) | item->length;
    // The new item goes before the item now at that position; at the end it goes after the last
    // item, or right after the header when the menu is empty.
    int at = NUM_MENU_DEFINITION_FIELDS;
    if (position < count)
        at = items[size_t(position)];
    else if (count > 0)
        at = items.back() + sizeOf(def->span()[items.back()]);
    int oldLength = def->length, added = item->length;
    JavaPtr<IntArray> grown = new IntArray(oldLength + added);
    int* g = grown->span();
    const int* d = def->span();
    // The head, the new item and the tail are copied; inserting 4 ints at index 12 into 20 moves
    // old ints 12 to 19 to 16 to 23.
    std::copy(d, d + at, g);
    std::copy(item->span(), item->span() + added, g + at);
    std::copy(d + at, d + oldLength, g + at + added);
    g[MENU_DEFINITION_NUMITEMS] = count + 1;
    replaceDefinition(menu, grown);
}

void MenuEngine::menuRemoveItem(int menu, int position)
{
    JavaPtr<IntArray> def = definition(menu);
    std::vector<int> items = itemIndexes(def);
    int count = int(items.size());
    if (!wellFormed(def, items) || position < 0 || position >= count)
        return;
    int at = items[size_t(position)];
    int size = sizeOf(def->span()[at]);
    int oldLength = def->length;
    // The array shrinks by the item's own size; later items move down by that many ints.
    JavaPtr<IntArray> shrunk = new IntArray(oldLength - size);
    int* s = shrunk->span();
    const int* d = def->span();
    std::copy(d, d + at, s);
    std::copy(d + at + size, d + oldLength, s + at);
    s[MENU_DEFINITION_NUMITEMS] = count - 1;
    replaceDefinition(menu, shrunk);
}

// These builders set only the type bits; menuInjectItem writes the size bits from the array length
// when the item is added.
JavaPtr<IntArray> MenuEngine::menuItemHeader(int textId) { return ints({ MENU_ITEMTYPE_HEADER, textId, -1 }); }

JavaPtr<IntArray> MenuEngine::menuItemText(int textId) { return ints({ MENU_ITEMTYPE_TEXT, textId, -1 }); }

JavaPtr<IntArray> MenuEngine::menuItemButton(int textId, int flags, int action)
{
    return ints({ MENU_ITEMTYPE_BUTTON | flags, textId, -1, action });
}

JavaPtr<IntArray> MenuEngine::menuItemSoftkey(int textId, bool forward, int action)
{
    return ints({ MENU_ITEMTYPE_SOFTKEY, textId, forward ? 1 : 0, action });
}

void MenuEngine::setSoftkeys(JavaPtr<String> back, JavaPtr<String> forward)
{
    back = adjustGraphicalSoftkeyLabel(back, true);
    forward = adjustGraphicalSoftkeyLabel(forward, false);
    // Labels are compared after decoration, and nothing is stored when both match the current
    // values.
    if (sameLabel(back, back_softkey_string.load()) && sameLabel(forward, fwrd_softkey_string.load()))
        return;
    back_softkey_string.store(back);
    fwrd_softkey_string.store(forward);
}

JavaPtr<String> MenuEngine::adjustGraphicalSoftkeyLabel(JavaPtr<String> label, bool back)
{
    JavaPtr<String> decoration = back ? softkey_add_back : softkey_add_fwrd;
    // A null or empty label, or no decoration, is returned as given.
    if (!label || label->length() == 0 || !decoration)
        return label;
    // The back decoration is put before the label and the forward one after it.
    return back ? decoration->concat(label) : label->concat(decoration);
}

} // namespace engine::menu
