// The choice group's model: selection rules per type, editing the element lists, argument checks.
#include "ChoiceTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Image.h"

namespace {

using namespace screenstest;
using java::lang::IllegalArgumentException;
using java::lang::IllegalStateException;
using java::lang::IndexOutOfBoundsException;
using java::lang::NullPointerException;

// The forms vector keeps forms alive while groups are placed in them, and released() empties it.
class ChoiceGroupModel : public ChoicesFixture {
protected:
    void released() override { forms.clear(); }
    // IMPLICIT is made as a List makes its group.
    static JavaPtr<ChoiceGroup> group(int type, std::initializer_list<const char*> texts)
    {
        // The four-argument constructor refuses IMPLICIT (see ConstructorChecks), so this builds
        // the group the way a List does: no label, plus the extra true argument.
        if (type == Choice::IMPLICIT)
            return JavaPtr<ChoiceGroup>(new ChoiceGroup(nullptr, type, strings(texts), nullptr, true));
        return jnew<ChoiceGroup>(jstr("Pick"), type, strings(texts), nullptr);
    }
    std::vector<JavaPtr<Form>> forms;
};

// A selection() string holds the selected index, a colon, then one digit per element, with 1 for a
// set flag. For example, "1:010" means element 1 is selected out of three.
struct SelectionCase {
    int type;
    // After construction with a, b, c; setSelectedIndex(1, true); setSelectedIndex(1, false);
    // setSelectedFlags(101); setSelectedFlags(000).
    const char* expected[5];
};

TEST_F(ChoiceGroupModel, SelectionRulesPerType)
{
    // EXCLUSIVE and POPUP start with element 0 selected. Deselecting does nothing, flags 101
    // select element 0, and all-false flags keep element 0. MULTIPLE never reports an index.
    // IMPLICIT starts with nothing selected and all-false flags clear it again.
    const SelectionCase cases[] = {
        { Choice::EXCLUSIVE, { "0:100", "1:010", "1:010", "0:100", "0:100" } },
        { Choice::MULTIPLE, { "-1:000", "-1:010", "-1:000", "-1:101", "-1:000" } },
        { Choice::POPUP, { "0:100", "1:010", "1:010", "0:100", "0:100" } },
        { Choice::IMPLICIT, { "-1:000", "1:010", "1:010", "0:100", "-1:000" } },
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.type);
        JavaPtr<ChoiceGroup> g = group(c.type, { "a", "b", "c" });
        EXPECT_EQ(selection(*g), c.expected[0]);
        g->setSelectedIndex(1, true);
        EXPECT_EQ(selection(*g), c.expected[1]);
        g->setSelectedIndex(1, false);
        EXPECT_EQ(selection(*g), c.expected[2]);
        g->setSelectedFlags(flags({ true, false, true }));
        EXPECT_EQ(selection(*g), c.expected[3]);
        // Four flags for three elements: only the fourth is set, so as far as the elements go, the
        // flags are all false.
        g->setSelectedFlags(flags({ false, false, false, true }));
        EXPECT_EQ(selection(*g), c.expected[4]) << "entries past the elements are ignored";
    }
}

// An empty EXCLUSIVE group has nothing selected until its first append selects element 0. append
// answers the new element's index.
TEST_F(ChoiceGroupModel, AnEmptyExclusiveGroupSelectsItsFirstAppendedElement)
{
    JavaPtr<ChoiceGroup> g = jnew<ChoiceGroup>(jstr("Empty"), Choice::EXCLUSIVE);
    EXPECT_EQ(g->getSelectedIndex(), -1);
    EXPECT_EQ(g->append(jstr("one"), nullptr), 0);
    EXPECT_EQ(selection(*g), "0:1");
    EXPECT_EQ(g->append(jstr("two"), nullptr), 1) << "append answers the old size";
    // insert refuses an index equal to the size, so only append adds at the end, even in an empty
    // group.
    EXPECT_THROW(g->insert(g->size(), jstr("end"), nullptr), IndexOutOfBoundsException);
    JavaPtr<ChoiceGroup> none = jnew<ChoiceGroup>(jstr("Empty"), Choice::POPUP);
    EXPECT_THROW(none->insert(0, jstr("x"), nullptr), IndexOutOfBoundsException);
}

