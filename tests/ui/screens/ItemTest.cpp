// Item: sizes in content terms, the content box, pointer routing into it, commands, game actions, and an item
// in no form.
#include "ScreensTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/CustomItem.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/ItemCommandListener.h"
#include "javax/microedition/lcdui/ItemStateListener.h"

namespace {

using namespace screenstest;

// Records each item passed to itemStateChanged, in call order, by raw pointer.
struct StateListener : java::lang::Object, ItemStateListener {
    TOLV_CLASS(StateListener, "screenstest.StateListener", java::lang::Object, ItemStateListener)
    std::vector<Item*> changed;
    void itemStateChanged(JavaPtr<Item> item) override { changed.push_back(item.get()); }
};

// Fixture for the Item size, routing and command tests; released() drops the form.
class ItemSizes : public ScreensFixture {
protected:
    void released() override { form = nullptr; }
    JavaPtr<Form> form;
};

TEST_F(ItemSizes, AnItemWithoutContentIsSixBySix)
{
    auto item = ProbeItem::make(0, 0);
    // An item with no content still measures 6 by 6, so 6 pixels go around the content box on each
    // axis.
    EXPECT_EQ(item->getMinimumWidth(), 6);
    EXPECT_EQ(item->getMinimumHeight(), 6);
    EXPECT_EQ(item->getPreferredWidth(), 6);
    EXPECT_EQ(item->getPreferredHeight(), 6);
    item->setLabel(jstr("L"));
    EXPECT_EQ(item->getMinimumHeight(), 6 + labelHeight());
    // An empty label adds no height at all.
    item->setLabel(jstr(""));
    EXPECT_EQ(item->labelHeight(), 0);
}

TEST_F(ItemSizes, PreferredSizeClampsToAMinimumThatHoldsTheMargins)
{
    auto item = ProbeItem::make(0, 0);
    // A width of 1 is raised to the 6-pixel minimum and stored in content terms; -1 leaves the
    // height unlocked.
    item->setPreferredSize(1, -1);
    EXPECT_EQ(item->preferredWidth, 6);
    EXPECT_TRUE(item->widthLocked);
    EXPECT_FALSE(item->heightLocked);
    // The 6 stored pixels plus the 6 around the content give 12.
    EXPECT_EQ(item->getPreferredWidth(), 12);

    // Values below -1 are refused before any field changes.
    EXPECT_THROW(item->setPreferredSize(-2, 5), java::lang::IllegalArgumentException);
    EXPECT_EQ(item->preferredWidth, 6);
    EXPECT_EQ(item->preferredHeight, -1);

    // -1 unlocks the width again, so the preferred width falls back to the content-based 6.
    item->setPreferredSize(-1, -1);
    EXPECT_FALSE(item->widthLocked);
    EXPECT_EQ(item->getPreferredWidth(), 6);
}

TEST_F(ItemSizes, PointerRoutingReachesTheContentBoxBoundsIncluded)
{
    auto first = ProbeItem::make(20, 10);
    auto item = ProbeItem::make(30, 12, Item::LAYOUT_DEFAULT, "Label");
    form = jnew<Form>(nullptr);
    form->append(first);
    form->append(item);
    layOut(form);
    ASSERT_EQ(form->m_highlightedItem, JavaPtr<Item>(first));

    // The bottom-right corner exactly at contentX + contentWidth, contentY + contentHeight still
    // reaches the handler, in content coordinates 30,12, and the press moves the highlight.
    item->pointerPressedInternal(item->contentX + item->contentWidth, item->contentY + item->contentHeight);
    EXPECT_EQ(item->log.back(), "pressed 30,12");
    EXPECT_EQ(form->m_highlightedItem, JavaPtr<Item>(item));

    form->m_highlightItem(0, 0);
    // One pixel past the content: no handler, but the press still highlights; a press on the label too.
    item->pointerPressedInternal(item->contentX + item->contentWidth + 1, item->contentY);
    EXPECT_EQ(item->count("pressed 31,0"), 0);
    EXPECT_EQ(form->m_highlightedItem, JavaPtr<Item>(item));
    // The release reaches the handler in content coordinates too, so the content origin arrives as
    // 0,0.
    item->pointerReleasedInternal(item->contentX, item->contentY);
    EXPECT_EQ(item->log.back(), "released 0,0");
}

TEST_F(ItemSizes, CommandsFillEmptySlotsAndTheFirstBecomesTheDefault)
{
    auto item = ProbeItem::make(0, 0);
    auto a = jnew<Command>(jstr("A"), Command::ITEM, 1);
    auto b = jnew<Command>(jstr("B"), Command::ITEM, 1);
    auto c = jnew<Command>(jstr("C"), Command::ITEM, 1);
    item->addCommand(a);
    // Adding the same command again is ignored.
    item->addCommand(a);
    EXPECT_EQ(item->commands->length, 1);
    item->addCommand(b);
    EXPECT_EQ(item->defaultCommand, a);
    // Removing the default command clears the default and leaves a null slot; the array does not
    // shrink.
    item->removeCommand(a);
    EXPECT_EQ(item->defaultCommand, nullptr);
    EXPECT_EQ(item->commands->length, 2);
    EXPECT_EQ(item->commands->span()[0], nullptr);
    // The empty slot is filled without growing the array; the first command added now is the default.
    item->addCommand(c);
    EXPECT_EQ(item->commands->length, 2);
    EXPECT_EQ(item->commands->span()[0], c);
    EXPECT_EQ(item->defaultCommand, c);

    auto d = jnew<Command>(jstr("D"), Command::ITEM, 1);
    // A default command not yet in the list is added to it, growing the array to 3.
    item->setDefaultCommand(d);
    EXPECT_EQ(item->defaultCommand, d);
    EXPECT_EQ(item->commands->length, 3);
    // Clearing the default keeps d among the commands.
    item->setDefaultCommand(nullptr);
    EXPECT_EQ(item->defaultCommand, nullptr);
    EXPECT_EQ(item->commands->length, 3);
    EXPECT_THROW(item->addCommand(nullptr), java::lang::NullPointerException);
}

TEST_F(ItemSizes, GameActionsIncludeTheKeypad)
{
    auto item = ProbeItem::make(0, 0);
    struct Case {
        int key, action;
    };
    // The keypad codes 53, 50, 52, 54 and 56 map to FIRE, UP, LEFT, RIGHT and DOWN, 49 maps to
    // none, and -5 and -1 map to FIRE and UP.
    for (Case c :
        { Case { 53, Canvas::FIRE }, Case { 50, Canvas::UP }, Case { 52, Canvas::LEFT }, Case { 54, Canvas::RIGHT },
            Case { 56, Canvas::DOWN }, Case { 49, 0 }, Case { -5, Canvas::FIRE }, Case { -1, Canvas::UP } })
        EXPECT_EQ(item->getGameAction(c.key), c.action) << c.key;
}

TEST_F(ItemSizes, AnItemInNoFormDoesNothingButRefusesStateChanges)
{
    auto item = ProbeItem::make(10, 10);
    // With no form the usable width is 0 and there is no canvas, and the repaint, invalidate and
    // requestHighlight calls below must return without throwing.
    EXPECT_EQ(item->usableFormWidth(), 0);
    EXPECT_EQ(item->getFormCanvas(), nullptr);
    EXPECT_EQ(item->getContainingForm(), nullptr);
    item->repaint();
    item->invalidate();
    item->requestHighlight();
    // Only a state change needs a form; without one it throws IllegalStateException.
    EXPECT_THROW(item->notifyStateChanged(), java::lang::IllegalStateException);
}

TEST_F(ItemSizes, StateChangesReachTheFormsListener)
{
    auto listener = jnew<StateListener>();
    auto item = ProbeItem::make(10, 10);
    form = jnew<Form>(nullptr);
    form->append(item);
    form->setItemStateListener(listener);
    item->notifyStateChanged();
    ASSERT_EQ(listener->changed.size(), 1u);
    EXPECT_EQ(listener->changed[0], item.get());
    // The listener is removed again before the fixture releases the form.
    form->setItemStateListener(nullptr);
}

} // namespace

