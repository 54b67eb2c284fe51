/*
 * Keeps a choice group's model in four per-element arrays (texts, images, selection flags, fonts)
 * plus the selected and highlighted indices, all read and changed under the LCDUI lock. Both
 * constructors go through m_init, which checks the type and arrays and copies the arrays. Every
 * mutator rebuilds or grows the arrays, shifts the indices, and then calls ensureSelection to
 * restore the single-choice rule before invalidating. changeSelection is the core of both
 * setSelectedIndex paths, and of the two only m_setSelectedIndex notifies the item listener.
 */
#include "javax/microedition/lcdui/ChoiceGroup.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"

namespace javax::microedition::lcdui {

using java::lang::NullPointerException;
using java::lang::String;
using Strings = JArray<JavaPtr<String>>;
using Images = JArray<JavaPtr<Image>>;
using Flags = JArray<bool>;
using Fonts = JArray<JavaPtr<Font>>;

// Unlike the public constructors, this one passes the list flag, which is what lets IMPLICIT
// through m_init.
ChoiceGroup::ChoiceGroup(JavaPtr<String> label, int type, JavaPtr<Strings> strings, JavaPtr<Images> images, bool list)
{
    Item::TOLVinvokeconstructor();
    m_init(label, type, strings, images, list);
}

ChoiceGroup* ChoiceGroup::TOLVinvokeconstructor(JavaPtr<String> label, int type)
{
    // Starts with no elements. The empty arrays pass m_init's checks, and an exclusive or popup
    // group has no selection until its first append.
    return TOLVinvokeconstructor(label, type, new Strings(), new Images());
}

ChoiceGroup* ChoiceGroup::TOLVinvokeconstructor(
    JavaPtr<String> label, int type, JavaPtr<Strings> strings, JavaPtr<Images> images)
{
    Item::TOLVinvokeconstructor();
    m_init(label, type, strings, images, false);
    return this;
}

ChoiceGroup::~ChoiceGroup()
{
    // Drops the group's holds on its arrays, fonts, command and area name.
    areaBaseName = nullptr;
    selectCommand = nullptr;
    defaultFont = nullptr;
    fonts = nullptr;
    selectedFlags = nullptr;
    imageElements = nullptr;
    stringElements = nullptr;
}

void ChoiceGroup::m_init(JavaPtr<String> label, int type, JavaPtr<Strings> strings, JavaPtr<Images> images, bool list)
{
    LcduiGuard ui(lcduiLock());
    Item::setLabel(label);
    // IMPLICIT is accepted only for a List's inner group. For example, type 3 with list false
    // throws, while type 3 with list true passes.
    if (type != EXCLUSIVE && type != MULTIPLE && type != POPUP && !(type == IMPLICIT && list))
        throw java::lang::IllegalArgumentException();
    if (!strings)
        throw NullPointerException();
    for (int i = 0; i < strings->length; ++i) {
        if (!strings->span()[i])
            throw NullPointerException();
    }
    // A null images array means no images at all. A non-null one must match the texts in length,
    // and a mismatch is reported as NullPointerException.
    if (images && images->length != strings->length)
        throw NullPointerException();
    choiceType = type;
    numElements = strings->length;
    // Copies: a caller that changed its arrays later (a null text) would break the group's invariants.
    stringElements = new Strings(numElements);
    imageElements = new Images(numElements);
    for (int i = 0; i < numElements; ++i) {
        stringElements->span()[i] = strings->span()[i];
        if (images)
            imageElements->span()[i] = images->span()[i];
    }
    isList = list;
    selectedFlags = new Flags(numElements);
    // Set to -1 before ensureSelection runs, so that an exclusive or popup group with elements
    // gets element 0 selected and flagged.
    selectedIndex = -1;
    highlightedIndex = -1;
    defaultFont = Font::getFont(Font::FACE_SYSTEM, Font::STYLE_PLAIN, Font::SIZE_SMALL);
    fonts = new Fonts(numElements);
    for (int i = 0; i < numElements; ++i)
        fonts->span()[i] = defaultFont;
    // Image cells take the size the display reports as best for list or choice-group elements.
    // Images are not scaled; paint clips them to that cell.
    JavaPtr<Display> display = Display::getDisplay(nullptr);
    int imageType = isList ? Display::LIST_ELEMENT : Display::CHOICE_GROUP_ELEMENT;
    imageWidth = display->getBestImageWidth(imageType);
    imageHeight = display->getBestImageHeight(imageType);
    ensureSelection();
    // Each row's touch area is named this base plus the row index. touchscreenAreaEvent reads the
    // index back from the text after the first underscore.
    areaBaseName = TouchScreenAreaManager::getUniqueBaseCode(jstr("ChoiceGroup"));
    // Rows are registered on the next paint.
    areasRegistered = false;
}

void ChoiceGroup::validateElementNum(int elementNum)
{
    // Valid indices run from 0 to numElements-1, so on an empty group every index throws.
    if (elementNum < 0 || elementNum >= numElements)
        throw java::lang::IndexOutOfBoundsException();
}

int ChoiceGroup::size()
{
    LcduiGuard ui(lcduiLock());
    return numElements;
}

JavaPtr<String> ChoiceGroup::getString(int i)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    return stringElements->span()[i];
}

