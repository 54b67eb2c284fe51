// The choice group on a form: row geometry, painting, traversal from element to element, FIRE and taps.
#include "ChoiceTestSupport.h"
#include "GraphicsTestSupport.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "platform/BuildConstants.h"

namespace {

using namespace screenstest;
using displaytest::Surface;

// Passed to traverse as "no direction".
constexpr int NONE = 0;

class ChoiceGroupView : public ChoicesFixture {
protected:
    // Place calls this between scenarios within one test to start afresh.
    void released() override
    {
        form = nullptr;
        group = nullptr;
        recorder = nullptr;
    }
    JavaPtr<ChoiceGroup> make(int type, int count, int imageAt = -1)
    {
        // IMPLICIT goes through the same constructor a List uses; the four-argument one would
        // refuse it.
        JavaPtr<ChoiceGroup> g = type == Choice::IMPLICIT
            ? JavaPtr<ChoiceGroup>(new ChoiceGroup(nullptr, type, strings({}), nullptr, true))
            : jnew<ChoiceGroup>(nullptr, type);
        for (int i = 0; i < count; ++i)
            g->append(jstr("Element ") + i, i == imageAt ? Image::createImage(12, 12) : nullptr);
        return g;
    }
    // The group alone on a shown form, painted once so its row areas exist.
    void place(int type, int count)
    {
        // The listener is attached after inForm, and the paint gives the rows their areas, which
        // taps and pixel checks rely on.
        group = make(type, count);
        form = inForm(group);
        recorder = jnew<StateRecorder>();
        form->setItemStateListener(recorder);
        paint();
    }
    void paint()
    {
        // Each paint lays out the form again and draws on a fresh 240×320 surface, so no pixels
        // are left over from an earlier paint.
        layOut(form);
        surface = std::make_unique<Surface>(240, 320);
        canvasOf(form)->paint(surface->g);
    }
    int rowTop(int i)
    {
        // A row's top is MARGIN plus, for each row above it, that row's height and ROW_GAP.
        int y = ChoiceGroup::MARGIN;
        for (int k = 0; k < i; ++k)
            y += group->m_elementRowHeight(k) + ChoiceGroup::ROW_GAP;
        return y;
    }
    // Screen position of a point given in the group's content coordinates.
    int sx(int x) { return group->x + group->contentX + x; }
    // The canvas's logical offset is subtracted so that points still land correctly when the form
    // is scrolled.
    int sy(int y) { return group->y + group->contentY + y - canvasOf(form)->m_screenToLogicalOffsetY(); }
    // Only the RGB bits are compared; the alpha byte is masked off.
    uint32_t at(int x, int y) { return surface->argb(sx(x), sy(y)) & 0xFFFFFF; }
    bool anyForeground(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (at(x, y) == uint32_t(LCDUI_COLOR_FOREGROUND))
                    return true;
            }
        }
        return false;
    }
    void tap(int row)
    {
        // A tap presses and releases at x 40 in content coordinates, in the vertical middle of the
        // row.
        int x = sx(40);
        int y = sy(rowTop(row) + group->m_elementRowHeight(row) / 2);
        canvasOf(form)->pointerPressed(x, y);
        canvasOf(form)->pointerReleased(x, y);
    }

    JavaPtr<Form> form;
    JavaPtr<ChoiceGroup> group;
    JavaPtr<StateRecorder> recorder;
    std::unique_ptr<Surface> surface;
};

struct GeometryCase {
    int type;
    int indicator;
    int textX;
    int textXWithImages;
};