namespace {

using namespace screenstest;

// Custom item with fixed content sizes: minimum 40x20 and preferred 50x30, whatever size is passed
// in.
class Sized : public CustomItem {
public:
    TOLV_CLASS(Sized, "screenstest.SizedCustom", CustomItem)
    int getMinContentWidth() override { return 40; }
    int getMinContentHeight() override { return 20; }
    int getPrefContentWidth(int) override { return 50; }
    int getPrefContentHeight(int) override { return 30; }
};

class ItemKinds : public ScreensFixture {
protected:
    void released() override { form = nullptr; }
    JavaPtr<Form> form;
};

TEST_F(ItemKinds, ImageItemWithoutAnImageIsEmptyAndDoesNotGrow)
{
    // Without an image the item stays 6 by 6 despite the expand flags; layoutInternal drops those
    // flags while getLayout returns the layout as it was set.
    auto empty = jnew<ImageItem>(nullptr, nullptr, Item::LAYOUT_EXPAND | Item::LAYOUT_VEXPAND | 1, nullptr);
    EXPECT_EQ(empty->getPreferredWidth(), 6);
    EXPECT_EQ(empty->getPreferredHeight(), 6);
    EXPECT_EQ(empty->layoutInternal(), 1);
    EXPECT_EQ(empty->getLayout(), Item::LAYOUT_EXPAND | Item::LAYOUT_VEXPAND | 1);
    EXPECT_EQ(empty->getAppearanceMode(), Item::PLAIN);
    auto withMode = jnew<ImageItem>(nullptr, Image::createImage(5, 7), 0, jstr("alt"), 7);
    EXPECT_EQ(withMode->getAppearanceMode(), 7);
    // A 5x7 image plus the 6 pixels around the content gives a minimum width of 11 and a preferred
    // height of 13.
    EXPECT_EQ(withMode->getMinimumWidth(), 11);
    EXPECT_EQ(withMode->getPreferredHeight(), 13);
    EXPECT_EQ(text(withMode->getAltText()), "alt");
}

TEST_F(ItemKinds, CustomItemMinimumLeavesOutLabelAndMargins)
{
    auto item = jnew<Sized>(jstr("Label"));
    // The minimum is the bare content size, while the preferred size adds the 6 pixels and the
    // label: 50 + 6 = 56 and 30 + 6 = 36.
    EXPECT_EQ(item->getMinimumWidth(), 40);
    EXPECT_EQ(item->getMinimumHeight(), 20);
    EXPECT_EQ(item->getPreferredWidth(), 56);
    EXPECT_EQ(item->getPreferredHeight(), 36 + labelHeight());
    EXPECT_EQ(item->getInteractionModes(), 0xFF);

    form = jnew<Form>(nullptr);
    form->append(item);
    layOut(form);
    // The repaint flag is cleared first so the check below proves that repaint sets it; the
    // relayout flag is cleared the same way before invalidate.
    canvasOf(form)->m_needsRepaint = false;
    item->repaint(10, 10, 5, 5);
    EXPECT_TRUE(canvasOf(form)->needsRepaint());
    form->setNeedsRelayout(false);
    item->invalidate();
    EXPECT_TRUE(form->needsRelayout());
}

} // namespace