JavaPtr<Image> ChoiceGroup::getImage(int i)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    return imageElements->span()[i];
}

JavaPtr<Font> ChoiceGroup::getFont(int i)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    return fonts->span()[i];
}

bool ChoiceGroup::isSelected(int i)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    return selectedFlags->span()[i];
}

int ChoiceGroup::getSelectedIndex()
{
    LcduiGuard ui(lcduiLock());
    // A multiple group reports -1 even when some elements are selected.
    return choiceType == MULTIPLE ? -1 : selectedIndex;
}

int ChoiceGroup::getSelectedFlags(JavaPtr<Flags> out)
{
    LcduiGuard ui(lcduiLock());
    // A short array also throws NullPointerException. Entries past numElements are cleared: with 3
    // elements, element 1 set and an array of 5, the result is {false,true,false,false,false} and
    // the count is 1.
    if (!out || out->length < numElements)
        throw NullPointerException();
    int count = 0;
    for (int i = 0; i < out->length; ++i) {
        bool flag = i < numElements && selectedFlags->span()[i];
        out->span()[i] = flag;
        count += flag;
    }
    return count;
}

// Neither checks the index nor takes the lock; callers validate the index and already hold the
// lock.
bool ChoiceGroup::changeSelection(int i, bool selected)
{
    bool* flags = selectedFlags->span();
    if (choiceType == MULTIPLE) {
        if (flags[i] == selected)
            return false;
        flags[i] = selected;
        return true;
    }
    // A single-choice group is never deselected, not even its selected element.
    if (!selected)
        return false;
    // Example: with 2 selected, selecting 4 clears flag 2, sets flag 4, sets the index to 4 and
    // returns true. Selecting 2 while 2 is already selected returns false.
    int old = selectedIndex;
    if (old != -1)
        flags[old] = false;
    flags[i] = true;
    selectedIndex = i;
    return i != old;
}

void ChoiceGroup::setSelectedIndex(int i, bool selected)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    // Only repaints. Unlike m_setSelectedIndex, it never notifies the item listener.
    if (changeSelection(i, selected))
        repaint();
}

void ChoiceGroup::m_setSelectedIndex(int index, bool selected, bool notify)
{
    LcduiGuard ui(lcduiLock());
    // Callers pass a highlighted or tapped element; anything else would index past the lists.
    if (index < 0 || index >= numElements)
        return;
    if (!changeSelection(index, selected))
        return;
    repaint();
    if (notify)
        notifyStateChanged();
}

