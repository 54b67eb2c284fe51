// The menu engine: loading with back links, selection, item editing, soft-key labels, and bad indexes.
#include "engine/menu/MenuEngine.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::menu::Definitions;
using engine::menu::IntArray;
using engine::menu::MenuEngine;
using M = MenuEngine;

// The low byte of a type word is the item's size in ints: 3 for headers and text, 4 for buttons
// and softkeys. menuItemIndex steps by these sizes (3, 6, 10 in ItemIndexes).
constexpr int HEADER = M::MENU_ITEMTYPE_HEADER | 3;
constexpr int TEXT = M::MENU_ITEMTYPE_TEXT | 3;
constexpr int BUTTON = M::MENU_ITEMTYPE_BUTTON | 4;
constexpr int SOFTKEY = M::MENU_ITEMTYPE_SOFTKEY | 4;

JavaPtr<IntArray> ints(const std::vector<int>& v)
{
    // The values are copied into a fresh IntArray, so later changes to v never reach the engine.
    JavaPtr<IntArray> a = new IntArray(int(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
        a->span()[i] = v[i];
    return a;
}

std::vector<int> vec(const JavaPtr<IntArray>& a)
{
    // A null array reads as empty.
    return a ? std::vector<int>(a->span(), a->span() + a->length) : std::vector<int> {};
}

// A menu of the given items: count, back link 0, type 0.
std::vector<int> menuOf(std::initializer_list<std::vector<int>> items)
{
    std::vector<int> out { int(items.size()), 0, 0 };
    for (const auto& i : items)
        out.insert(out.end(), i.begin(), i.end());
    return out;
}

std::vector<int> buttons(int n)
{
    // The same three-int header, then n buttons whose text ids start at 100 and whose last field
    // is the button's own position.
    std::vector<int> out { n, 0, 0 };
    for (int i = 0; i < n; ++i)
        out.insert(out.end(), { BUTTON, 100 + i, -1, i });
    return out;
}

struct Fixture {
    // Eight menu slots, null until set(). Slots left null count as menus without a definition.
    JavaPtr<Definitions> defs = new Definitions(8);
    platform::SharedRef<java::lang::String> back, forward;
    // The engine reaches the table through the first lambda and maps a text id to "text<id>"
    // through the second. Softkey labels are written into back and forward.
    MenuEngine engine { [this] { return defs; },
        [](int id) {
            return JavaPtr<java::lang::String>(new java::lang::String(("text" + std::to_string(id)).c_str()));
        },
        back, forward };

    // Replaces the whole definition array of one menu slot.
    void set(int menu, const std::vector<int>& def) { defs->span()[menu] = ints(def); }
    // A back link holds the menu id in the high 16 bits and the item in the low 16. For example,
    // 0x20003 is menu 2, item 3.
    int link(int menu) { return defs->span()[menu]->span()[M::MENU_DEFINITION_PREVIOUS_MENU_ITEM]; }
};

// A null string prints as <null>, so a missing label shows in the failure output.
std::string text(const JavaPtr<java::lang::String>& s) { return s ? s->val() : "<null>"; }

TEST(MenuEngine, LoadRecordsBackLinkAndBackReturns)
{
    Fixture f;
    for (int m = 0; m < 8; ++m)
        f.set(m, buttons(5));
    f.engine.menuLoad(2, -1);
    f.engine.current_menu_item = 3;
    int menu2Link = f.link(2);
    f.engine.menuLoad(5, -1);
    // Leaving menu 2 with item 3 selected records 0x20003 in menu 5.
    EXPECT_EQ(f.link(5), 0x20003);
    EXPECT_EQ(f.engine.current_menu_id, 5);
    f.engine.current_menu_item = 1;
    // Going back restores menu 2 at item 3 without writing a link into menu 2; such a link would
    // send a later back from menu 2 to menu 5.
    f.engine.menuBack();
    EXPECT_EQ(f.engine.current_menu_id, 2);
    EXPECT_EQ(f.engine.current_menu_item, 3);
    EXPECT_EQ(f.engine.current_menu.get(), f.defs->span()[2].get());
    EXPECT_EQ(f.link(2), menu2Link); // not a link back to menu 5
    EXPECT_EQ(f.link(5), 0x20003);
}

TEST(MenuEngine, ReloadingTheCurrentMenuKeepsItsBackLink)
{
    Fixture f;
    f.set(1, buttons(3));
    f.set(4, buttons(3));
    f.engine.menuLoad(1, -1);
    f.engine.current_menu_item = 2;
    f.engine.menuLoad(4, -1);
    f.engine.current_menu_item = 1;
    f.engine.menuLoad(4, -1);
    // Loading menu 4 from itself keeps 0x10002 (menu 1, item 2) instead of recording 0x40001,
    // which would make back return to menu 4.
    EXPECT_EQ(f.link(4), 0x10002);
}

TEST(MenuEngine, BadBackLinksChangeNothing)
{
    struct Case {
        const char* name;
        int link;
    } cases[] = {
        { "menu beyond the table", 0x00090000 },
        { "negative menu", int(0xFFFF0000u) },
        { "menu without a definition", 0x00060000 },
        { "item beyond the menu", 0x00010007 },
    };
    for (const Case& c : cases) {
        Fixture f;
        f.set(1, buttons(2));
        f.set(3, buttons(2));
        f.engine.menuLoad(3, -1);
        f.engine.current_menu_item = 1;
        // The link is written straight into the loaded menu. Back must refuse it and leave menu 3
        // at item 1.
        f.engine.current_menu->span()[M::MENU_DEFINITION_PREVIOUS_MENU_ITEM] = c.link;
        f.engine.menuBack();
        EXPECT_EQ(f.engine.current_menu_id, 3) << c.name;
        EXPECT_EQ(f.engine.current_menu_item, 1) << c.name;
    }
    // Item 0 of a menu without items is what a load selects there, so it is a sound link.
    Fixture f;
    f.set(1, menuOf({}));
    f.set(3, buttons(2));
    f.engine.menuLoad(1, -1);
    f.engine.menuLoad(3, -1);
    f.engine.menuBack();
    EXPECT_EQ(f.engine.current_menu_id, 1);
    EXPECT_EQ(f.engine.current_menu_item, 0);
}

TEST(MenuEngine, MaskSelectsFirstEligibleItem)
{
    Fixture f;
    f.set(0, menuOf({ { SOFTKEY, 1, 0, 0 }, { HEADER, 7, -1 }, { BUTTON, 8, -1, 1 }, { BUTTON, 9, -1, 2 } }));
    f.engine.menuLoad(0, M::MENU_ITEMTYPE_BUTTON);
    EXPECT_EQ(f.engine.current_menu_item, 1); // the header's type bits overlap the mask
    f.engine.menuLoad(0, M::MENU_ITEMTYPE_TEXT);
    // With the TEXT mask, the softkey and the header are skipped and the first button, item 2, is
    // chosen.
    EXPECT_EQ(f.engine.current_menu_item, 2);
    f.engine.menuLoad(0, 0x40000000);
    EXPECT_EQ(f.engine.current_menu_item, 0); // nothing eligible
}

TEST(MenuEngine, SoftkeyItemsSetLabels)
{
    Fixture f;
    f.set(0, menuOf({ { SOFTKEY, 11, 0, 0 }, { BUTTON, 8, -1, 1 }, { SOFTKEY, 12, 1, 5 }, { SOFTKEY, 13, 1, 6 } }));
    f.set(1, buttons(1));
    f.engine.menuLoad(0, -1);
    // Item 0 has flag 0 and sets the back label. Items 2 and 3 both have flag 1 and set the
    // forward label.
    EXPECT_EQ(text(f.engine.back_softkey_string.load()), "text11");
    EXPECT_EQ(text(f.engine.fwrd_softkey_string.load()), "text13"); // the later forward key wins
    // Softkey indexes are int offsets into the definition. Item 0 is at 3, and + 4 + 4 reaches
    // item 2 at 11, the first forward softkey, though the label came from item 3.
    EXPECT_EQ(f.engine.menuGetSoftkeyIndex(false), 3);
    EXPECT_EQ(f.engine.menuGetSoftkeyIndex(true), 3 + 4 + 4);
    // A false third argument leaves the labels as they were. The default clears both, and with no
    // forward softkey the index becomes -1.
    f.engine.menuLoad(1, -1, false);
    EXPECT_EQ(text(f.engine.back_softkey_string.load()), "text11");
    f.engine.menuLoad(1, -1);
    EXPECT_TRUE(f.back.isNull());
    EXPECT_TRUE(f.forward.isNull());
    EXPECT_EQ(f.engine.menuGetSoftkeyIndex(true), -1);
}

TEST(MenuEngine, EqualLabelsKeepTheirObjects)
{
    Fixture f;
    f.engine.setSoftkeys(jstr("Back"), jstr("OK"));
    java::lang::String* back = f.engine.back_softkey_string.load().get();
    f.engine.setSoftkeys(jstr("Back"), jstr("OK"));
    // Setting equal text again keeps the same String object.
    EXPECT_EQ(f.engine.back_softkey_string.load().get(), back);
    f.engine.setSoftkeys(jstr("Back"), nullptr);
    EXPECT_NE(f.engine.back_softkey_string.load().get(), back);
    EXPECT_TRUE(f.forward.isNull());
    // These decorations are a prefix on the back label and a suffix on the forward one. An empty
    // graphical label stays empty despite them.
    f.engine.softkey_add_back = jstr("< ");
    f.engine.softkey_add_fwrd = jstr(" >");
    f.engine.setSoftkeys(jstr("Back"), jstr("Go"));
    EXPECT_EQ(text(f.engine.back_softkey_string.load()), "< Back");
    EXPECT_EQ(text(f.engine.fwrd_softkey_string.load()), "Go >");
    EXPECT_EQ(text(f.engine.adjustGraphicalSoftkeyLabel(jstr(""), true)), "");
}

TEST(MenuEngine, MovingTheSelection)
{
    struct Case {
        const char* name;
        std::vector<int> eligible; // per item: type word
        int from, steps, mask;
        bool wrap;
        int expected;
    } cases[] = {
        { "last to first without wrap", { BUTTON, BUTTON, BUTTON, BUTTON, BUTTON }, 4, 1, BUTTON, false, 0 },
        { "stops after testing the last item", { BUTTON, BUTTON, BUTTON, HEADER, HEADER }, 2, 1, M::MENU_ITEMTYPE_TEXT,
            false, 2 },
        { "skips ineligible items", { BUTTON, HEADER, HEADER, BUTTON, BUTTON }, 0, 1, M::MENU_ITEMTYPE_TEXT, false, 3 },
        { "upwards", { BUTTON, HEADER, BUTTON, BUTTON, BUTTON }, 3, -1, M::MENU_ITEMTYPE_TEXT, false, 2 },
        { "two steps", { BUTTON, BUTTON, BUTTON, BUTTON, BUTTON }, 0, 2, BUTTON, false, 2 },
        { "wraps upwards", { BUTTON, BUTTON, BUTTON }, 0, -1, BUTTON, true, 2 },
        { "too many steps leaves it", { BUTTON, HEADER, HEADER }, 0, 2, M::MENU_ITEMTYPE_TEXT, true, 0 },
        { "selection outside the items", { BUTTON, BUTTON }, 40, 5, BUTTON, true, 40 },
    };
    for (const Case& c : cases) {
        Fixture f;
        std::vector<int> def { int(c.eligible.size()), 0, 0 };
        for (int word : c.eligible)
            def.insert(def.end(), { (word & ~0xFF) | 4, 1, -1, 0 });
        f.set(0, def);
        f.engine.menuLoad(0, -1);
        // The selection is set directly, replacing what the load chose.
        f.engine.current_menu_item = c.from;
        f.engine.menuAdjustCurrentSelectedItem(c.steps, c.mask, c.wrap);
        // A selection outside the items, like 40, stays where it is.
        EXPECT_EQ(f.engine.current_menu_item, c.expected) << c.name;
    }
}

TEST(MenuEngine, ItemIndexes)
{
    Fixture f;
    f.set(0, menuOf({ { HEADER, 1, -1 }, { BUTTON, 2, -1, 0 }, { TEXT, 3, -1 } }));
    f.set(1, { 0, 0, 0 });
    // Offsets follow the item sizes: 3 for the first item, + 3 after the header and + 4 after the
    // button.
    EXPECT_EQ(f.engine.menuItemIndex(0, 0), 3);
    EXPECT_EQ(f.engine.menuItemIndex(0, 1), 6);
    EXPECT_EQ(f.engine.menuItemIndex(0, 2), 10);
    EXPECT_EQ(f.engine.menuItemIndex(0, 3), -1);
    EXPECT_EQ(f.engine.menuItemIndex(0, -1), -1);
    // Menu 1 has no items, so even item 0 gives -1.
    EXPECT_EQ(f.engine.menuItemIndex(1, 0), -1);
    EXPECT_EQ(f.engine.menuItemIndex(7, 0), -1); // no definition
    EXPECT_EQ(f.engine.menuItemIndex(8, 0), -1); // beyond the table
    EXPECT_EQ(f.engine.menuItemIndex(0), -1); // nothing loaded
    f.engine.menuLoad(0, -1);
    // With one argument, the loaded menu is used.
    EXPECT_EQ(f.engine.menuItemIndex(2), 10);
}

TEST(MenuEngine, InjectAndRemoveItems)
{
    Fixture f;
    f.set(0, menuOf({ { HEADER, 1, -1 }, { BUTTON, 2, -1, 0 } }));
    f.engine.menuLoad(0, -1);
    JavaPtr<IntArray> loaded = f.engine.current_menu;
    // Position 2 equals the item count, so the softkey is appended and the count becomes 3. The
    // true becomes the flag 1.
    f.engine.menuInjectItem(0, 2, M::menuItemSoftkey(9, true, 4));
    EXPECT_EQ(
        vec(f.defs->span()[0]), (std::vector<int> { 3, 0, 0, HEADER, 1, -1, BUTTON, 2, -1, 0, SOFTKEY, 9, 1, 4 }));
    EXPECT_EQ(f.engine.current_menu.get(), loaded.get()); // takes effect at the next load
    f.engine.menuInjectItem(0, 0, M::menuItemText(5));
    EXPECT_EQ(vec(f.defs->span()[0]),
        (std::vector<int> { 4, 0, 0, TEXT, 5, -1, HEADER, 1, -1, BUTTON, 2, -1, 0, SOFTKEY, 9, 1, 4 }));
    // Removing item 2, the button, closes the gap and lowers the count to 3.
    f.engine.menuRemoveItem(0, 2);
    EXPECT_EQ(vec(f.defs->span()[0]), (std::vector<int> { 3, 0, 0, TEXT, 5, -1, HEADER, 1, -1, SOFTKEY, 9, 1, 4 }));
    EXPECT_EQ(vec(M::menuItemHeader(3)), (std::vector<int> { M::MENU_ITEMTYPE_HEADER, 3, -1 }));
    EXPECT_EQ(vec(M::menuItemButton(3, 0x100, 7)), (std::vector<int> { M::MENU_ITEMTYPE_BUTTON | 0x100, 3, -1, 7 }));
}

TEST(MenuEngine, BadEditsAndLoadsChangeNothing)
{
    Fixture f;
    std::vector<int> sound = menuOf({ { HEADER, 1, -1 }, { BUTTON, 2, -1, 0 } });
    f.set(0, sound);
    f.set(1, { 3, 0, 0, HEADER, 1, -1 }); // says 3 items, holds 1
    f.set(2, { 2, 0, 0, 0x01000000, 1, -1, BUTTON, 2, -1, 0 }); // first item of size 0
    f.set(3, { 1, 0 }); // shorter than a header
    // Position 3 is past the append point of a two-item menu.
    f.engine.menuInjectItem(0, 3, M::menuItemText(1));
    f.engine.menuInjectItem(0, -1, M::menuItemText(1));
    f.engine.menuInjectItem(0, 0, nullptr);
    f.engine.menuInjectItem(0, 0, new IntArray(300));
    f.engine.menuInjectItem(9, 0, M::menuItemText(1));
    f.engine.menuInjectItem(1, 1, M::menuItemText(1));
    f.engine.menuRemoveItem(0, 2);
    f.engine.menuRemoveItem(0, -1);
    f.engine.menuRemoveItem(1, 0);
    f.engine.menuRemoveItem(2, 0);
    // None of the bad edits may change menu 0 or the damaged menu 1.
    EXPECT_EQ(vec(f.defs->span()[0]), sound);
    EXPECT_EQ(vec(f.defs->span()[1]), (std::vector<int> { 3, 0, 0, HEADER, 1, -1 }));

    f.engine.menuLoad(0, -1);
    f.engine.current_menu_item = 1;
    // The bad ids are negative (-1), too short (3), undefined (5) or past the 8-slot table (8,
    // 1000). The loaded menu and its selection remain.
    for (int bad : { -1, 3, 5, 8, 1000 }) {
        f.engine.menuLoad(bad, -1);
        EXPECT_EQ(f.engine.current_menu_id, 0) << bad;
        EXPECT_EQ(f.engine.current_menu_item, 1) << bad;
    }
    // A damaged menu loads with the items that are really there.
    f.engine.menuLoad(2, -1);
    EXPECT_EQ(f.engine.current_menu_item, 0);
    // Stepping in menu 2, whose first item has size 0, leaves item 0 selected.
    f.engine.menuAdjustCurrentSelectedItem(1, -1, true);
    EXPECT_EQ(f.engine.current_menu_item, 0);
    // Menu 1 claims 3 items but holds 1, so it loads at item 0 and item 1 has no index.
    f.engine.menuLoad(1, BUTTON);
    EXPECT_EQ(f.engine.current_menu_item, 0);
    EXPECT_EQ(f.engine.menuItemIndex(1, 1), -1);
}

TEST(MenuEngine, NothingLoadedIsHarmless)
{
    Fixture f;
    // Before any load, back and moving do nothing, and the index lookup returns -1.
    f.engine.menuBack();
    f.engine.menuAdjustCurrentSelectedItem(1, -1, true);
    EXPECT_EQ(f.engine.menuGetSoftkeyIndex(true), -1);
    EXPECT_EQ(f.engine.current_menu, nullptr);
    // With a table supplier that returns null and no text lookup, loading must leave current_menu
    // null.
    MenuEngine noTables { [] { return JavaPtr<Definitions>(); }, nullptr, f.back, f.forward };
    noTables.menuLoad(0, -1);
    EXPECT_EQ(noTables.current_menu, nullptr);
}

} // namespace
