// The row layout of a form. Items go into rows left to right; a row ends before an item that asks for a new
// line, names another alignment, has a label, or is of a kind that stands alone, and before an item that no
// longer fits. A StringItem whose text does not fit in the space left flows: its first piece ends the row,
// full-width lines follow, and its last piece begins the next row beside the items after it.
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/StringItem.h"
#include <algorithm>
#include <vector>

namespace javax::microedition::lcdui {

using java::lang::String;
using ItemArray = JArray<JavaPtr<Item>>;

namespace {

    // Line feed; a StringItem whose text starts with one begins a new row, and one whose text ends
    // with one ends its row.
    constexpr unsigned short LF = 0x0A;
    // Mask for the horizontal alignment bits of a layout value; a row compares it against
    // Item::LAYOUT_LEFT, LAYOUT_RIGHT and LAYOUT_CENTER.
    constexpr int HORIZONTAL = 3;
    // Mask for the vertical alignment bits; only LAYOUT_TOP and LAYOUT_VCENTER are tested, and
    // every other value places the item at the bottom of its row.
    constexpr int VERTICAL = 0x30;

    // Yields null for an item that is not a StringItem, which is how every caller here tells text
    // apart from other items.
    StringItem* asText(Item* item) { return static_cast<StringItem*>(item->castAsTypeID(StringItem::TOLVclassTypeID)); }

    // The kinds that always stand alone in their row.
    bool ownRowKind(Item* item)
    {
        // The type ids are computed once, from the class names, and tested in turn against the
        // item by castAsTypeID.
        static constexpr int32_t kinds[] = { ::tolv::typeIdOf("javax.microedition.lcdui.ChoiceGroup"),
            ::tolv::typeIdOf("javax.microedition.lcdui.DateField"), ::tolv::typeIdOf("javax.microedition.lcdui.Gauge"),
            ::tolv::typeIdOf("javax.microedition.lcdui.TextField") };
        for (int32_t id : kinds) {
            if (item->castAsTypeID(id))
                return true;
        }
        return false;
    }

    bool textStartsWithLineFeed(Item* item)
    {
        StringItem* s = asText(item);
        // A null or empty text counts as not starting with a line feed.
        return s && s->text && s->text->length() > 0 && s->text->charAt(0) == LF;
    }

    bool textEndsWithLineFeed(Item* item)
    {
        StringItem* s = asText(item);
        return s && s->text && s->text->length() > 0 && s->text->charAt(s->text->length() - 1) == LF;
    }

    // Keeps lines, lineX and lineY parallel, so index k of each describes the same line of the
    // text.
    void appendLine(StringItem* s, const JavaPtr<String>& line, int lx, int ly)
    {
        s->lines->append(line);
        s->lineX->append(lx);
        s->lineY->append(ly);
    }