void ChoiceGroup::setSelectedFlags(JavaPtr<Flags> flags)
{
    LcduiGuard ui(lcduiLock());
    if (!flags || flags->length < numElements)
        throw NullPointerException();
    int old = selectedIndex;
    JavaPtr<Flags> before = selectedFlags;
    // A fresh array is used so the old flags stay intact for the change test below.
    selectedFlags = new Flags(numElements);
    selectedIndex = -1;
    if (choiceType == MULTIPLE) {
        bool changed = false;
        for (int i = 0; i < numElements; ++i) {
            selectedFlags->span()[i] = flags->span()[i];
            changed |= flags->span()[i] != before->span()[i];
        }
        if (changed)
            invalidate();
        return;
    }
    // For the single-choice types the first set flag wins, so {false,true,true} selects only 1.
    // With no flag set, ensureSelection picks 0 for exclusive and popup groups, while an implicit
    // group stays at -1.
    for (int i = 0; i < numElements; ++i) {
        if (flags->span()[i]) {
            selectedIndex = i;
            selectedFlags->span()[i] = true;
            break;
        }
    }
    ensureSelection();
    if (selectedIndex != old)
        invalidate();
}

// Restores the selection and highlight invariants after any change to the elements. It also sets
// the flag of a kept index, so an index whose flag was lost gets it back.
void ChoiceGroup::ensureSelection()
{
    LcduiGuard ui(lcduiLock());
    if (choiceType == EXCLUSIVE || choiceType == POPUP) {
        int old = selectedIndex;
        if (numElements == 0) {
            selectedIndex = -1;
        } else {
            if (selectedIndex == -1)
                selectedIndex = 0;
            selectedFlags->span()[selectedIndex] = true;
        }
        if (selectedIndex != old)
            invalidate();
    }
    // Only the form's highlighted item shows a highlighted element.
    if (numElements == 0 || (form && form->m_highlightedItem.get() != this))
        highlightedIndex = -1;
    else if (highlightedIndex == -1)
        highlightedIndex = 0;
}

int ChoiceGroup::append(JavaPtr<String> s, JavaPtr<Image> img)
{
    LcduiGuard ui(lcduiLock());
    if (!s)
        throw NullPointerException();
    // Each list grows by one entry. numElements is incremented afterwards, so with 2 elements the
    // new one gets index 2 and the count becomes 3.
    stringElements->append(s);
    imageElements->append(img);
    selectedFlags->append(false);
    fonts->append(defaultFont);
    int index = numElements++;
    ensureSelection();
    invalidate();
    // Rows have been added, so the touch areas are registered afresh on the next paint.
    rebuildTouchscreenAreas();
    return index;
}

void ChoiceGroup::insert(int i, JavaPtr<String> s, JavaPtr<Image> img)
{
    LcduiGuard ui(lcduiLock());
    // The index must name an existing element, so insert cannot place at numElements; append does
    // that.
    validateElementNum(i);
    if (!s)
        throw NullPointerException();
    JavaPtr<Strings> strings = new Strings(numElements + 1);
    JavaPtr<Images> images = new Images(numElements + 1);
    JavaPtr<Flags> flags = new Flags(numElements + 1);
    JavaPtr<Fonts> newFonts = new Fonts(numElements + 1);
    // Walks the new positions. At i the new element goes in with a clear flag and the default
    // font; every other position takes the next old element. For example, {a,b,c} with x inserted
    // at 1 gives {a,x,b,c}.
    for (int from = 0, to = 0; to <= numElements; ++to) {
        if (to == i) {
            strings->span()[to] = s;
            images->span()[to] = img;
            newFonts->span()[to] = defaultFont;
            continue;
        }
        strings->span()[to] = stringElements->span()[from];
        images->span()[to] = imageElements->span()[from];
        flags->span()[to] = selectedFlags->span()[from];
        newFonts->span()[to] = fonts->span()[from];
        ++from;
    }
    // Elements at or after i moved down by one, so both indices follow them: a selection at 1
    // becomes 2 in the example above. An index of -1 never moves, because i is never negative
    // here.
    if (i <= selectedIndex)
        ++selectedIndex;
    if (i <= highlightedIndex)
        ++highlightedIndex;
    stringElements = strings;
    imageElements = images;
    selectedFlags = flags;
    fonts = newFonts;
    ++numElements;
    invalidate();
    ensureSelection();
}