TEST_F(ChoiceGroupView, RowHeightsAndTextColumnPerType)
{
    // fontHeight must stay below 16 so that, in EXCLUSIVE and MULTIPLE groups, the indicator sets
    // the row height.
    int fh = fontHeight();
    ASSERT_LT(fh, 16) << "the cases assume a font lower than the indicators";
    // MULTIPLE rows are 20 high and EXCLUSIVE rows 16. IMPLICIT and POPUP have no indicator, so
    // their rows take the font height. One image anywhere moves every text 12 pixels right: for
    // example, 29 becomes 41.
    const GeometryCase cases[] = {
        { Choice::MULTIPLE, 20, 29, 41 },
        { Choice::EXCLUSIVE, 16, 25, 37 },
        { Choice::IMPLICIT, 0, 6, 18 },
        { Choice::POPUP, 0, 6, 18 },
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.type);
        JavaPtr<ChoiceGroup> plain = make(c.type, 5);
        EXPECT_EQ(plain->m_textX(), c.textX);
        int row = c.indicator ? c.indicator : fh;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(plain->m_elementRowHeight(i), row);
        // Each row adds 4 to its height. EXCLUSIVE: 5 × (16 + 4) = 100. Asking for the preferred
        // height at width 100 gives the same value.
        EXPECT_EQ(plain->getMinContentHeight(), 5 * (row + 4));
        EXPECT_EQ(plain->getPrefContentHeight(100), plain->getMinContentHeight());

        // Only element 3 has an image: every text moves to the same column.
        JavaPtr<ChoiceGroup> pictured = make(c.type, 5, 3);
        EXPECT_EQ(pictured->m_textX(), c.textXWithImages);
        // A 12-pixel image can make a row without an indicator taller than the font, but not a row
        // with one. Rows without an image keep the plain height.
        EXPECT_EQ(pictured->m_elementRowHeight(3), c.indicator ? c.indicator : std::max(12, fh));
        EXPECT_EQ(pictured->m_elementRowHeight(2), row);
    }
    // An empty group has no height, and even a two-element group asks for the whole 240-pixel
    // width.
    EXPECT_EQ(make(Choice::EXCLUSIVE, 0)->getMinContentHeight(), 0);
    EXPECT_EQ(make(Choice::EXCLUSIVE, 2)->getMinContentWidth(), 240);
}

struct TraverseCase {
    int from;
    int dir;
    bool keeps;
    int to;
};

TEST_F(ChoiceGroupView, TraversalMovesElementByElementAndLeavesAtTheEnds)
{
    // From -1 (entering), UP and LEFT start at the last element, while DOWN, RIGHT and no
    // direction start at the first. FIRE does not enter. Inside the group, UP at the top, DOWN at
    // the bottom, LEFT and RIGHT all leave with -1. No direction keeps the current element.
    const TraverseCase cases[] = {
        { -1, Canvas::UP, true, 2 },
        { -1, Canvas::DOWN, true, 0 },
        { -1, Canvas::LEFT, true, 2 },
        { -1, Canvas::RIGHT, true, 0 },
        { -1, NONE, true, 0 },
        { -1, Canvas::FIRE, false, -1 },
        { 0, Canvas::UP, false, -1 },
        { 0, Canvas::DOWN, true, 1 },
        { 1, Canvas::UP, true, 0 },
        { 2, Canvas::DOWN, false, -1 },
        { 1, Canvas::LEFT, false, -1 },
        { 1, Canvas::RIGHT, false, -1 },
        { 1, NONE, true, 1 },
    };
    JavaPtr<ChoiceGroup> g = make(Choice::EXCLUSIVE, 3);
    for (const TraverseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " dir " + std::to_string(c.dir));
        g->highlightedIndex = c.from;
        JavaPtr<JArray<int>> rect = new JArray<int>(4);
        // Entries 0 and 2 get values that traverse must leave alone; only entries 1 and 3 are
        // checked for change.
        rect->span()[0] = 7;
        rect->span()[2] = 9;
        EXPECT_EQ(g->traverse(c.dir, 240, 300, rect), c.keeps);
        EXPECT_EQ(g->highlightedIndex, c.to);
        if (c.to >= 0) {
            // In this 16-pixel EXCLUSIVE group, element 2's rectangle starts at 2 × 20 = 40 and is
            // 16 high.
            EXPECT_EQ(rect->span()[1], c.to * (16 + 4)) << "3 above the row's top";
            EXPECT_EQ(rect->span()[3], 16);
        }
        EXPECT_EQ(rect->span()[0], 7);
        EXPECT_EQ(rect->span()[2], 9);
    }
    JavaPtr<ChoiceGroup> empty = make(Choice::EXCLUSIVE, 0);
    // An empty group will not keep the traversal, even with no direction.
    EXPECT_FALSE(empty->traverse(NONE, 240, 300, new JArray<int>(4)));
}

