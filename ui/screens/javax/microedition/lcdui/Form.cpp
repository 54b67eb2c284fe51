/*
 * Keeps the items in an array that is replaced on every change, never edited in place, so a reader
 * holding the old array still sees a whole list. Each mutation attaches or detaches the item
 * through addToForm or removeFromForm, marks the form for relayout and keeps the highlight in
 * step: the first item appended to a form with nothing highlighted takes it, and a deleted
 * highlighted item hands it to a neighbour. The constructor builds the form's canvas, appends the
 * given items and adds the form to the pinned list; a refused item undoes the items already taken.
 */
#include "javax/microedition/lcdui/Form.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/ItemStateListener.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/StringItem.h"

namespace javax::microedition::lcdui {

using java::lang::IndexOutOfBoundsException;
using java::lang::NullPointerException;
using java::lang::String;
using ItemArray = JArray<JavaPtr<Item>>;

JavaPtr<JArray<JavaPtr<Form>>> Form::m_pinnedForms;

namespace {

    // A new exactly sized copy of items with item put at index (or, for a negative index, without the element
    // at -index - 1).
    JavaPtr<ItemArray> withInserted(const JavaPtr<ItemArray>& items, int index, const JavaPtr<Item>& item)
    {
        // Places item before the element at index; for items [A, B], index 1 gives [A, item, B]
        // and index 2 gives [A, B, item].
        JavaPtr<ItemArray> out = new ItemArray(items->length + 1);
        for (int i = 0, o = 0; i <= items->length; ++i) {
            if (i == index)
                out->span()[o++] = item;
            if (i < items->length)
                out->span()[o++] = items->span()[i];
        }
        return out;
    }

    JavaPtr<ItemArray> withoutIndex(const JavaPtr<ItemArray>& items, int index)
    {
        // Callers check the index first; the copy is one shorter.
        JavaPtr<ItemArray> out = new ItemArray(items->length - 1);
        for (int i = 0, o = 0; i < items->length; ++i) {
            if (i != index)
                out->span()[o++] = items->span()[i];
        }
        return out;
    }

} // namespace

Form* Form::TOLVinvokeconstructor(JavaPtr<String> title) { return TOLVinvokeconstructor(title, nullptr); }

Form* Form::TOLVinvokeconstructor(JavaPtr<String> title, JavaPtr<ItemArray> items)
{
    Screen::TOLVinvokeconstructor();
    LcduiGuard ui(lcduiLock());
    // Counted references made and dropped while the form is built must not take its count to zero.
    refCount.fetch_add(1);
    try {
        // Throws when append refuses an item, for instance one that already belongs to another
        // form.
        m_init(title, items);
    } catch (...) {
        // The items taken before the refused one must not keep pointing at a form that is never made.
        if (m_items) {
            for (int i = 0; i < m_items->length; ++i)
                m_items->span()[i]->removeFromForm();
        }
        refCount.fetch_sub(1);
        // Rethrown only after the count is back, so the caller sees the original exception.
        throw;
    }
    refCount.fetch_sub(1);
    return this;
}

void Form::m_init(JavaPtr<String> title, JavaPtr<ItemArray> items)
{
    JavaPtr<FormCanvas> canvas(new FormCanvas());
    canvas->TOLVinvokeconstructor(this);
    setCorrespondingCanvas(canvas.get());
    // The item array exists before setTitle and the appends, which lay the form out again and read
    // it.
    m_items = new ItemArray();
    m_highlightedItem = nullptr;
    setNeedsRelayout(true);
    setTitle(title);
    if (items) {
        for (int i = 0; i < items->length; ++i)
            append(items->span()[i]);
    }
    // A new pinned array replaces the old one instead of growing it, as with the items.
    JavaPtr<JArray<JavaPtr<Form>>> pinned = new JArray<JavaPtr<Form>>();
    if (m_pinnedForms) {
        for (int i = 0; i < m_pinnedForms->length; ++i)
            pinned->append(m_pinnedForms->span()[i]);
    }
    pinned->append(JavaPtr<Form>(this));
    m_pinnedForms = pinned;
    m_neverHighlight = false;
}

Form::~Form()
{
    m_itemStateListener = nullptr;
    m_highlightedItem = nullptr;
    // An item that outlives its form must not keep pointing at it.
    if (m_items) {
        for (int i = 0; i < m_items->length; ++i) {
            Item* item = m_items->span()[i].get();
            // An item already moved to another form keeps its new form.
            if (item && item->form == this)
                item->form = nullptr;
        }
    }
    m_items = nullptr;
}

FormCanvas* Form::formCanvas()
{
    Canvas* canvas = m_correspondingCanvas.get();
    // The canvas is checked by type id; anything other than a FormCanvas gives null.
    return canvas ? static_cast<FormCanvas*>(canvas->castAsTypeID(FormCanvas::TOLVclassTypeID)) : nullptr;
}

int Form::itemCount() { return m_items ? m_items->length : 0; }

int Form::getWidth()
{
    LcduiGuard ui(lcduiLock());
    JavaPtr<JArray<int>> area = new JArray<int>(4);
    if (FormCanvas* canvas = formCanvas())
        canvas->getUnreservedArea(area);
    // Width is right minus left of the unreserved area; height below is bottom minus top.
    return area->span()[2] - area->span()[0];
}

int Form::getHeight()
{
    LcduiGuard ui(lcduiLock());
    JavaPtr<JArray<int>> area = new JArray<int>(4);
    if (FormCanvas* canvas = formCanvas())
        canvas->getUnreservedArea(area);
    return area->span()[3] - area->span()[1];
}

void Form::relayout()
{
    LcduiGuard ui(lcduiLock());
    FormCanvas* canvas = formCanvas();
    if (canvas)
        canvas->relayoutFormItems();
    // The flag is cleared even without a canvas, so a canvasless form does not keep asking for
    // relayout.
    setNeedsRelayout(false);
    if (canvas)
        canvas->setNeedsRepaint();
}

void Form::addCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    Screen::addCommand(c);
}