void ChoiceGroup::deleteJ(int i)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    int n = numElements - 1;
    JavaPtr<Strings> strings = new Strings(n);
    JavaPtr<Images> images = new Images(n);
    JavaPtr<Flags> flags = new Flags(n);
    JavaPtr<Fonts> newFonts = new Fonts(n);
    // Copies every element except i, so {a,b,c} with 1 deleted gives {a,c}.
    for (int from = 0, to = 0; from < numElements; ++from) {
        if (from == i)
            continue;
        strings->span()[to] = stringElements->span()[from];
        images->span()[to] = imageElements->span()[from];
        flags->span()[to] = selectedFlags->span()[from];
        newFonts->span()[to] = fonts->span()[from];
        ++to;
    }
    // Indices at or after i move up by one. Deleting the selected element 1 moves the selection to
    // 0. Deleting element 0 while 0 is selected gives -1, which ensureSelection turns back into 0
    // for an exclusive or popup group.
    if (i <= selectedIndex)
        --selectedIndex;
    if (i <= highlightedIndex)
        --highlightedIndex;
    stringElements = strings;
    imageElements = images;
    selectedFlags = flags;
    fonts = newFonts;
    numElements = n;
    invalidate();
    ensureSelection();
    // An implicit group whose selected element went selects the one before it, as the others do, so that
    // the recorded index and the flags agree.
    if (choiceType != MULTIPLE && selectedIndex >= 0)
        selectedFlags->span()[selectedIndex] = true;
    rebuildTouchscreenAreas();
}

void ChoiceGroup::deleteAll()
{
    LcduiGuard ui(lcduiLock());
    stringElements = new Strings();
    imageElements = new Images();
    selectedFlags = new Flags();
    fonts = new Fonts();
    numElements = 0;
    // highlightedIndex is left to ensureSelection, which sets it to -1 when there are no elements.
    selectedIndex = -1;
    ensureSelection();
    invalidate();
    rebuildTouchscreenAreas();
}

void ChoiceGroup::set(int i, JavaPtr<String> s, JavaPtr<Image> img)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    if (!s)
        throw NullPointerException();
    // Only the text and image change; the element's font and selection flag stay.
    stringElements->span()[i] = s;
    imageElements->span()[i] = img;
    invalidate();
}

void ChoiceGroup::setFont(int i, JavaPtr<Font> f)
{
    LcduiGuard ui(lcduiLock());
    validateElementNum(i);
    // A null font restores the default, so every row always has a font for sizing and painting.
    fonts->span()[i] = f ? f : defaultFont;
}

// The fit policy is fixed: getFitPolicy always returns TEXT_WRAP_DEFAULT, and setFitPolicy ignores
// its argument.
int ChoiceGroup::getFitPolicy() { return TEXT_WRAP_DEFAULT; }
void ChoiceGroup::setFitPolicy(int) { }

void ChoiceGroup::setSelectCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    // This is the command that FIRE on an implicit group triggers through the form canvas.
    selectCommand = c;
}

bool ChoiceGroup::addToForm(Form* f)
{
    LcduiGuard ui(lcduiLock());
    Item::addToForm(f);
    // A group that joins a form behind its highlighted item shows no highlighted element, and entering it
    // later starts at the end it is entered from; the form highlights it itself when it has no other.
    if (f && f->m_highlightedItem && f->m_highlightedItem.get() != this)
        highlightedIndex = -1;
    return true;
}

void ChoiceGroup::notifyStateChanged()
{
    LcduiGuard ui(lcduiLock());
    // A List's inner group never passes state changes to Item; every other group does.
    if (!isList)
        Item::notifyStateChanged();
}

} // namespace javax::microedition::lcdui