// Starting from count elements with selected chosen, deleting deleted must leave the state written
// in after.
struct DeleteCase {
    int type;
    int count;
    int selected;
    int deleted;
    const char* after;
};

TEST_F(ChoiceGroupModel, DeletingTheSelectedElementKeepsIndexAndFlagsTogether)
{
    // Deleting the selected element selects the one before it (for example, 2 goes to 1), or the
    // new element 0 when there is none before it. Deleting an earlier element moves the selection
    // down (for example, 3 goes to 2). Deleting the last remaining element leaves "-1:".
    const DeleteCase cases[] = {
        { Choice::EXCLUSIVE, 5, 2, 2, "1:0100" },
        { Choice::EXCLUSIVE, 5, 0, 0, "0:1000" },
        { Choice::EXCLUSIVE, 1, 0, 0, "-1:" },
        { Choice::EXCLUSIVE, 5, 3, 1, "2:0010" },
        { Choice::POPUP, 3, 1, 1, "0:10" },
        // An implicit group treats the element before the deleted one as selected, flag and all.
        { Choice::IMPLICIT, 5, 2, 2, "1:0100" },
        { Choice::IMPLICIT, 5, 0, 0, "-1:0000" },
        { Choice::IMPLICIT, 5, 4, 0, "3:0001" },
    };
    for (const DeleteCase& c : cases) {
        // The trace names the group type and the deleted index, so a failing case can be found.
        SCOPED_TRACE(std::to_string(c.type) + " delete " + std::to_string(c.deleted));
        JavaPtr<ChoiceGroup> g = group(c.type, {});
        for (int i = 0; i < c.count; ++i)
            g->append(jstr("e") + i, nullptr);
        g->setSelectedIndex(c.selected, true);
        g->deleteJ(c.deleted);
        EXPECT_EQ(selection(*g), c.after);
        JavaPtr<JArray<bool>> out = new JArray<bool>(g->size());
        // getSelectedFlags answers the number of set flags. It must be 1 exactly when an index is
        // selected, which shows that the index and the flags still agree after the deletion.
        EXPECT_EQ(g->getSelectedFlags(out), g->getSelectedIndex() >= 0 ? 1 : 0);
    }
}

// An insert before the selected element moves the selection with it, from 1 to 2. An insert after
// it leaves the selection alone. deleteAll empties both the index and the flags.
TEST_F(ChoiceGroupModel, InsertMovesTheSelectionWithItsElement)
{
    JavaPtr<ChoiceGroup> g = group(Choice::EXCLUSIVE, { "a", "b", "c" });
    g->setSelectedIndex(1, true);
    g->insert(0, jstr("new"), nullptr);
    EXPECT_EQ(selection(*g), "2:0010");
    EXPECT_EQ(text(g->getString(0)), "new");
    g->insert(3, jstr("later"), nullptr);
    EXPECT_EQ(selection(*g), "2:00100");
    g->deleteAll();
    EXPECT_EQ(selection(*g), "-1:");
}

// Reading into an array longer than the group fills the extra entries with false and answers the
// count of selected elements: 2 here.
TEST_F(ChoiceGroupModel, ReadingFlagsClearsExtraEntries)
{
    JavaPtr<ChoiceGroup> g = group(Choice::MULTIPLE, { "a", "b", "c" });
    g->setSelectedIndex(0, true);
    g->setSelectedIndex(2, true);
    JavaPtr<JArray<bool>> out = flags({ false, true, false, true, true });
    EXPECT_EQ(g->getSelectedFlags(out), 2);
    EXPECT_EQ(
        (std::vector<bool>(out->span(), out->span() + 5)), (std::vector<bool> { true, false, true, false, false }));
    EXPECT_THROW(g->getSelectedFlags(flags({ true, true })), NullPointerException);
    EXPECT_THROW(g->getSelectedFlags(nullptr), NullPointerException);
    EXPECT_THROW(g->setSelectedFlags(flags({ true })), NullPointerException);
}