void Form::removeCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    Screen::removeCommand(c);
}

void Form::setCommandListener(JavaPtr<CommandListener> l)
{
    LcduiGuard ui(lcduiLock());
    Screen::setCommandListener(l);
}

void Form::setTicker(JavaPtr<Ticker> ticker)
{
    LcduiGuard ui(lcduiLock());
    Screen::setTicker(ticker);
}

void Form::setTitle(JavaPtr<String> title)
{
    LcduiGuard ui(lcduiLock());
    Screen::setTitle(title);
}

int Form::append(JavaPtr<Item> item)
{
    LcduiGuard ui(lcduiLock());
    if (!item)
        throw NullPointerException();
    // Refuses an item of another form before anything changes.
    item->addToForm(this);
    m_items = withInserted(m_items, m_items->length, item);
    // Highlighting goes through m_highlightItem with viaCanvas 0, so the canvas also gets
    // itemAutoHighlighted.
    if (!m_highlightedItem)
        m_highlightItem(m_indexForItem(item), 0);
    setNeedsRelayout(true);
    // The new item is last, so its index is the new length minus one.
    return m_items->length - 1;
}

int Form::append(JavaPtr<String> str)
{
    LcduiGuard ui(lcduiLock());
    if (!str)
        throw NullPointerException();
    // A string becomes a StringItem without a label; an image below becomes a default-layout
    // ImageItem.
    return append(JavaPtr<Item>(jnew<StringItem>(nullptr, str)));
}

int Form::append(JavaPtr<Image> img)
{
    LcduiGuard ui(lcduiLock());
    if (!img)
        throw NullPointerException();
    return append(JavaPtr<Item>(jnew<ImageItem>(nullptr, img, Item::LAYOUT_DEFAULT, nullptr)));
}

void Form::insert(int index, JavaPtr<Item> item)
{
    LcduiGuard ui(lcduiLock());
    if (index < 0 || index > m_items->length)
        throw IndexOutOfBoundsException();
    if (!item)
        throw NullPointerException();
    // Inserting at the end goes through append, so it can also take the highlight.
    if (index == m_items->length) {
        append(item);
        setNeedsRelayout(true);
        return;
    }
    // The highlight is held by pointer, so shifting the later items leaves it on the same item.
    item->addToForm(this);
    m_items = withInserted(m_items, index, item);
    setNeedsRelayout(true);
}

void Form::set(int index, JavaPtr<Item> item)
{
    LcduiGuard ui(lcduiLock());
    if (index < 0 || index >= m_items->length)
        throw IndexOutOfBoundsException();
    if (!item)
        throw NullPointerException();
    // Any item already in a form, this one included, is refused before anything changes.
    if (item->form)
        throw java::lang::IllegalStateException();
    m_items->span()[index]->removeFromForm();
    // Only clears the highlight when the replaced item had it.
    m_unhighlightItem(index);
    JavaPtr<ItemArray> items = withoutIndex(m_items, index);
    m_items = withInserted(items, index, item);
    item->addToForm(this);
    setNeedsRelayout(true);
    // The new item takes the highlight whether or not the old one had it, unless the form never
    // highlights.
    m_highlightItem(index, 0);
}

