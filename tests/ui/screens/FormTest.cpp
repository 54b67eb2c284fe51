// Form: the item list, the highlight that follows append, insert, set, delete and deleteAll, its argument
// checks, and the pinned-form tidy-up.
#include "ScreensTestSupport.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/ImageItem.h"

namespace {

using namespace screenstest;
using java::lang::IllegalStateException;
using java::lang::IndexOutOfBoundsException;
using java::lang::NullPointerException;

// Fixture for the Form item tests; released() drops the fixture's references to both forms and to
// every probe item.
class FormItems : public ScreensFixture {
protected:
    void released() override
    {
        form = nullptr;
        other = nullptr;
        items.clear();
    }
    // Builds a form titled "Title" with n 10x10 ProbeItems, each carrying one ITEM command so the
    // soft-key state can be matched against an item's own command array; items keeps them in
    // append order, so items[i] is form->get(i) until the form is changed.
    void makeForm(int n)
    {
        form = jnew<Form>(jstr("Title"));
        for (int i = 0; i < n; ++i) {
            items.push_back(ProbeItem::make(10, 10));
            items.back()->addCommand(jnew<Command>(jstr("Cmd"), Command::ITEM, 1));
            form->append(items.back());
        }
    }
    // Raw pointer to the form's highlighted item; nullptr means nothing is highlighted.
    Item* highlighted() { return form->m_highlightedItem.get(); }
    // The item command array the form's canvas currently offers on the soft keys, compared by
    // identity with an item's own commands array.
    JavaPtr<JArray<JavaPtr<Command>>> softKeyItemCommands() { return canvasOf(form)->m_formItemCommands; }

