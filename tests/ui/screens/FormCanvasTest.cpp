// The form canvas: highlight moves by keys, keys and touches reaching items and overlays, and painting.
#include "GraphicsTestSupport.h"
#include "ScreensTestSupport.h"
#include "javax/microedition/lcdui/CustomItem.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/ItemCommandListener.h"
#include "javax/microedition/lcdui/TouchScreenAreaListener.h"
#include "platform/BuildConstants.h"

namespace {

using namespace screenstest;
using displaytest::Surface;

// An application-drawn item that fills its content red and scribbles outside it.
class RedBox : public CustomItem {
public:
    // The second fillRect reaches 5 pixels past the content on every side; the paint test expects
    // none of it outside the content.
    TOLV_CLASS(RedBox, "screenstest.RedBox", CustomItem)
    int getMinContentWidth() override { return 20; }
    int getMinContentHeight() override { return 10; }
    int getPrefContentWidth(int) override { return 20; }
    int getPrefContentHeight(int) override { return 10; }
    void paint(JavaPtr<Graphics> g, int w, int h) override
    {
        g->setColor(0xFF0000);
        g->fillRect(0, 0, w, h);
        g->fillRect(-5, -5, w + 10, h + 10);
    }
};

// Records the label of each item command that reaches it.
struct ItemCommands : java::lang::Object, ItemCommandListener {
    TOLV_CLASS(ItemCommands, "screenstest.ItemCommands", java::lang::Object, ItemCommandListener)
    std::vector<std::string> fired;
    void commandAction(JavaPtr<Command> c, JavaPtr<Item>) override { fired.push_back(text(c->getLabel())); }
};

class FormCanvasInput : public ScreensFixture {
protected:
    // Drops the form and probes so the fixture's tear-down can release them.
    void released() override
    {
        form = nullptr;
        items.clear();
    }
    // The probe is kept in items so its log and layout stay readable after show().
    JavaPtr<ProbeItem> add(int w, int h, int layout = Item::LAYOUT_DEFAULT)
    {
        items.push_back(ProbeItem::make(w, h, layout));
        form->append(items.back());
        return items.back();
    }
    Item* highlighted() { return form->m_highlightedItem.get(); }
    // Adding the negated offset to the form-logical y gives the row's screen y below any title.
    int screenY(Item* item) { return item->y - canvasOf(form)->m_screenToLogicalOffsetY(); }