TEST_F(ChoiceGroupModel, ConstructorChecks)
{
    // make uses the public four-argument constructor, the one that refuses IMPLICIT.
    auto make = [](int type, JavaPtr<JArray<JavaPtr<String>>> texts, JavaPtr<JArray<JavaPtr<Image>>> images) {
        return jnew<ChoiceGroup>(jstr("L"), type, texts, images);
    };
    EXPECT_THROW(make(Choice::IMPLICIT, strings({ "a" }), nullptr), IllegalArgumentException);
    // Both 0 and 5 are refused as group types.
    EXPECT_THROW(make(0, strings({ "a" }), nullptr), IllegalArgumentException);
    EXPECT_THROW(make(5, strings({ "a" }), nullptr), IllegalArgumentException);
    EXPECT_THROW(make(Choice::MULTIPLE, nullptr, nullptr), NullPointerException);
    JavaPtr<JArray<JavaPtr<String>>> withNull = strings({ "a", "b" });
    withNull->span()[1] = nullptr;
    EXPECT_THROW(make(Choice::MULTIPLE, withNull, nullptr), NullPointerException);
    EXPECT_THROW(make(Choice::MULTIPLE, strings({ "a", "b" }), new JArray<JavaPtr<Image>>(1)), NullPointerException);
    // An image array of the right length is accepted even when all its entries are null.
    EXPECT_NO_THROW(make(Choice::POPUP, strings({ "a", "b" }), new JArray<JavaPtr<Image>>(2)));
}

// The group keeps its own copies of the arrays. Nulling the caller's first text and appending to
// the group leave each side unchanged, and painting the group in a form still finds "a".
TEST_F(ChoiceGroupModel, TheGroupKeepsCopiesOfTheCallersArrays)
{
    JavaPtr<JArray<JavaPtr<String>>> texts = strings({ "a", "b" });
    JavaPtr<ChoiceGroup> g = jnew<ChoiceGroup>(jstr("Own"), Choice::EXCLUSIVE, texts, nullptr);
    texts->span()[0] = nullptr;
    g->append(jstr("c"), nullptr);
    EXPECT_EQ(texts->length, 2) << "the caller's array does not grow";
    EXPECT_EQ(text(g->getString(0)), "a");
    forms.push_back(inForm(g));
    displaytest::Surface s(240, 320);
    canvasOf(forms.back())->paint(s.g);
}

// Every element operation rejects -1, and it rejects 2, the size of this two-element group. Null
// texts are refused too, and none of these failures changes the selection.
TEST_F(ChoiceGroupModel, ElementOperationsCheckTheirIndex)
{
    JavaPtr<ChoiceGroup> g = group(Choice::EXCLUSIVE, { "a", "b" });
    for (int bad : { -1, 2 }) {
        EXPECT_THROW(g->getString(bad), IndexOutOfBoundsException);
        EXPECT_THROW(g->getImage(bad), IndexOutOfBoundsException);
        EXPECT_THROW(g->getFont(bad), IndexOutOfBoundsException);
        EXPECT_THROW(g->isSelected(bad), IndexOutOfBoundsException);
        EXPECT_THROW(g->setSelectedIndex(bad, true), IndexOutOfBoundsException);
        EXPECT_THROW(g->setFont(bad, nullptr), IndexOutOfBoundsException);
        EXPECT_THROW(g->set(bad, jstr("x"), nullptr), IndexOutOfBoundsException);
        EXPECT_THROW(g->deleteJ(bad), IndexOutOfBoundsException);
    }
    EXPECT_THROW(g->append(nullptr, nullptr), NullPointerException);
    EXPECT_THROW(g->set(0, nullptr, nullptr), NullPointerException);
    EXPECT_EQ(selection(*g), "0:10");
}

