// The row layout: which items share a row, where each goes, how texts flow across rows, and the scroll bar.
#include "ScreensTestSupport.h"

namespace {

using namespace screenstest;

class FormLayout : public ScreensFixture {
protected:
    void released() override { form = nullptr; }

    // Kept in the fixture so released() can drop it; laid out without being shown.
    JavaPtr<Form> newForm(std::initializer_list<JavaPtr<Item>> items)
    {
        form = jnew<Form>(nullptr);
        for (const JavaPtr<Item>& item : items)
            form->append(item);
        layOut(form);
        return form;
    }
    // The width between the 5-pixel margins, narrower while the scroll bar shows.
    int usable() { return canvasOf(form)->usableWidth(); }

    JavaPtr<Form> form;
};

// Items start 5 pixels in; a text item takes just its text's width, so Two begins at 5 plus the
// width of One.
TEST_F(FormLayout, TwoShortTextsShareARowAndALabelStartsANewOne)
{
    auto one = textItem("One");
    auto two = textItem("Two");
    auto labelled = ProbeItem::make(10, 10, Item::LAYOUT_DEFAULT, "Label");
    newForm({ one, two, labelled });
    EXPECT_EQ(one->row, 0);
    EXPECT_EQ(two->row, 0);
    EXPECT_EQ(one->x, 5);
    EXPECT_EQ(two->x, 5 + width("One"));
    EXPECT_EQ(one->y, two->y);
    // The labelled item starts a new row below the texts.
    EXPECT_EQ(labelled->row, 1);
    EXPECT_EQ(labelled->x, 5);
    EXPECT_GE(labelled->y, one->y + one->height);
}

TEST_F(FormLayout, RowBreaksTable)
{
    struct Case {
        const char* what;
        std::function<JavaPtr<Item>()> second;
        bool newRow;
    };
    // The first item is always LAYOUT_LEFT; a second item with another alignment, or LAYOUT_LEFT
    // with another bit, starts a row, while an empty label or NEWLINE_AFTER alone does not.
    std::vector<Case> cases = {
        { "plain item", [] { return ProbeItem::make(10, 10); }, false },
        { "NEWLINE_BEFORE", [] { return ProbeItem::make(10, 10, Item::LAYOUT_NEWLINE_BEFORE); }, true },
        { "NEWLINE_AFTER alone does not end the row",
            [] { return ProbeItem::make(10, 10, Item::LAYOUT_NEWLINE_AFTER); }, false },
        { "the row's alignment", [] { return ProbeItem::make(10, 10, Item::LAYOUT_LEFT); }, false },
        { "another alignment", [] { return ProbeItem::make(10, 10, Item::LAYOUT_RIGHT); }, true },
        { "alignment with another bit", [] { return ProbeItem::make(10, 10, Item::LAYOUT_LEFT | 0x10); }, true },
        { "empty label", [] { return ProbeItem::make(10, 10, Item::LAYOUT_DEFAULT, ""); }, false },
        { "text beginning with a line feed", [] { return JavaPtr<Item>(textItem("\nB")); }, true },
        { "an aligned text (its expand bits)", [] { return JavaPtr<Item>(textItem("B", nullptr, Item::LAYOUT_LEFT)); },
            true },
        { "own row",
            [] {
                auto p = ProbeItem::make(10, 10);
                p->ownRow = true;
                return JavaPtr<Item>(p);
            },
            true },
        { "too wide to share", [] { return ProbeItem::make(300, 10); }, true },
    };
    for (const Case& c : cases) {
        auto first = ProbeItem::make(10, 10, Item::LAYOUT_LEFT);
        JavaPtr<Item> second = c.second();
        newForm({ first, second });
        EXPECT_EQ(second->row != first->row, c.newRow) << c.what;
        // Each case builds its own form, so the previous one is dropped and tidied first.
        form = nullptr;
        Form::tidyUp();
    }
}

TEST_F(FormLayout, TextEndingInALineFeedEndsItsRow)
{
    // A text ending in a line feed sends the next item to the following row.
    auto a = textItem("A\n");
    auto b = ProbeItem::make(10, 10);
    newForm({ a, b });
    EXPECT_EQ(b->row, a->row + 1);
}

TEST_F(FormLayout, AlignmentPlacesALoneItem)
{
    // A 20-wide item is 26 with 3 pixels of margin each side; RIGHT places it at usable-26+5,
    // CENTER at (usable-26)/2+5.
    for (auto [layout, expectX] : std::vector<std::pair<int, std::function<int(int, int)>>> {
             { Item::LAYOUT_RIGHT, [](int u, int w) { return u - w + 5; } },
             { Item::LAYOUT_CENTER, [](int u, int w) { return (u - w) / 2 + 5; } },
             { Item::LAYOUT_LEFT, [](int, int) { return 5; } },
         }) {
        auto item = ProbeItem::make(20, 10, layout);
        newForm({ item });
        EXPECT_EQ(item->width, 26);
        EXPECT_EQ(item->x, expectX(usable(), 26)) << layout;
        form = nullptr;
        Form::tidyUp();
    }
}

TEST_F(FormLayout, AnItemWiderThanTheFormIsNarrowedToIt)
{
    // Its width is cut to the usable width at the left margin.
    auto wide = ProbeItem::make(400, 10);
    newForm({ wide });
    EXPECT_EQ(wide->width, usable());
    EXPECT_EQ(wide->x, 5);
}

TEST_F(FormLayout, ContentBoxSitsBelowTheLabelWithinTheMargins)
{
    auto plain = ProbeItem::make(20, 10);
    auto labelled = ProbeItem::make(20, 10, Item::LAYOUT_DEFAULT, "Label");
    newForm({ plain, labelled });
    // The content sits 3 pixels in; a label moves it down by the label height, and the item height
    // becomes labelHeight()+10+6.
    EXPECT_EQ(plain->contentX, 3);
    EXPECT_EQ(plain->contentY, 3);
    EXPECT_EQ(plain->contentWidth, 20);
    EXPECT_EQ(plain->contentHeight, 10);
    EXPECT_EQ(labelled->contentY, labelHeight() + 3);
    EXPECT_EQ(labelled->height, labelHeight() + 16);
}

TEST_F(FormLayout, ALongTextFlowsFromAShortItemsRowIntoTheNext)
{
    auto lead = textItem("Lead:");
    auto flow = textItem("a long text flows on from the row that the short item began, fills whole lines below "
                         "it and ends beside the items that follow");
    auto next = textItem("Next");
    newForm({ lead, flow, next });

    // A text that starts beside the short item and spans several lines is laid out as flowing
    // lines, each with its own position.
    ASSERT_TRUE(flow->flowing);
    int n = flow->lines->length;
    ASSERT_GE(n, 3);
    // First piece beside the lead item, whole lines below, last piece beside the next item.
    EXPECT_EQ(flow->lineX->span()[0], lead->x + lead->width);
    EXPECT_EQ(flow->lineY->span()[0], 0);
    for (int i = 1; i < n - 1; ++i) {
        EXPECT_EQ(flow->lineX->span()[i], 5) << i;
        EXPECT_EQ(flow->lineY->span()[i] - flow->lineY->span()[i - 1] >= fontHeight(), true) << i;
    }
    int lastWidth = width(flow->lines->span()[n - 1]->val());
    EXPECT_EQ(next->x, flow->lineX->span()[n - 1] + lastWidth);
    // The text counts as the row after Lead's and Next as the row after that, even though Next
    // shares its last line.
    EXPECT_EQ(next->row, lead->row + 2);
    EXPECT_EQ(flow->row, lead->row + 1);
    // Its box spans the usable width from its first row to its last line.
    EXPECT_EQ(flow->x, 0);
    EXPECT_EQ(flow->width, usable());
    EXPECT_EQ(flow->y, flow->flowY);
    EXPECT_EQ(flow->height, flow->lineY->span()[n - 1] + fontHeight());
    // Every word is shown once, in order.
    std::string joined;
    // Joining the pieces with single spaces gives the full text, so lines break only at spaces,
    // dropping none.
    for (int i = 0; i < n; ++i)
        joined += std::string(i ? " " : "") + flow->lines->span()[i]->val();
    EXPECT_EQ(joined, flow->getText()->val());
}

TEST_F(FormLayout, TallContentShowsTheScrollBarAndLaysOutAgainNarrower)
{
    form = jnew<Form>(nullptr);
    std::vector<JavaPtr<ProbeItem>> items;
    for (int i = 0; i < 12; ++i) {
        // Twelve rows of 30 plus 6 of margin give 432 pixels, more than the screen.
        items.push_back(ProbeItem::make(20, 30, Item::LAYOUT_NEWLINE_BEFORE));
        form->append(items.back());
    }
    layOut(form);
    FormCanvas* canvas = canvasOf(form);
    EXPECT_TRUE(canvas->verticalScrollbarVisible());
    EXPECT_EQ(canvas->m_verticalHeight, canvas->m_contentHeight);
    EXPECT_EQ(canvas->m_contentHeight, 12 * 36);
    // The scroll bar takes its width from the form, and the usable width loses the two 5-pixel
    // margins as well.
    EXPECT_EQ(canvas->usableWidth(), 240 - DisplayableCoreCanvas::SCROLLBAR_WIDTH - 10);
    EXPECT_EQ(form->getWidth(), 240 - DisplayableCoreCanvas::SCROLLBAR_WIDTH);

    // Scrolled down, then the content fits again: the bar goes and the view returns to the top.
    canvas->setVerticalScrollPos(100);
    EXPECT_EQ(canvas->getVerticalScrollPos(), 100);
    form->deleteAll();
    form->append(ProbeItem::make(20, 30));
    layOut(form);
    EXPECT_FALSE(canvas->verticalScrollbarVisible());
    EXPECT_EQ(canvas->getVerticalScrollPos(), 0);
}

TEST_F(FormLayout, ShrinkableItemsShareTheSpareWithinTheRow)
{
    struct Case {
        int spareWanted; // preferred minus minimum, each
        bool allPreferred;
    };
    // With spare 200 a wants 200 and b 100 more than minimum, too much for the row, so the room is
    // shared proportionally and fills it to within one pixel of rounding; with 50 both fit at
    // their preferred widths.
    for (Case c : { Case { 200, false }, Case { 50, true } }) {
        auto a = ProbeItem::make(10, 10, FormCanvas::LAYOUT_SHRINK);
        auto b = ProbeItem::make(10, 10, FormCanvas::LAYOUT_SHRINK);
        a->prefW = 10 + c.spareWanted;
        b->prefW = 10 + c.spareWanted / 2;
        newForm({ a, b });
        ASSERT_EQ(a->row, b->row);
        EXPECT_LE(a->width + b->width, usable());
        EXPECT_LE(a->width, a->getPreferredWidth());
        EXPECT_LE(b->width, b->getPreferredWidth());
        EXPECT_GE(a->width, a->getMinimumWidth());
        if (c.allPreferred) {
            EXPECT_EQ(a->width, a->getPreferredWidth());
            EXPECT_EQ(b->width, b->getPreferredWidth());
        } else {
            // Proportional: the wider gap gets the larger share.
            EXPECT_GT(a->width - a->getMinimumWidth(), b->width - b->getMinimumWidth());
            EXPECT_GE(a->width + b->width, usable() - 1);
        }
        form = nullptr;
        Form::tidyUp();
    }
}

TEST_F(FormLayout, ExpandableItemsTakeTheRestOfTheRow)
{
    // The fixed item keeps 26 and the expanding one takes the rest of the usable width right after
    // it.
    auto fixed = ProbeItem::make(20, 10);
    auto grows = ProbeItem::make(20, 10, Item::LAYOUT_EXPAND);
    newForm({ fixed, grows });
    EXPECT_EQ(fixed->width, 26);
    EXPECT_EQ(grows->width, usable() - 26);
    EXPECT_EQ(grows->x, 5 + 26);
}

TEST_F(FormLayout, VerticalLayoutBitsPlaceItemsInTheirRow)
{
    // The 40-high item makes a 46-high row; each 10-high item takes 16, so TOP gives y 0, VCENTER
    // (46-16)/2 = 15, the default bottom 30, and VEXPAND stretches to 46.
    auto tall = ProbeItem::make(10, 40);
    auto top = ProbeItem::make(10, 10, Item::LAYOUT_TOP);
    auto centre = ProbeItem::make(10, 10, Item::LAYOUT_VCENTER);
    auto bottom = ProbeItem::make(10, 10);
    auto stretched = ProbeItem::make(10, 10, Item::LAYOUT_VEXPAND);
    newForm({ tall, top, centre, bottom, stretched });
    EXPECT_EQ(top->y, 0);
    EXPECT_EQ(centre->y, (46 - 16) / 2);
    EXPECT_EQ(bottom->y, 46 - 16);
    EXPECT_EQ(stretched->y, 0);
    EXPECT_EQ(stretched->height, 46);
}

} // namespace