// The form's DOWN key enters the group at element 0 and walks it to 2. The next DOWN moves to the
// item below and resets the group to -1. UP from below re-enters at the last element.
TEST_F(ChoiceGroupView, TheFormCanvasEntersTraversesAndLeavesTheGroup)
{
    form = jnew<Form>(jstr("Traverse"));
    form->append(textItem("above"));
    group = make(Choice::MULTIPLE, 3);
    form->append(group);
    JavaPtr<StringItem> below = textItem("below");
    form->append(below);
    show(form);
    EXPECT_EQ(group->highlightedIndex, -1);
    pressAndRelease(form, CanvasKeyCodes::KEY_DOWN);
    ASSERT_EQ(form->m_highlightedItem, JavaPtr<Item>(group));
    EXPECT_EQ(group->highlightedIndex, 0);
    pressAndRelease(form, CanvasKeyCodes::KEY_DOWN);
    pressAndRelease(form, CanvasKeyCodes::KEY_DOWN);
    EXPECT_EQ(group->highlightedIndex, 2);
    pressAndRelease(form, CanvasKeyCodes::KEY_DOWN);
    EXPECT_EQ(form->m_highlightedItem, JavaPtr<Item>(below));
    EXPECT_EQ(group->highlightedIndex, -1);
    pressAndRelease(form, CanvasKeyCodes::KEY_UP);
    EXPECT_EQ(form->m_highlightedItem, JavaPtr<Item>(group));
    EXPECT_EQ(group->highlightedIndex, 2) << "entered from below at the last element";
}