// set replaces the text and the image but keeps element 1's font and its selection. A null font
// falls back to the group's default font.
TEST_F(ChoiceGroupModel, FontsFitPolicyAndSetKeepTheElementsState)
{
    JavaPtr<ChoiceGroup> g = group(Choice::EXCLUSIVE, { "a", "b" });
    JavaPtr<Font> bold = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_BOLD, Font::SIZE_SMALL);
    g->setFont(1, bold);
    g->setSelectedIndex(1, true);
    g->set(1, jstr("B"), Image::createImage(4, 4));
    EXPECT_EQ(g->getFont(1), bold);
    EXPECT_TRUE(g->isSelected(1));
    EXPECT_EQ(text(g->getString(1)), "B");
    EXPECT_TRUE(g->getImage(1));
    g->setFont(1, nullptr);
    EXPECT_EQ(g->getFont(1), g->defaultFont);
    g->setFitPolicy(1);
    EXPECT_EQ(g->getFitPolicy(), Choice::TEXT_WRAP_DEFAULT);
}

// m_setSelectedIndex with a true third argument is a user selection. A group in no form refuses
// it, while a List's group accepts it with no one to tell.
TEST_F(ChoiceGroupModel, OnlyUserSelectionsNotifyAndOnlyInAForm)
{
    JavaPtr<ChoiceGroup> loose = group(Choice::EXCLUSIVE, { "a", "b" });
    EXPECT_THROW(loose->m_setSelectedIndex(1, true, true), IllegalStateException);
    JavaPtr<ChoiceGroup> listGroup = group(Choice::IMPLICIT, { "a", "b" });
    EXPECT_NO_THROW(listGroup->m_setSelectedIndex(1, true, true)) << "a list's group reports to nobody";

    JavaPtr<ChoiceGroup> g = group(Choice::EXCLUSIVE, { "a", "b", "c" });
    forms.push_back(inForm(g));
    JavaPtr<StateRecorder> recorder = jnew<StateRecorder>();
    forms.back()->setItemStateListener(recorder);
    // In a form, only a user selection that actually changes the selection reaches the item state
    // listener. The application's own calls, a repeat of the current selection, and a false third
    // argument report nothing.
    g->setSelectedIndex(2, true);
    EXPECT_EQ(recorder->changes, 0) << "the application's own changes are not reported";
    g->m_setSelectedIndex(2, true, true);
    EXPECT_EQ(recorder->changes, 0) << "nothing changed";
    g->m_setSelectedIndex(1, true, true);
    EXPECT_EQ(recorder->changes, 1);
    g->m_setSelectedIndex(0, true, false);
    EXPECT_EQ(recorder->changes, 1);
    EXPECT_EQ(selection(*g), "0:100");
}

// When each group gets its first element, only the form's highlighted item (the first group)
// highlights element 0. A group in no form highlights element 0 on its own.
TEST_F(ChoiceGroupModel, OnlyTheHighlightedGroupOfAFormHighlightsAnElement)
{
    JavaPtr<ChoiceGroup> first = group(Choice::EXCLUSIVE, {});
    JavaPtr<ChoiceGroup> second = group(Choice::EXCLUSIVE, {});
    JavaPtr<Form> f = jnew<Form>(jstr("Two"));
    forms.push_back(f);
    f->append(first);
    f->append(second);
    show(f);
    first->append(jstr("a"), nullptr);
    second->append(jstr("b"), nullptr);
    EXPECT_EQ(first->highlightedIndex, 0) << "the form's highlighted item";
    EXPECT_EQ(second->highlightedIndex, -1);
    JavaPtr<ChoiceGroup> loose = group(Choice::MULTIPLE, { "x" });
    EXPECT_EQ(loose->highlightedIndex, 0) << "a group in no form";
}

} // namespace