    // The x of a full-width continuation line inside the usable width. With usable 200 and a
    // 150-wide line, centre gives 25 plus ROW_MARGIN and right gives 50 plus ROW_MARGIN.
    int alignedX(int alignment, int usable, int lineWidth)
    {
        if (alignment == Item::LAYOUT_RIGHT)
            return usable - lineWidth + FormCanvas::ROW_MARGIN;
        if (alignment == Item::LAYOUT_CENTER)
            return (usable - lineWidth) / 2 + FormCanvas::ROW_MARGIN;
        return FormCanvas::ROW_MARGIN;
    }

} // namespace

// Reads the unreserved area as left, top, right, bottom, and takes one ROW_MARGIN off each side of
// its width.
int FormCanvas::usableWidth()
{
    JavaPtr<JArray<int>> areaArray = unreservedArea();
    int* area = areaArray->span();
    return area[2] - area[0] - 2 * ROW_MARGIN;
}

// The new size is not used, because the relayout reads the unreserved area itself; a call made
// while a relayout is running returns at once.
void FormCanvas::sizeChanged(int, int)
{
    LcduiGuard ui(lcduiLock());
    if (m_inRelayout)
        return;
    relayoutFormItems();
    setNeedsRepaint();
}

void FormCanvas::relayoutFormItems()
{
    LcduiGuard ui(lcduiLock());
    InputScope inside(this);
    Form* f = form();
    if (!f || !f->m_items || m_inRelayout)
        return;
    // The flag is cleared by Done's destructor on every exit, including an exception, so later
    // relayouts are not blocked.
    m_inRelayout = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done { m_inRelayout };

    JavaPtr<ItemArray> items = f->m_items;
    int n = items->length;
    struct Recorded {
        int width, height, x, y;
    };
    // Each item's content size and absolute content origin are recorded before the layout, so that
    // afterwards only items whose size changed are told so and only those that moved rebuild their
    // touch areas.
    std::vector<Recorded> before(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Item* item = items->span()[i].get();
        before[size_t(i)]
            = { item->contentWidth, item->contentHeight, item->x + item->contentX, item->y + item->contentY };
    }

    // The first pass runs without the scroll bar. If the content is too tall, the bar is shown and
    // the layout runs again at the narrower width. A second overflow keeps the bar and sets the
    // scroll height, so there are at most two passes.
    setVerticalScrollbarVisible(false);
    for (;;) {
        relayoutFormItems_aux(items);
        JavaPtr<JArray<int>> areaArray = unreservedArea();
        int* area = areaArray->span();
        if (area[3] - area[1] >= m_contentHeight) {
            // The content fits: nothing can scroll, so nothing may stay scrolled.
            m_verticalScrollPos = 0;
            setNeedsRepaint();
            break;
        }
        if (!verticalScrollbarVisible()) {
            // The scroll bar narrows the usable width: lay out once more.
            setVerticalScrollbarVisible(true);
            continue;
        }
        setVerticalHeight(m_contentHeight);
        break;
    }

    int usable = usableWidth();
    for (int i = 0; i < n; ++i) {
        Item* item = items->span()[i].get();
        item->updateContentDimensions();
        const Recorded& old = before[size_t(i)];
        if (item->contentWidth != old.width || item->contentHeight != old.height)
            item->contentSizeChanged();
        StringItem* s = asText(item);
        // A flowing text's box spans the full usable width from where its first piece began. Its
        // height is the top of its last line plus one line plus the label: a last line at 40 with
        // a 12-high font and no label gives 52.
        if (s && s->flowing) {
            s->x = s->flowX;
            s->y = s->flowY;
            s->row = s->flowRow;
            s->width = usable;
            s->height = s->lineY->span()[s->lineY->length - 1] + s->measuringFont()->getHeight() + s->labelHeight();
        }
        if (item->x + item->contentX != old.x || item->y + item->contentY != old.y)
            item->rebuildTouchscreenAreas();
    }

    // When the highlighted item is also the one being traversed, traverse(0, …) lets it update the
    // visible rectangle before the form scrolls to it.
    if (JavaPtr<Item> highlighted = f->m_highlightedItem) {
        JavaPtr<JArray<int>> visRect = m_defaultVisRect_inout(highlighted.get());
        if (m_traversingItem == highlighted)
            highlighted->traverse(0, formWidth(), formHeight(), visRect);
        ensureHighlightedItemVisible(visRect);
    }
}

void FormCanvas::relayoutFormItems_aux(JavaPtr<ItemArray> items)
{
    for (int i = 0; i < items->length; ++i) {
        if (StringItem* s = asText(items->span()[i].get())) {
            // Flow state from the previous layout is cleared before any row is built.
            s->flowing = false;
            // Wrapped afresh, so the sizes it offers are its own and not the box of the last layout.
            s->m_updatecontentHeightAndWidth();
        }
    }
    // -1 means that no text is carried over from the row above.
    m_textContinuation = -1;
    m_rowStartIndex = 0;
    m_contentHeight = 0;
    m_rowNumber = 0;
    // Each call returns how many items it placed completely. A return of 0 leaves a flowing text
    // at the same index, so the next row begins with its tail.
    while (m_rowStartIndex < items->length)
        m_rowStartIndex += relayoutFormItemsRow(items, m_rowStartIndex);
}

// Tells whether item i must begin a new row rather than join item i-1; i must be at least 1. The
// tests run in order and the first that holds decides.
bool FormCanvas::rowEndsBefore(ItemArray& items, int i)
{
    Item* item = items.span()[i].get();
    Item* previous = items.span()[i - 1].get();
    int layout = item->layoutInternal();
    if (layout & Item::LAYOUT_NEWLINE_BEFORE)
        return true;
    // An explicit alignment with any other bit beside it ends the row too.
    if ((layout & HORIZONTAL) != 0 && layout != m_rowAlignment)
        return true;
    JavaPtr<String> label = item->getLabel();
    if (label && label->length() > 0)
        return true;
    if (textStartsWithLineFeed(item))
        return true;
    if (ownRowKind(item) || ownRowKind(previous))
        return true;
    if (textEndsWithLineFeed(previous))
        return true;
    return previous->requiresOwnRow() || item->requiresOwnRow();
}

// Lays out one row starting at start, raises m_contentHeight and m_rowNumber, and returns how many
// items it consumed. A start out of range consumes nothing.
int FormCanvas::relayoutFormItemsRow(JavaPtr<ItemArray> itemArray, int start)
{
    ItemArray& items = *itemArray;
    int n = items.length;
    if (start < 0 || start >= n)
        return 0;
    // A text flowing from the row above is always the first item of this row, and its tail begins
    // at m_textContinuation.
    bool continuing = m_textContinuation != -1;
    int rowTop = m_contentHeight;
    int usable = usableWidth();
    auto at = [&](int i) { return items.span()[i].get(); };

    // The first item sets the row's alignment, and an item with none aligns left.
    m_rowAlignment = at(start)->layoutInternal() & HORIZONTAL;
    if (m_rowAlignment == 0)
        m_rowAlignment = Item::LAYOUT_LEFT;

    // The candidate row reaches up to the first item that must start a new row; the width pass
    // below can only shorten it.
    int last = n - 1;
    for (int i = start + 1; i < n; ++i) {
        if (rowEndsBefore(items, i)) {
            last = i - 1;
            break;
        }
    }

    // Widths. A StringItem that begins to flow ends the row; items that do not fit are dropped from its end.
    StringItem* flowStart = nullptr;
    int rowWidth = 0;
    // Measure the candidate row; if it is too wide and holds more than one item, drop its last
    // item and measure again. A lone item always stays, even when it is too wide.
    for (;;) {
        rowWidth = 0;
        flowStart = nullptr;
        for (int j = start; j <= last; ++j) {
            Item* item = at(j);
            StringItem* s = asText(item);
            JavaPtr<Font> font = s ? s->measuringFont() : nullptr;
            // Only the tail left over from the row above takes width here.
            if (s && continuing && j == start) {
                rowWidth += font->stringWidth(s->text->substring(m_textContinuation));
            } else if (s && !continuing && !s->widthLocked && !s->heightLocked && s->text) {
                int next = -1;
                JavaPtr<String> line = StringItem::wrapTextLine(0, usable - rowWidth, &next, nullptr, s->text, font);
                int lineWidth = font->stringWidth(line);
                // next stays -1 when the whole text fits in one line.
                if (next == -1) {
                    s->width = lineWidth;
                    rowWidth += lineWidth;
                    // The row places the box by its alignment; the one line starts at the box's own left.
                    if (s->lineX && s->lineX->length == 1)
                        s->lineX->span()[0] = 0;
                } else {
                    // The text begins to flow: the first piece stays in this row, the row ends at
                    // it, and fresh line arrays start with that piece.
                    m_textContinuation = next;
                    s->flowing = true;
                    s->height = font->getHeight();
                    s->updateContentDimensions();
                    s->lines = new JArray<JavaPtr<String>>();
                    s->lines->append(line);
                    s->lineX = new JArray<int>();
                    s->lineY = new JArray<int>();
                    rowWidth += lineWidth;
                    last = j;
                    flowStart = s;
                    break;
                }
            } else {
                // Every other item takes its minimum width if it has LAYOUT_SHRINK, and its
                // preferred width otherwise.
                item->width
                    = (item->layoutInternal() & LAYOUT_SHRINK) ? item->getMinimumWidth() : item->getPreferredWidth();
                rowWidth += item->width;
            }
        }
        if (rowWidth <= usable || last == start)
            break;
        // The flow of a dropped text is undone: it begins the next row afresh.
        if (flowStart && flowStart == asText(at(last))) {
            m_textContinuation = -1;
            flowStart->flowing = false;
            flowStart = nullptr;
        }
        --last;
    }

    int spare = usable - rowWidth;
    // A negative spare arises only for a lone item that is too wide, so that item is cut to the
    // usable width.
    if (spare < 0) {
        at(start)->width = usable;
        spare = 0;
    } else if (spare > 0) {
        // Shrinkable items grow back towards their preferred widths, each by its share of the spare, so the
        // row never outgrows the usable width.
        long long shortfall = 0;
        for (int j = start; j <= last; ++j) {
            Item* item = at(j);
            if ((item->layoutInternal() & LAYOUT_SHRINK) && !asText(item))
                shortfall += std::max(0, item->getPreferredWidth() - item->width);
        }
        if (shortfall > 0) {
            long long available = std::min<long long>(spare, shortfall);
            for (int j = start; j <= last; ++j) {
                Item* item = at(j);
                if (!(item->layoutInternal() & LAYOUT_SHRINK) || asText(item))
                    continue;
                long long gap = std::max(0, item->getPreferredWidth() - item->width);
                // Each shrinkable item gets its part of the spare in proportion to its gap. With
                // spare 30 and gaps 20 and 40, the shortfall is 60 and the items grow by 10 and
                // 20. The 64-bit product avoids overflow.
                int grow = static_cast<int>(gap * available / shortfall);
                item->width += grow;
                spare -= grow;
            }
        }
        int expandable = 0;
        for (int j = start; j <= last; ++j)
            expandable += (at(j)->layoutInternal() & Item::LAYOUT_EXPAND) && !asText(at(j));
        // The rest of the spare goes to the expandable non-text items one pixel each per round.
        while (spare > 0 && expandable > 0) {
            for (int j = start; j <= last; ++j) {
                if ((at(j)->layoutInternal() & Item::LAYOUT_EXPAND) && !asText(at(j))) {
                    at(j)->width += 1;
                    spare -= 1;
                }
            }
        }
    }

    // Rows start at the left margin; right alignment shifts them by all of the spare and centre by
    // half of it, so spare 40 centred starts at 20 plus ROW_MARGIN.
    int x = ROW_MARGIN;
    if (m_rowAlignment == Item::LAYOUT_RIGHT)
        x = spare + ROW_MARGIN;
    else if (m_rowAlignment == Item::LAYOUT_CENTER)
        x = spare / 2 + ROW_MARGIN;

    int rowHeight = 0;
    for (int j = start; j <= last; ++j) {
        Item* item = at(j);
        // The row is as tall as its tallest item, taking the minimum height for LAYOUT_VSHRINK and
        // the preferred height otherwise.
        int h = (item->layoutInternal() & Item::LAYOUT_VSHRINK) ? item->getMinimumHeight() : item->getPreferredHeight();
        rowHeight = std::max(rowHeight, h);
    }

    StringItem* continued = continuing ? asText(at(start)) : nullptr;
    for (int j = start; j <= last; ++j) {
        Item* item = at(j);
        int layout = item->layoutInternal();
        // A flowing text keeps the one-line height set during the width pass.
        bool flowingHere = item == flowStart || (continuing && j == start);
        if (!flowingHere) {
            int preferred = item->getPreferredHeight();
            if (layout & Item::LAYOUT_VSHRINK)
                item->height = std::min(preferred, rowHeight);
            else if (layout & Item::LAYOUT_VEXPAND)
                item->height = rowHeight;
            else
                item->height = preferred;
        }
        // Offset within the row: with row height 20 and an item 12 high, the bottom gives 8,
        // VCENTER 4 and TOP 0.
        int offset = rowHeight - item->height;
        if ((layout & VERTICAL) == Item::LAYOUT_TOP)
            offset = 0;
        else if ((layout & VERTICAL) == Item::LAYOUT_VCENTER)
            offset = (rowHeight - item->height) / 2;
        item->y = rowTop + offset;
        item->row = m_rowNumber;
    }

    m_contentHeight += rowHeight;
    int count = last - start + 1;
    // A row that holds only a flowing text takes no row number here; the text's own row is
    // numbered below.
    if (count > 1 || (!flowStart && !continuing))
        m_rowNumber += 1;

    for (int j = start; j <= last; ++j) {
        Item* item = at(j);
        if (continued && j == start) {
            // The last piece of a continued text is placed at the current x, with a y measured
            // from the top of the text's box, and the items after it follow to its right.
            JavaPtr<String> rest = continued->text->substring(m_textContinuation);
            JavaPtr<Font> font = continued->measuringFont();
            appendLine(continued, rest, x, continued->y - continued->flowY);
            x += font->stringWidth(rest);
            m_textContinuation = -1;
            continued->height = font->getHeight();
            continued->updateContentDimensions();
            // The label height is added once, when the flow of the text ends.
            m_contentHeight += continued->labelHeight();
        } else {
            item->x = x;
            x += item->width;
        }
    }

    int result = count;
    if (flowStart && m_textContinuation != -1) {
        StringItem* s = flowStart;
        JavaPtr<Font> font = s->measuringFont();
        s->lineX->append(s->x);
        s->flowX = 0;
        s->flowY = s->y;
        s->lineY->append(0);
        s->flowRow = m_rowNumber;
        m_rowNumber += 1;
        int alignment = s->layoutInternal() & HORIZONTAL;
        if (alignment == 0)
            alignment = m_rowAlignment;
        // Full-width lines start right below this row, measured from the box top: rowTop 100,
        // flowY 104 and row height 20 give 16.
        int lineTop = rowTop - s->flowY + rowHeight;
        for (;;) {
            int next = -1;
            JavaPtr<String> line = StringItem::wrapTextLine(m_textContinuation, usable, &next, nullptr, s->text, font);
            if (next == -1) {
                // The rest fits in one line: the text begins the next row, beside the items after it.
                result -= 1;
                break;
            }
            appendLine(s, line, alignedX(alignment, usable, font->stringWidth(line)), lineTop);
            m_textContinuation = next;
            m_contentHeight += font->getHeight();
            lineTop += font->getHeight();
        }
    }
    return result;
}

} // namespace javax::microedition::lcdui