// FIRE on the element that is already selected reports nothing. FIRE on another element selects it
// and reports once.
TEST_F(ChoiceGroupView, FireSelectsOrTogglesTheHighlightedElement)
{
    place(Choice::EXCLUSIVE, 3);
    EXPECT_EQ(group->highlightedIndex, 0);
    pressAndRelease(form, CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(recorder->changes, 0) << "FIRE on the selected element";
    pressAndRelease(form, CanvasKeyCodes::KEY_DOWN);
    pressAndRelease(form, CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(selection(*group), "1:010");
    EXPECT_EQ(recorder->changes, 1);
    canvasOf(form)->keyPressed(53);
    canvasOf(form)->keyReleased(53);
    EXPECT_EQ(recorder->changes, 1) << "keypad 5 is FIRE too, on the selected element";

    // A fresh form and group, so the MULTIPLE scenario starts with no selection and no reported
    // changes.
    released();
    place(Choice::MULTIPLE, 3);
    // In a MULTIPLE group, FIRE toggles the highlighted element's flag. Each toggle is reported,
    // so there are two changes.
    pressAndRelease(form, CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(selection(*group), "-1:100");
    pressAndRelease(form, CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(selection(*group), "-1:000");
    EXPECT_EQ(recorder->changes, 2);
}

// A tap highlights its row and selects or toggles it. Only a change in the selection is reported.
TEST_F(ChoiceGroupView, TapsSelectToggleAndHighlight)
{
    place(Choice::MULTIPLE, 3);
    group->setSelectedIndex(2, true);
    tap(2);
    EXPECT_EQ(selection(*group), "-1:000") << "a tap clears a set flag";
    EXPECT_EQ(group->highlightedIndex, 2);
    EXPECT_EQ(recorder->changes, 1);

    released();
    place(Choice::EXCLUSIVE, 3);
    tap(1);
    EXPECT_EQ(selection(*group), "1:010");
    EXPECT_EQ(group->highlightedIndex, 1);
    tap(1);
    EXPECT_EQ(recorder->changes, 1) << "the selection did not change again";
}

TEST_F(ChoiceGroupView, ATapOnADeletedRowChangesNothing)
{
    place(Choice::EXCLUSIVE, 3);
    // y is taken while row 2 still exists. After the delete, the group has two rows and nothing
    // answers at that point.
    int y = sy(rowTop(2) + 8);
    group->deleteJ(2);
    canvasOf(form)->pointerPressed(sx(40), y);
    canvasOf(form)->pointerReleased(sx(40), y);
    EXPECT_EQ(selection(*group), "0:10");
    EXPECT_EQ(recorder->changes, 0);
}

// place highlights element 0, so row 0's right edge shows the highlight background and row 1's
// shows the plain background. The offsets from rowTop test parts of the box, ring and check mark.
TEST_F(ChoiceGroupView, IndicatorsAndTheHighlightedRowArePainted)
{
    place(Choice::MULTIPLE, 3);
    group->setSelectedIndex(1, true);
    paint();
    int top1 = rowTop(1);
    EXPECT_EQ(at(3, rowTop(0) + 10), uint32_t(LCDUI_COLOR_FOREGROUND)) << "the box's left side";
    EXPECT_FALSE(anyForeground(9, rowTop(0) + 6, 17, rowTop(0) + 14)) << "no check mark";
    EXPECT_TRUE(anyForeground(12, top1 + 9, 14, top1 + 11)) << "the check mark's crossing";
    int textX = group->m_textX();
    int right = group->contentWidth - 2;
    EXPECT_EQ(at(right, rowTop(0) + 10), uint32_t(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND)) << "highlighted row 0";
    EXPECT_EQ(at(right, top1 + 10), uint32_t(LCDUI_COLOR_BACKGROUND));
    EXPECT_TRUE(anyForeground(textX, top1 + 2, textX + 40, top1 + 18)) << "row 1's text";

    released();
    place(Choice::EXCLUSIVE, 2);
    group->setSelectedIndex(1, true);
    paint();
    top1 = rowTop(1);
    EXPECT_TRUE(anyForeground(3, rowTop(0) + 6, 4, rowTop(0) + 10)) << "the ring";
    // Element 0 is not selected, so the inside of its ring stays empty.
    EXPECT_FALSE(anyForeground(8, rowTop(0) + 5, 14, rowTop(0) + 11)) << "an empty ring";
    EXPECT_TRUE(anyForeground(7, top1 + 4, 14, top1 + 11)) << "the inner ring of the selected element";

    released();
    place(Choice::POPUP, 3);
    paint();
    // POPUP rows draw nothing in the first six columns before the text.
    EXPECT_FALSE(anyForeground(0, 0, 5, rowTop(2) + 10)) << "no indicator before the texts";
    EXPECT_EQ(at(right, rowTop(0) + 2), uint32_t(LCDUI_COLOR_HIGHLIGHTED_BACKGROUND));
    EXPECT_EQ(at(right, rowTop(1) + 2), uint32_t(LCDUI_COLOR_BACKGROUND));
}

// A 30×30 green image fills only a 12×12 cell, centred vertically in its row. Green shows from x 3
// to 14 and from imageY to imageY + 11. x 15 and imageY + 12 lie outside the cell.
TEST_F(ChoiceGroupView, AnImageIsCutToItsCell)
{
    group = jnew<ChoiceGroup>(nullptr, Choice::POPUP);
    JavaPtr<Image> big = Image::createImage(30, 30);
    big->getGraphics()->setColor(0x00FF00);
    big->getGraphics()->fillRect(0, 0, 30, 30);
    group->append(jstr("pictured"), big);
    group->append(jstr("plain"), nullptr);
    form = inForm(group);
    paint();
    int imageY = rowTop(0) + (group->m_elementRowHeight(0) - 12) / 2;
    EXPECT_EQ(at(3, imageY), 0x00FF00u);
    EXPECT_EQ(at(14, imageY + 11), 0x00FF00u);
    EXPECT_NE(at(15, imageY + 5), 0x00FF00u) << "cut at 12 pixels";
    EXPECT_NE(at(5, imageY + 12), 0x00FF00u);
}

} // namespace