    JavaPtr<Form> form;
    JavaPtr<Form> other;
    std::vector<JavaPtr<ProbeItem>> items;
};

TEST_F(FormItems, TitleAndItemsOfTheConstructor)
{
    JavaPtr<JArray<JavaPtr<Item>>> array = new JArray<JavaPtr<Item>>(2);
    array->span()[0] = ProbeItem::make(1, 1);
    array->span()[1] = ProbeItem::make(1, 1);
    form = jnew<Form>(jstr("Quiz"), array);
    EXPECT_EQ(text(form->getTitle()), "Quiz");
    EXPECT_EQ(form->size(), 2);
    EXPECT_EQ(form->get(1), array->span()[1]);
    // The constructor highlights the first item of the array, as append does for the first item of
    // an empty form.
    EXPECT_EQ(form->m_highlightedItem, array->span()[0]);
    EXPECT_TRUE(form->needsRelayout());

    // An item of another form is refused and leaves nothing behind.
    JavaPtr<JArray<JavaPtr<Item>>> taken = new JArray<JavaPtr<Item>>(2);
    taken->span()[0] = ProbeItem::make(1, 1);
    taken->span()[1] = array->span()[0];
    // The second entry already belongs to form, so construction must throw.
    EXPECT_THROW(jnew<Form>(jstr("Other"), taken), IllegalStateException);
    // The first entry was accepted before the refused one was reached, yet it must end up in no
    // form.
    EXPECT_EQ(taken->span()[0]->getContainingForm(), nullptr);
}

TEST_F(FormItems, AppendHighlightsOnlyTheFirstItemAndHandsItsCommandsToTheSoftKeys)
{
    makeForm(1);
    EXPECT_EQ(highlighted(), items[0].get());
    EXPECT_EQ(softKeyItemCommands(), items[0]->commands);
    EXPECT_EQ(canvasOf(form)->m_formItemDefaultCommand, items[0]->defaultCommand);
    // Cleared here so the next check proves that append sets the relayout flag again.
    form->setNeedsRelayout(false);
    // append returns the new item's index, which is the size before the call: 1 here.
    EXPECT_EQ(form->append(ProbeItem::make(1, 1)), 1);
    EXPECT_EQ(highlighted(), items[0].get());
    EXPECT_TRUE(form->needsRelayout());
    // A String is wrapped in a StringItem and an Image in an ImageItem; the indexes go on as 2 and
    // 3.
    EXPECT_EQ(form->append(jstr("text")), 2);
    EXPECT_TRUE(java_instanceof<StringItem>(form->get(2)));
    EXPECT_EQ(form->append(Image::createImage(4, 4)), 3);
    EXPECT_TRUE(java_instanceof<ImageItem>(form->get(3)));
}

TEST_F(FormItems, InsertInTheMiddleNeverTakesTheFocus)
{
    makeForm(2);
    auto first = ProbeItem::make(1, 1);
    // Inserting at 0 shifts items[0] to index 1, but the highlight stays on that same object.
    form->insert(0, first);
    EXPECT_EQ(form->get(0), JavaPtr<Item>(first));
    EXPECT_EQ(highlighted(), items[0].get());
    // An index equal to size() is accepted by insert, so 2 + 1 + 1 gives 4 items.
    form->insert(form->size(), ProbeItem::make(1, 1));
    EXPECT_EQ(form->size(), 4);

    other = jnew<Form>(nullptr);
    auto lone = ProbeItem::make(1, 1);
    other->append(ProbeItem::make(1, 1));
    // Appending then deleting leaves other empty again, so the next append highlights its item as
    // the first of an empty form.
    other->deleteJ(0);
    other->append(ProbeItem::make(1, 1));
    // Inserting before the highlighted item does not move the highlight onto the inserted one.
    other->insert(0, lone);
    EXPECT_NE(other->m_highlightedItem, JavaPtr<Item>(lone));
}

TEST_F(FormItems, SetGivesTheFocusToTheNewItem)
{
    makeForm(3);
    auto fresh = ProbeItem::make(1, 1);
    // Replacing index 0 detaches the old item, sends it exactly one traverseOut, and highlights
    // the replacement.
    form->set(0, fresh);
    EXPECT_EQ(items[0]->getContainingForm(), nullptr);
    EXPECT_EQ(items[0]->count("traverseOut"), 1);
    EXPECT_EQ(highlighted(), fresh.get());
    EXPECT_EQ(form->size(), 3);
    // fresh now belongs to this form, so putting it at another index is refused.
    EXPECT_THROW(form->set(1, fresh), IllegalStateException);
}

TEST_F(FormItems, DeletingTheHighlightedItemPassesTheFocusOn)
{
    makeForm(3);
    // Highlights index 1 directly, bypassing key traversal.
    form->m_highlightItem(1, 0);
    // Deleting the highlighted middle item hands the highlight to the next one, items[2], which
    // now sits at index 1.
    form->deleteJ(1);
    EXPECT_EQ(highlighted(), items[2].get());
    EXPECT_EQ(items[1]->getContainingForm(), nullptr);
    // items[2] was the last item; the highlight falls back to the one before it, items[0].
    form->deleteJ(1);
    EXPECT_EQ(highlighted(), items[0].get()) << "the last item went: the one before it";
    // items[2] left the form at the last delete, so it may be appended again.
    form->append(items[2]);
    form->deleteJ(1);
    EXPECT_EQ(highlighted(), items[0].get()) << "a non-highlighted item went";
    // With the only item gone, no item is highlighted and the soft keys carry no item commands.
    form->deleteJ(0);
    EXPECT_EQ(highlighted(), nullptr);
    EXPECT_EQ(softKeyItemCommands(), nullptr);
}

TEST_F(FormItems, DeleteAllUnhighlightsFirst)
{
    makeForm(3);
    // keepsTraversal keeps the probe in traversal, so the canvas records it as its traversing
    // item, as the ASSERT below checks.
    items[0]->keepsTraversal = true;
    form->m_highlightItem(0, 0);
    ASSERT_EQ(canvasOf(form)->m_traversingItem, JavaPtr<Item>(items[0]));
    form->deleteAll();
    EXPECT_EQ(form->size(), 0);
    EXPECT_EQ(highlighted(), nullptr);
    EXPECT_EQ(softKeyItemCommands(), nullptr) << "the deleted item's commands left the soft keys";
    // At least one traverseOut is required, not an exact count.
    EXPECT_GE(items[0]->count("traverseOut"), 1);
    EXPECT_EQ(canvasOf(form)->m_traversingItem, nullptr);
    for (auto& item : items)
        EXPECT_EQ(item->getContainingForm(), nullptr);
}

TEST_F(FormItems, ArgumentChecksComeBeforeAnyChange)
{
    makeForm(2);
    other = jnew<Form>(nullptr);
    other->append(ProbeItem::make(1, 1));
    // One row per bad call; thrown picks the branch of the switch below because EXPECT_THROW takes
    // the exception type as a macro argument, not as a value.
    struct Case {
        const char* what;
        std::function<void()> call;
        enum { OOB, NPE, ISE } thrown;
    };
    // The index is checked before the item: insert(-1, null) and insert(3, null) give
    // IndexOutOfBounds, not NullPointer. insert accepts an index up to size (2), while set,
    // deleteJ and get need one below it, so set(2, x) is out of bounds. Putting back an item of
    // this form or of another form is an IllegalStateException.
    std::vector<Case> cases = {
        { "insert(-1, null)", [&] { form->insert(-1, nullptr); }, Case::OOB },
        { "insert(size+1, null)", [&] { form->insert(3, nullptr); }, Case::OOB },
        { "insert(0, null)", [&] { form->insert(0, nullptr); }, Case::NPE },
        { "insert of another form's item", [&] { form->insert(0, other->get(0)); }, Case::ISE },
        { "append(null item)", [&] { form->append(JavaPtr<Item>()); }, Case::NPE },
        { "append(null text)", [&] { form->append(JavaPtr<String>()); }, Case::NPE },
        { "append(null image)", [&] { form->append(JavaPtr<Image>()); }, Case::NPE },
        { "append of another form's item", [&] { form->append(other->get(0)); }, Case::ISE },
        { "set(2, x)", [&] { form->set(2, ProbeItem::make(1, 1)); }, Case::OOB },
        { "set(0, null)", [&] { form->set(0, nullptr); }, Case::NPE },
        { "set of its own item", [&] { form->set(0, items[1]); }, Case::ISE },
        { "deleteJ(2)", [&] { form->deleteJ(2); }, Case::OOB },
        { "deleteJ(-1)", [&] { form->deleteJ(-1); }, Case::OOB },
        { "get(2)", [&] { form->get(2); }, Case::OOB },
    };
    for (const Case& c : cases) {
        switch (c.thrown) {
        case Case::OOB:
            EXPECT_THROW(c.call(), IndexOutOfBoundsException) << c.what;
            break;
        case Case::NPE:
            EXPECT_THROW(c.call(), NullPointerException) << c.what;
            break;
        case Case::ISE:
            EXPECT_THROW(c.call(), IllegalStateException) << c.what;
            break;
        }
        // Checked after every case, so a call that throws but has already changed the form is
        // pinned to that case.
        EXPECT_EQ(form->size(), 2) << c.what;
        EXPECT_EQ(highlighted(), items[0].get()) << c.what;
    }
}

TEST_F(FormItems, TheSameItemTwiceIsAcceptedAndFoundAtItsFirstPlace)
{
    makeForm(2);
    // Appending an item that is already in this same form is accepted, unlike set with one of its
    // own items.
    form->append(items[1]);
    EXPECT_EQ(form->size(), 3);
    // The index lookup returns the first place, 1, not the later 2.
    EXPECT_EQ(form->m_indexForItem(items[1]), 1);
}

TEST_F(FormItems, ANeverHighlightingFormHighlightsNothing)
{
    makeForm(1);
    // Turning this on clears the existing highlight; the append, set and setCurrentItem below must
    // not bring one back.
    form->setNeverHighlightItems(true);
    EXPECT_EQ(highlighted(), nullptr);
    form->append(ProbeItem::make(1, 1));
    form->set(0, ProbeItem::make(1, 1));
    display->setCurrentItem(form->get(1));
    EXPECT_EQ(highlighted(), nullptr);
}

TEST_F(FormItems, SetCurrentItemShowsTheFormAndHighlightsTheItem)
{
    makeForm(3);
    // setCurrentItem makes the item's form the current displayable and highlights that item; an
    // item in no form throws IllegalStateException.
    display->setCurrentItem(items[2]);
    EXPECT_EQ(Display::myDisplayable.load(), JavaPtr<Displayable>(form));
    EXPECT_EQ(highlighted(), items[2].get());
    EXPECT_THROW(display->setCurrentItem(ProbeItem::make(1, 1)), IllegalStateException);
}

TEST_F(FormItems, ScreenIsShownOnlyWhileCurrentAndNotInterrupted)
{
    makeForm(1);
    EXPECT_FALSE(form->isShown());
    show(form);
    EXPECT_TRUE(form->isShown());
    // isShown needs the form to be current and isInterrupted to be 0; setting the flag hides it
    // without changing the current screen.
    Displayable::isInterrupted.store(1);
    EXPECT_FALSE(form->isShown());
    Displayable::isInterrupted.store(0);
    EXPECT_TRUE(form->isShown());
}

// Probe that sets *flag when it is destroyed, so the test can see its form has really been freed;
// flag must point at a live bool before the item goes.
struct Destroyed : ProbeItem {
    TOLV_CLASS(Destroyed, "screenstest.DestroyedProbe", ProbeItem)
    bool* flag = nullptr;
    ~Destroyed() override { *flag = true; }
};

// The pruning keeps exactly the forms that something outside still uses.
class FormTidyUp : public ScreensFixture {
protected:
    // Number of pinned forms; a null array counts as 0.
    static int pinned() { return Form::m_pinnedForms ? Form::m_pinnedForms->length : 0; }
    // Linear search of the pinned array by address only.
    static bool isPinned(Form* f)
    {
        for (int i = 0; i < pinned(); ++i) {
            if (Form::m_pinnedForms->span()[i].get() == f)
                return true;
        }
        return false;
    }
};

TEST_F(FormTidyUp, KeepsFormsInUseAndReleasesTheRest)
{
    // The only outside reference to this form is f, which dies at the end of the block.
    bool unusedGone = false;
    Form* unused;
    {
        JavaPtr<Form> f = jnew<Form>(jstr("unused"));
        JavaPtr<Destroyed> item = jnew<Destroyed>();
        item->flag = &unusedGone;
        item->keepsTraversal = true;
        f->append(item);
        unused = f.get();
    }
    // The highlighted, traversing item holds three references of the form's own: still unused.
    JavaPtr<Form> held = jnew<Form>(jstr("held"));
    JavaPtr<Item> heldItem;
    Form* itemHeld;
    {
        // This form's own pointer dies with the block, but heldItem, its second item, stays
        // referenced outside.
        JavaPtr<Form> f = jnew<Form>(jstr("item held"));
        heldItem = ProbeItem::make(1, 1);
        f->append(ProbeItem::make(1, 1));
        f->append(heldItem);
        itemHeld = f.get();
    }
    Form* current;
    {
        JavaPtr<Form> f = jnew<Form>(jstr("current"));
        f->append(ProbeItem::make(1, 1));
        // The current form is kept by the display after its local pointer dies.
        display->setCurrent(JavaPtr<Displayable>(f));
        current = f.get();
    }
    // The change of screen tidied up already.
    EXPECT_TRUE(unusedGone);
    // unused is only compared by address here, never dereferenced.
    EXPECT_FALSE(isPinned(unused));
    // After tidyUp exactly the three forms still in use are pinned.
    Form::tidyUp();
    EXPECT_TRUE(isPinned(held.get()));
    EXPECT_TRUE(isPinned(itemHeld));
    EXPECT_TRUE(isPinned(current));
    EXPECT_EQ(pinned(), 3);

    // Dropping the outside item and the held form leaves the current form as the only one in use.
    heldItem = nullptr;
    held = nullptr;
    Form::tidyUp();
    EXPECT_EQ(pinned(), 1);
    EXPECT_TRUE(isPinned(current));

    // Display::tidyUp leaves no form pinned, not even the current one, and the array goes back to
    // null rather than empty.
    Display::tidyUp();
    EXPECT_EQ(Form::m_pinnedForms, nullptr) << "never an empty array";
}

} // namespace
