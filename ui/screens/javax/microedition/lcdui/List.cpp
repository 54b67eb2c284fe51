/*
 * Builds a List as a thin shell over an inner Form that contains a single ChoiceGroup. The list
 * borrows the form's canvas, passes title, ticker, commands, listener and relayout calls to the
 * form, and passes every Choice operation to the group. Its only state of its own is the current
 * select command, which it keeps in step with both the group and the form's command list.
 * List_staticInit must run before any list is built, because construction installs SELECT_COMMAND
 * as the select command.
 */
#include "javax/microedition/lcdui/List.h"
#include "LCDUI.h"
#include "javax/microedition/lcdui/ChoiceGroup.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/Ticker.h"

namespace javax::microedition::lcdui {

using java::lang::String;
using Strings = JArray<JavaPtr<String>>;
using Images = JArray<JavaPtr<Image>>;

namespace {
    // Passed to LCDUI_stringsGet to fetch the select command's label.
    constexpr int STRINGS_SOFTKEY_SELECT = 42;
}

JavaPtr<Command> List::SELECT_COMMAND;

void List::List_staticInit()
{
    // One shared ITEM-type command with priority 1, used by every list.
    SELECT_COMMAND = jnew<Command>(LCDUI_stringsGet(STRINGS_SOFTKEY_SELECT), Command::ITEM, 1);
}
void List::List_staticDestroy() { SELECT_COMMAND = nullptr; }

List* List::TOLVinvokeconstructor(JavaPtr<String> title, int listType)
{
    // The list starts with no elements.
    return TOLVinvokeconstructor(title, listType, new Strings(), new Images());
}

List* List::TOLVinvokeconstructor(JavaPtr<String> title, int listType, JavaPtr<Strings> strings, JavaPtr<Images> images)
{
    Screen::TOLVinvokeconstructor();
    LcduiGuard ui(lcduiLock());
    // Counted references to the list made and dropped while it is built must not take its count to zero.
    refCount.fetch_add(1);
    // The temporary count is undone on both the normal and the exception path, so the list leaves
    // construction with the count it entered with.
    try {
        m_init(title, listType, strings, images);
    } catch (...) {
        refCount.fetch_sub(1);
        throw;
    }
    refCount.fetch_sub(1);
    return this;
}

void List::m_init(JavaPtr<String> title, int listType, JavaPtr<Strings> strings, JavaPtr<Images> images)
{
    m_form = jnew<Form>(title);
    setCorrespondingCanvas(m_form->getCorrespondingCanvas().get());
    // The group has no label, since the form's title serves as the list's heading.
    m_choiceGroup = new ChoiceGroup(nullptr, listType, strings, images, true);
    m_form->append(JavaPtr<Item>(m_choiceGroup));
    // This runs last because it needs both the group and the form in place.
    setSelectCommand(SELECT_COMMAND);
}

List::~List()
{
    // The canvas belongs to the inner form: it must keep pointing at the form, not hear that the list went.
    m_correspondingCanvas = nullptr;
    m_selectCommand = nullptr;
    m_choiceGroup = nullptr;
    m_form = nullptr;
}

void List::addCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    m_form->addCommand(c);
}

void List::removeCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    // Removing the select command also unsets it, so the group no longer fires it.
    if (m_selectCommand && c == m_selectCommand)
        setSelectCommand(nullptr);
    m_form->removeCommand(c);
}

void List::setSelectCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    // The group is told first, even for null, so it never keeps a command the list has dropped.
    m_choiceGroup->setSelectCommand(c);
    if (!c) {
        // Only a select command that is set is removed from the form, so clearing it twice does
        // nothing.
        if (JavaPtr<Command> old = m_selectCommand) {
            m_selectCommand = nullptr;
            m_form->removeCommand(old);
        }
        return;
    }
    // A previous, different select command stays among the commands as an ordinary one.
    addCommand(c);
    // It is recorded after addCommand, so an exception there leaves the old select command in
    // place.
    m_selectCommand = c;
}

void List::selectHighlightedIfImplicit()
{
    LcduiGuard ui(lcduiLock());
    ChoiceGroup* group = m_choiceGroup.get();
    // Only an implicit list with a highlighted element selects; -1 means no highlight.
    if (group && group->choiceType == Choice::IMPLICIT && group->highlightedIndex != -1)
        group->m_setSelectedIndex(group->highlightedIndex, true, true);
}

JavaPtr<Ticker> List::getTicker()
{
    LcduiGuard ui(lcduiLock());
    return m_form->getTicker();
}

JavaPtr<String> List::getTitle()
{
    LcduiGuard ui(lcduiLock());
    return m_form->getTitle();
}

void List::setCommandListener(JavaPtr<CommandListener> l)
{
    LcduiGuard ui(lcduiLock());
    m_form->setCommandListener(l);
}

void List::setTicker(JavaPtr<Ticker> ticker)
{
    LcduiGuard ui(lcduiLock());
    m_form->setTicker(ticker);
}

void List::setTitle(JavaPtr<String> title)
{
    LcduiGuard ui(lcduiLock());
    m_form->setTitle(title);
}

// All layout state lives in the inner form.
void List::relayout() { m_form->relayout(); }
void List::setNeedsRelayout(bool needs) { m_form->setNeedsRelayout(needs); }
bool List::needsRelayout() { return m_form->needsRelayout(); }

// Element operations, including their index checks, are left to the group.
int List::append(JavaPtr<String> s, JavaPtr<Image> img) { return m_choiceGroup->append(s, img); }
void List::deleteJ(int i) { m_choiceGroup->deleteJ(i); }
void List::deleteAll() { m_choiceGroup->deleteAll(); }
int List::getFitPolicy() { return m_choiceGroup->getFitPolicy(); }
JavaPtr<Font> List::getFont(int i) { return m_choiceGroup->getFont(i); }
JavaPtr<Image> List::getImage(int i) { return m_choiceGroup->getImage(i); }
int List::getSelectedFlags(JavaPtr<JArray<bool>> out) { return m_choiceGroup->getSelectedFlags(out); }
int List::getSelectedIndex() { return m_choiceGroup->getSelectedIndex(); }
JavaPtr<String> List::getString(int i) { return m_choiceGroup->getString(i); }
void List::insert(int i, JavaPtr<String> s, JavaPtr<Image> img) { m_choiceGroup->insert(i, s, img); }
bool List::isSelected(int i) { return m_choiceGroup->isSelected(i); }
void List::set(int i, JavaPtr<String> s, JavaPtr<Image> img) { m_choiceGroup->set(i, s, img); }
void List::setFitPolicy(int p) { m_choiceGroup->setFitPolicy(p); }
void List::setFont(int i, JavaPtr<Font> f) { m_choiceGroup->setFont(i, f); }
void List::setSelectedFlags(JavaPtr<JArray<bool>> flags) { m_choiceGroup->setSelectedFlags(flags); }
void List::setSelectedIndex(int i, bool selected) { m_choiceGroup->setSelectedIndex(i, selected); }
int List::size() { return m_choiceGroup->size(); }

} // namespace javax::microedition::lcdui
