/*
 * Implements an alert as a wrapper around an internal Form that holds its content and commands;
 * the alert and the form share one canvas. Each content setter rebuilds the form's items through
 * m_recreateForm. Command changes go to the form, and the shared Dismiss command is present only
 * while the application has none. showNotify stamps the time of showing, and tick then fires the
 * first command once the timeout has passed. It does not fire if auto-dismiss was switched off by
 * FOREVER, by a second command or by content that needs scrolling. State is read and changed under
 * the LCDUI lock.
 */
#include "javax/microedition/lcdui/Alert.h"
#include "LCDUI.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/AlertType.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/DefaultAlertListener.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/DisplayableCoreCanvas.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Gauge.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "javax/microedition/lcdui/StringItem.h"
#include "javax/microedition/lcdui/Ticker.h"

namespace javax::microedition::lcdui {

using java::lang::IllegalArgumentException;
using java::lang::String;

namespace {
    constexpr int STRINGS_SOFTKEY_DISMISS = 44;

    // Command arrays keep the slots of removed commands: only the filled ones count.
    int filledSlots(const JavaPtr<JArray<JavaPtr<Command>>>& commands)
    {
        int n = 0;
        // A null array counts as having no commands.
        for (int i = 0; commands && i < commands->length; ++i)
            n += commands->span()[i] ? 1 : 0;
        return n;
    }
}

// Shared by every alert. Alert_staticInit sets it and Alert_staticDestroy clears it, so alerts are
// built between the two.
JavaPtr<Command> Alert::DISMISS_COMMAND;

void Alert::Alert_staticInit()
{
    DISMISS_COMMAND = jnew<Command>(LCDUI_stringsGet(STRINGS_SOFTKEY_DISMISS), Command::ITEM, 1);
}

void Alert::Alert_staticDestroy() { DISMISS_COMMAND = nullptr; }

Alert* Alert::TOLVinvokeconstructor(JavaPtr<String> title)
{
    return TOLVinvokeconstructor(title, nullptr, nullptr, nullptr);
}

Alert* Alert::TOLVinvokeconstructor(
    JavaPtr<String> title, JavaPtr<String> alertText, JavaPtr<Image> alertImage, JavaPtr<AlertType> alertType)
{
    Screen::TOLVinvokeconstructor();
    LcduiGuard ui(lcduiLock());
    // Counted references to the alert made and dropped while it is built must not take its count to zero.
    refCount.fetch_add(1);
    // The bump is undone on both the normal and the exceptional path, so the count leaves the
    // constructor as it came in.
    try {
        m_init(title, alertText, alertImage, alertType);
    } catch (...) {
        refCount.fetch_sub(1);
        throw;
    }
    refCount.fetch_sub(1);
    return this;
}

void Alert::m_init(
    JavaPtr<String> title, JavaPtr<String> alertText, JavaPtr<Image> alertImage, JavaPtr<AlertType> alertType)
{
    // The form is created first because the setters below rebuild its items.
    m_form = jnew<Form>(title);
    m_form->setNeverHighlightItems(true);
    m_form->addCommand(DISMISS_COMMAND);
    m_listener = jnew<DefaultAlertListener>();
    m_form->setCommandListener(m_listener);
    setCorrespondingCanvas(m_form->getCorrespondingCanvas().get());
    setString(alertText);
    setImage(alertImage);
    setType(alertType);
    // Last, so content given to the constructor never makes the alert modal.
    m_timeout = DEFAULT_TIMEOUT;
    m_indicator = nullptr;
    m_shownTime = -1;
    m_autoDismiss = true;
}

Alert::~Alert()
{
    // The canvas belongs to the internal form: it must keep pointing at the form, not hear that the alert went.
    m_correspondingCanvas = nullptr;
    m_listener = nullptr;
    m_form = nullptr;
    m_indicator = nullptr;
    m_type = nullptr;
    m_image = nullptr;
    m_text = nullptr;
    m_nextDisplayable = nullptr;
}

int Alert::getDefaultTimeout() { return DEFAULT_TIMEOUT; }

int Alert::getTimeout()
{
    LcduiGuard ui(lcduiLock());
    return m_timeout;
}

void Alert::setTimeout(int time)
{
    LcduiGuard ui(lcduiLock());
    // Zero and every negative value other than FOREVER are rejected.
    if (time <= 0 && time != FOREVER)
        throw IllegalArgumentException();
    m_timeout = time;
    // A later positive timeout does not switch auto-dismiss back on.
    if (time == FOREVER)
        m_autoDismiss = false;
}

JavaPtr<String> Alert::getString()
{
    LcduiGuard ui(lcduiLock());
    return m_text;
}

void Alert::setString(JavaPtr<String> str)
{
    LcduiGuard ui(lcduiLock());
    m_text = str;
    m_recreateForm();
}

JavaPtr<Image> Alert::getImage()
{
    LcduiGuard ui(lcduiLock());
    return m_image;
}

void Alert::setImage(JavaPtr<Image> img)
{
    LcduiGuard ui(lcduiLock());
    m_image = img;
    m_recreateForm();
}

JavaPtr<AlertType> Alert::getType()
{
    LcduiGuard ui(lcduiLock());
    return m_type;
}

void Alert::setType(JavaPtr<AlertType> type)
{
    LcduiGuard ui(lcduiLock());
    m_type = type;
}

JavaPtr<Gauge> Alert::getIndicator()
{
    LcduiGuard ui(lcduiLock());
    return m_indicator;
}

void Alert::setIndicator(JavaPtr<Gauge> g)
{
    LcduiGuard ui(lcduiLock());
    if (g) {
        // An indicator must be non-interactive and belong to no form but this alert's own. It must
        // also have no commands, no command listener, no label, a preferred width of -1 and the
        // default layout.
        if (g->isInteractive() || (g->form && g->form != m_form.get()) || filledSlots(g->commands) > 0
            || g->itemCommandListener || g->getLabel() || g->preferredWidth != -1
            || g->getLayout() != Item::LAYOUT_DEFAULT)
            throw IllegalArgumentException();
    }
    // The old gauge loses its flag before the new one gets it, so passing the same gauge again
    // leaves it flagged.
    if (m_indicator)
        m_indicator->alertIndicator = false;
    m_indicator = g;
    if (g)
        g->alertIndicator = true;
    m_recreateForm();
}

void Alert::m_recreateForm()
{
    LcduiGuard ui(lcduiLock());
    // Items are rebuilt from scratch in a fixed order: the image, then the indicator, then the
    // text on a new line.
    m_form->deleteAll();
    if (m_image)
        m_form->append(JavaPtr<Item>(jnew<ImageItem>(nullptr, m_image, Item::LAYOUT_CENTER, nullptr)));
    if (m_indicator)
        m_form->append(JavaPtr<Item>(m_indicator));
    if (m_text) {
        JavaPtr<StringItem> text = jnew<StringItem>(nullptr, m_text);
        text->setLayout(Item::LAYOUT_NEWLINE_BEFORE);
        m_form->append(JavaPtr<Item>(text));
    }
    // Content taller than the screen waits for the user.
    if (FormCanvas* canvas = m_form->formCanvas()) {
        // The form is laid out at once so that the scrollbar state is current. This step can only
        // clear auto-dismiss, never set it.
        canvas->relayoutFormItems();
        if (canvas->verticalScrollbarVisible())
            m_autoDismiss = false;
    }
}

int Alert::commandCount() { return filledSlots(m_form->getCommands()); }

// Returns the first filled slot, or null when the form has no command.
JavaPtr<Command> Alert::firstCommand()
{
    JavaPtr<JArray<JavaPtr<Command>>> commands = m_form->getCommands();
    for (int i = 0; commands && i < commands->length; ++i) {
        if (commands->span()[i])
            return commands->span()[i];
    }
    return nullptr;
}

void Alert::addCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    if (!c)
        throw java::lang::NullPointerException();
    // Only this class adds or removes Dismiss; the application cannot do either.
    if (c == DISMISS_COMMAND)
        return;
    // The application's commands replace "Dismiss"; from the second one on the alert waits for the user.
    m_form->addCommand(c);
    // Example: with only Dismiss present, adding A leaves [A] with auto-dismiss still on. Adding B
    // then makes two commands and turns auto-dismiss off, and removing a command does not turn it
    // back on.
    m_form->removeCommand(DISMISS_COMMAND);
    if (commandCount() > 1)
        m_autoDismiss = false;
}