void Form::deleteJ(int index)
{
    LcduiGuard ui(lcduiLock());
    // Runs before the removal, because the index must still find the item; an out-of-range index
    // returns false here and throws in deleteInternal.
    bool wasHighlighted = m_unhighlightItem(index);
    deleteInternal(index);
    int n = m_items->length;
    // The highlight passes to the item that followed, or to the new last item: with 3 items,
    // deleting index 2 highlights 1 and deleting index 0 highlights the former index 1, now at 0.
    if (wasHighlighted && n > 0)
        m_highlightItem(index < n - 1 ? index : n - 1, 0);
}

bool Form::deleteInternal(int index)
{
    LcduiGuard ui(lcduiLock());
    if (index < 0 || index >= m_items->length)
        throw IndexOutOfBoundsException();
    m_items->span()[index]->removeFromForm();
    m_items = withoutIndex(m_items, index);
    setNeedsRelayout(true);
    return true;
}

void Form::deleteAll()
{
    LcduiGuard ui(lcduiLock());
    // Un-highlighted first, so the soft keys drop the item's commands and the item hears traverseOut.
    if (m_highlightedItem)
        m_unhighlightItem(m_indexForItem(m_highlightedItem));
    if (FormCanvas* canvas = formCanvas())
        canvas->m_traversingItem = nullptr;
    for (int i = 0; i < m_items->length; ++i)
        m_items->span()[i]->removeFromForm();
    // A fresh empty array, so a reader of the old one still sees all the old items.
    m_items = new ItemArray();
    m_highlightedItem = nullptr;
    setNeedsRelayout(true);
}

JavaPtr<Item> Form::get(int index)
{
    LcduiGuard ui(lcduiLock());
    if (index < 0 || index >= m_items->length)
        throw IndexOutOfBoundsException();
    return m_items->span()[index];
}

int Form::size()
{
    LcduiGuard ui(lcduiLock());
    return m_items->length;
}

void Form::setItemStateListener(JavaPtr<ItemStateListener> l)
{
    LcduiGuard ui(lcduiLock());
    m_itemStateListener = l;
}

int Form::m_indexForItem(JavaPtr<Item> item)
{
    LcduiGuard ui(lcduiLock());
    for (int i = 0; i < itemCount(); ++i) {
        // Matches by identity; -1 when the item is absent or the form has no array.
        if (m_items->span()[i].get() == item.get())
            return i;
    }
    return -1;
}

void Form::m_highlightItem(int index, int viaCanvas)
{
    LcduiGuard ui(lcduiLock());
    // Forms set never to highlight ignore every request.
    if (m_neverHighlight)
        return;
    if (m_highlightedItem)
        m_unhighlightItem(m_indexForItem(m_highlightedItem));
    // The index is not checked; callers pass one in range.
    JavaPtr<Item> item = m_items->span()[index];
    FormCanvas* canvas = formCanvas();
    if (canvas)
        canvas->setFormItemCommands(item->commands, item->defaultCommand);
    m_highlightedItem = item;
    if (canvas) {
        // viaCanvas 0 means the request came from the form, so the canvas sets its own traversal
        // state; the canvas's own moves pass 1 or 2 and set it themselves.
        if (viaCanvas == 0)
            canvas->itemAutoHighlighted(item);
        canvas->setNeedsRepaint();
    }
}

bool Form::m_unhighlightItem(int index)
{
    LcduiGuard ui(lcduiLock());
    // Returns true only when index points at the item that holds the highlight.
    if (!m_highlightedItem || index < 0 || m_indexForItem(m_highlightedItem) != index)
        return false;
    JavaPtr<Item> item = m_highlightedItem;
    FormCanvas* canvas = formCanvas();
    if (canvas)
        canvas->setFormItemCommands(nullptr, nullptr);
    item->traverseOut();
    // An item that lost the highlight no longer keeps the traversal inside itself.
    if (canvas && canvas->m_traversingItem == item)
        canvas->m_traversingItem = nullptr;
    m_highlightedItem = nullptr;
    return true;
}

void Form::itemStateChanged(JavaPtr<Item> item)
{
    LcduiGuard ui(lcduiLock());
    // The listener is taken into a local first, so a listener replaced during the call still
    // completes this one.
    if (JavaPtr<ItemStateListener> listener = m_itemStateListener)
        listener->itemStateChanged(item);
}

void Form::setNeverHighlightItems(bool never)
{
    LcduiGuard ui(lcduiLock());
    m_neverHighlight = never;
    m_highlightedItem = nullptr;
}

} // namespace javax::microedition::lcdui
