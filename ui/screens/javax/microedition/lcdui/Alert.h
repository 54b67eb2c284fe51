#pragma once
// A screen that shows a message (image, indicator gauge, text) for a while or until the user dismisses it,
// then hands the display on to its next displayable. It draws nothing itself: an internal Form holds the
// content, the commands and the command listener, and the alert shows that form's canvas as its own.
//
// Timing: showNotify stamps when the alert became current; the first LCDUI tick more than the timeout later
// fires the form's first command once (re-armed by the next showing), unless the alert became modal
// (FOREVER, a second command, or content that needs the scroll bar).
//
// Threads: every public operation runs under the LCDUI lock (LcduiLock.h).
#include "javax/microedition/lcdui/Screen.h"

namespace javax::microedition::lcdui {

class AlertType;
class Command;
class CommandListener;
class Form;
class Gauge;
class Image;

class Alert : public Screen {
public:
    static constexpr int32_t FOREVER = -2;
    static constexpr int32_t DEFAULT_TIMEOUT = 2000;
    static JavaPtr<Command> DISMISS_COMMAND;

    JavaPtr<Displayable> m_nextDisplayable;
    JavaPtr<java::lang::String> m_text;
    JavaPtr<Image> m_image;
    JavaPtr<AlertType> m_type;
    int32_t m_timeout = DEFAULT_TIMEOUT;
    JavaPtr<Gauge> m_indicator;
    JavaPtr<Form> m_form;
    JavaPtr<CommandListener> m_listener;
    long long m_shownTime = -1;
    bool m_autoDismiss = true;
    // The timeout has fired its command during this showing.
    bool m_timeoutFired = false;

    ~Alert() override;
    TOLV_CLASS(Alert, "javax.microedition.lcdui.Alert", Screen)
    Alert* TOLVinvokeconstructor(JavaPtr<java::lang::String> title);
    Alert* TOLVinvokeconstructor(JavaPtr<java::lang::String> title, JavaPtr<java::lang::String> alertText,
        JavaPtr<Image> alertImage, JavaPtr<AlertType> alertType);

    // Displayable
    void addCommand(JavaPtr<Command> c) override;
    // What the alert shows: the title and ticker live in the internal form.
    JavaPtr<Ticker> getTicker() override;
    JavaPtr<java::lang::String> getTitle() override;
    void removeCommand(JavaPtr<Command> c) override;
    void setCommandListener(JavaPtr<CommandListener> l) override;
    void setTicker(JavaPtr<Ticker> ticker) override;
    void setTitle(JavaPtr<java::lang::String> title) override;
    // Screen
    void tick(long long ms) override;

    virtual int getDefaultTimeout();
    virtual JavaPtr<Image> getImage();
    virtual JavaPtr<Gauge> getIndicator();
    virtual JavaPtr<java::lang::String> getString();
    virtual int getTimeout();
    virtual JavaPtr<AlertType> getType();
    virtual void setImage(JavaPtr<Image> img);
    virtual void setIndicator(JavaPtr<Gauge> indicator);
    virtual void setString(JavaPtr<java::lang::String> str);
    virtual void setTimeout(int time);
    virtual void setType(JavaPtr<AlertType> type);

    void showNotify();
    void advance();
    void m_recreateForm();

    static void Alert_staticInit();
    static void Alert_staticDestroy();

private:
    void m_init(JavaPtr<java::lang::String> title, JavaPtr<java::lang::String> alertText, JavaPtr<Image> alertImage,
        JavaPtr<AlertType> alertType);
    int commandCount();
    JavaPtr<Command> firstCommand();
};

} // namespace javax::microedition::lcdui