    JavaPtr<Form> form;
    std::vector<JavaPtr<ProbeItem>> items;
};

TEST_F(FormCanvasInput, DownReleaseMovesToTheNearestCentreInTheNextRow)
{
    // a and b fill row 0; c starts row 1 with d and e.
    form = jnew<Form>(nullptr);
    auto a = add(20, 10);
    auto b = add(120, 10);
    auto c = add(20, 10, Item::LAYOUT_NEWLINE_BEFORE);
    auto d = add(20, 10);
    auto e = add(20, 10);
    show(form);
    ASSERT_EQ(b->row, 0);
    ASSERT_EQ(e->row, 1);
    pressAndRelease(form, CanvasKeyCodes::KEY_RIGHT);
    ASSERT_EQ(highlighted(), b.get());
    // b is 120 wide, so its centre column lies right of e's right edge.
    int column = canvasOf(form)->m_traversalX;
    EXPECT_EQ(column, b->x + b->width / 2);
    ASSERT_GT(column, e->x + e->width) << "no item of the next row spans the column";

    // Movement happens on the release of the key that was pressed; a press alone, or the release
    // of another key, changes nothing.
    canvasOf(form)->keyPressed(CanvasKeyCodes::KEY_DOWN);
    EXPECT_EQ(highlighted(), b.get()) << "a press moves nothing";
    canvasOf(form)->keyReleased(CanvasKeyCodes::KEY_UP);
    EXPECT_EQ(highlighted(), b.get()) << "a release of another key is ignored";
    canvasOf(form)->keyPressed(CanvasKeyCodes::KEY_DOWN);
    canvasOf(form)->keyReleased(CanvasKeyCodes::KEY_DOWN);
    // No item in row 1 spans the column, so DOWN picks e, the one whose centre is nearest.
    EXPECT_EQ(highlighted(), e.get());
    EXPECT_EQ(canvasOf(form)->m_traversalX, column) << "vertical moves keep the column";

    pressAndRelease(form, CanvasKeyCodes::KEY_DOWN);
    EXPECT_EQ(highlighted(), e.get()) << "the last row has nothing below";
    pressAndRelease(form, CanvasKeyCodes::KEY_RIGHT);
    EXPECT_EQ(highlighted(), e.get()) << "RIGHT at the last item";
    pressAndRelease(form, CanvasKeyCodes::KEY_UP);
    EXPECT_EQ(highlighted(), b.get());
    pressAndRelease(form, CanvasKeyCodes::KEY_LEFT);
    pressAndRelease(form, CanvasKeyCodes::KEY_LEFT);
    EXPECT_EQ(highlighted(), a.get()) << "LEFT at the first item";
    (void)c;
    (void)d;
}

TEST_F(FormCanvasInput, AnItemThatKeepsTheTraversalKeepsTheHighlight)
{
    form = jnew<Form>(nullptr);
    auto a = add(20, 10);
    auto b = add(20, 10);
    show(form);
    // While the probe keeps the traversal, RIGHT stays on it and the canvas holds it as the
    // traversing item; once it lets go, RIGHT moves on and it gets traverseOut.
    a->keepsTraversal = true;
    pressAndRelease(form, CanvasKeyCodes::KEY_RIGHT);
    EXPECT_EQ(highlighted(), a.get());
    EXPECT_EQ(canvasOf(form)->m_traversingItem, JavaPtr<Item>(a));
    a->keepsTraversal = false;
    pressAndRelease(form, CanvasKeyCodes::KEY_RIGHT);
    EXPECT_EQ(highlighted(), b.get());
    EXPECT_GE(a->count("traverseOut"), 1);
}

TEST_F(FormCanvasInput, OtherKeysGoToTheHighlightedItem)
{
    form = jnew<Form>(nullptr);
    auto a = add(20, 10);
    show(form);
    // FIRE and key 53 are no navigation keys, so each press and release goes once to the
    // highlighted item.
    pressAndRelease(form, CanvasKeyCodes::KEY_FIRE);
    pressAndRelease(form, 53);
    EXPECT_EQ(a->count("keyPressed " + std::to_string(CanvasKeyCodes::KEY_FIRE)), 1);
    EXPECT_EQ(a->count("keyReleased " + std::to_string(CanvasKeyCodes::KEY_FIRE)), 1);
    EXPECT_EQ(a->count("keyPressed 53"), 1);
}

TEST_F(FormCanvasInput, ItemCommandsReachTheItemsListenerThenTheItem)
{
    form = jnew<Form>(nullptr);
    auto a = add(20, 10);
    auto edit = jnew<Command>(jstr("Edit"), Command::ITEM, 1);
    auto listener = jnew<ItemCommands>();
    a->addCommand(edit);
    a->setItemCommandListener(listener);
    show(form);
    // The item's listener receives the command, then the item logs it as its last entry.
    canvasOf(form)->triggerCommand(edit);
    EXPECT_EQ(listener->fired, std::vector<std::string> { "Edit" });
    EXPECT_EQ(a->log.back(), "command Edit");
    a->setItemCommandListener(nullptr);
}

TEST_F(FormCanvasInput, ANeverHighlightingFormScrollsByTwentyOnRelease)
{
    // Twelve items of 40, each on its own row, overflow the screen; with highlighting off each
    // DOWN release scrolls 20 and the press alone does nothing.
    form = jnew<Form>(nullptr);
    for (int i = 0; i < 12; ++i)
        add(20, 40, Item::LAYOUT_NEWLINE_BEFORE);
    form->setNeverHighlightItems(true);
    show(form);
    ASSERT_TRUE(canvasOf(form)->verticalScrollbarVisible());
    canvasOf(form)->keyPressed(CanvasKeyCodes::KEY_DOWN);
    EXPECT_EQ(canvasOf(form)->getVerticalScrollPos(), 0);
    canvasOf(form)->keyReleased(CanvasKeyCodes::KEY_DOWN);
    EXPECT_EQ(canvasOf(form)->getVerticalScrollPos(), 20);
    pressAndRelease(form, CanvasKeyCodes::KEY_UP);
    EXPECT_EQ(canvasOf(form)->getVerticalScrollPos(), 0);
}

TEST_F(FormCanvasInput, TapsReachTheItemUnderTheFingerAndItsAreas)
{
    // The title pushes the content down, so the tap uses screenY rather than the item's y.
    form = jnew<Form>(jstr("Title"));
    auto a = add(20, 10);
    auto b = add(30, 20);
    show(form);
    b->registerArea(0, 0, 9, 9, jstr("corner"));
    // A tap 2,3 into b's content highlights b; the item and its corner area each get the point
    // relative to the content.
    int x = b->x + b->contentX + 2;
    int y = screenY(b.get()) + b->contentY + 3;
    canvasOf(form)->pointerPressed(x, y);
    canvasOf(form)->pointerReleased(x, y);
    EXPECT_EQ(highlighted(), b.get());
    EXPECT_EQ(b->count("pressed 2,3"), 1);
    EXPECT_EQ(b->count("released 2,3"), 1);
    EXPECT_EQ(b->count("area corner 0 2,3"), 1);
    // a only logs the traverse that highlighted it and the traverseOut when b took over.
    EXPECT_EQ(a->log.size(), 2u) << "traverse and traverseOut only";
}

TEST_F(FormCanvasInput, TapsGoOnlyToAnOpenOverlay)
{
    form = jnew<Form>(nullptr);
    auto a = add(20, 10);
    auto picker = ProbeItem::make(1, 1);
    show(form);
    // While an overlay area is registered, presses reach only it, relative to its corner: 110,120
    // gives 10,20, and a receives nothing.
    TouchScreenAreaManager::registerArea(
        100, 100, 140, 140, jstr("picker"), picker->touchListener, TouchScreenAreaManager::AREA_GROUP_FORM_OVERLAY);
    int x = a->x + a->contentX + 1;
    int y = screenY(a.get()) + a->contentY + 1;
    canvasOf(form)->pointerPressed(x, y);
    canvasOf(form)->pointerPressed(110, 120);
    EXPECT_EQ(a->count("pressed 1,1"), 0);
    EXPECT_EQ(picker->count("area picker 0 10,20"), 1) << "screen coordinates, relative to the area";
    TouchScreenAreaManager::unregisterAllAreas(picker->touchListener);
    // Once the overlay areas are gone, the same press reaches a again.
    canvasOf(form)->pointerPressed(x, y);
    EXPECT_EQ(a->count("pressed 1,1"), 1);
}

class FormCanvasPaint : public FormCanvasInput { };

TEST_F(FormCanvasPaint, ItemsHighlightAndBackgroundUnderTheChrome)
{
    // A probe, the custom box and an 8 by 8 green image, laid out in that order.
    form = jnew<Form>(jstr("Paint"));
    auto a = add(20, 10);
    JavaPtr<RedBox> box = jnew<RedBox>(nullptr);
    form->append(box);
    JavaPtr<Image> img = Image::createImage(8, 8);
    img->getGraphics()->setColor(0x00FF00);
    img->getGraphics()->fillRect(0, 0, 8, 8);
    form->append(jnew<ImageItem>(nullptr, img, Item::LAYOUT_DEFAULT, nullptr));
    show(form);
    Surface s(240, 320);
    canvasOf(form)->paint(s.g);
    // The offset is negative below the title bar, so its negation is the screen y of the content
    // top.
    int top = -canvasOf(form)->m_screenToLogicalOffsetY();
    ASSERT_GT(top, 0) << "below the title bar";
    // A point below all the items shows the background colour.
    EXPECT_EQ(s.argb(120, 200) & 0xFFFFFF, uint32_t(LCDUI_COLOR_BACKGROUND));
    // The highlight box of the first item.
    EXPECT_EQ(s.argb(a->x, top + a->y + 2) & 0xFFFFFF, uint32_t(LCDUI_COLOR_HIGHLIGHTED_BORDER));
    // The custom item fills its content and nothing beyond.
    int bx = box->x + box->contentX;
    // bx+19 and by+9 are the last pixels of the 20 by 10 content; bx-2 and bx+21 lie where
    // RedBox's wider fill would reach.
    int by = top + box->y + box->contentY;
    EXPECT_EQ(s.argb(bx, by) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(s.argb(bx + 19, by + 9) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(s.argb(bx - 2, by) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(s.argb(bx + 21, by + 5) & 0xFFFFFF, 0xFF0000u);
    // The image, unscaled at its content corner.
    Item* image = form->get(2).get();
    EXPECT_EQ(s.argb(image->x + 3, top + image->y + 3) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(s.argb(image->x + 3 + 7, top + image->y + 3 + 7) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(FormCanvasPaint, ACanvasWhoseFormIsGonePaintsNothing)
{
    // The canvas is held here while its form goes out of scope and Form::tidyUp() runs, after
    // which its paint leaves every surface pixel unchanged.
    JavaPtr<FormCanvas> canvas;
    {
        JavaPtr<Form> f = jnew<Form>(jstr("Gone"));
        canvas = JavaPtr<FormCanvas>(f->formCanvas());
    }
    Form::tidyUp();
    Surface s(240, 320);
    canvas->paint(s.g);
    EXPECT_EQ(s.countDifferent(), 0);
}

} // namespace