void Alert::removeCommand(JavaPtr<Command> c)
{
    LcduiGuard ui(lcduiLock());
    if (c == DISMISS_COMMAND)
        return;
    m_form->removeCommand(c);
    // Removing the last application command brings Dismiss back, so the timeout still has a
    // command to fire.
    if (commandCount() == 0)
        m_form->addCommand(DISMISS_COMMAND);
}

void Alert::setCommandListener(JavaPtr<CommandListener> l)
{
    LcduiGuard ui(lcduiLock());
    // Null restores the default listener made in m_init.
    m_form->setCommandListener(l ? l : m_listener);
}

JavaPtr<String> Alert::getTitle()
{
    LcduiGuard ui(lcduiLock());
    return m_form->getTitle();
}

JavaPtr<Ticker> Alert::getTicker()
{
    LcduiGuard ui(lcduiLock());
    return m_form->getTicker();
}

void Alert::setTitle(JavaPtr<String> title)
{
    LcduiGuard ui(lcduiLock());
    m_form->setTitle(title);
}

void Alert::setTicker(JavaPtr<Ticker> ticker)
{
    LcduiGuard ui(lcduiLock());
    m_form->setTicker(ticker);
}

void Alert::showNotify()
{
    LcduiGuard ui(lcduiLock());
    // Rearms the timeout for this showing.
    m_shownTime = DisplayableCoreCanvas::m_clock();
    m_timeoutFired = false;
}

void Alert::tick(long long ms)
{
    LcduiGuard ui(lcduiLock());
    FormCanvas* canvas = m_form->formCanvas();
    // m_shownTime is -1 until the first showing. Example: if the alert is shown at 1000 with a
    // timeout of 2000, the command fires on the first tick whose clock exceeds 3000.
    if (canvas && m_shownTime != -1 && m_autoDismiss && !m_timeoutFired && canvas->isShown()
        && DisplayableCoreCanvas::m_clock() - m_shownTime > m_timeout) {
        // Once per showing: a listener that keeps the alert on screen must not hear the command every tick.
        m_timeoutFired = true;
        // With no application command, this is Dismiss.
        canvas->triggerCommand(firstCommand());
    }
    // The form's gauges animate through the canvas's tick.
    Screen::tick(ms);
}

void Alert::advance()
{
    LcduiGuard ui(lcduiLock());
    // The value is read under the lock and handed to the display as it is, null included.
    JavaPtr<Displayable> next = m_nextDisplayable;
    Display::getDisplay(nullptr)->setCurrent(next);
}

} // namespace javax::microedition::lcdui
