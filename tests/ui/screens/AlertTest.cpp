// Alert: the timeout on an injected clock, FOREVER, commands replacing "Dismiss", modality, the indicator's
// rules, the order of its content, and the step back to the displayable that follows it.
#include "ChoiceTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/ItemCommandListener.h"
#include "javax/microedition/lcdui/Ticker.h"

namespace {

using namespace screenstest;
using java::lang::IllegalArgumentException;

// Ignores every item command. It exists only so a gauge can carry an item command listener, which
// setIndicator must refuse.
struct NoItemCommands : java::lang::Object, ItemCommandListener {
    TOLV_CLASS(NoItemCommands, "screenstest.NoItemCommands", java::lang::Object, ItemCommandListener)
    void commandAction(JavaPtr<Command>, JavaPtr<Item>) override { }
};

class Alerts : public ChoicesFixture {
protected:
    // Drops the fixture's references to the base form, the alert and the recorder, so each test
    // builds its own.
    void released() override
    {
        base = nullptr;
        alert = nullptr;
        recorder = nullptr;
    }
    // A form is current; the alert is asked for on top of it and shown at the next tick.
    void showOverBase(const char* message = "Saved")
    {
        // A new base form is built and shown on every call; the alert is built only when the test
        // has not already made one, so a test can configure its alert before showing it.
        base = jnew<Form>(jstr("Base"));
        show(base);
        if (!alert)
            alert = jnew<Alert>(jstr("Note"), jstr(message), nullptr, AlertType::INFO);
        // setCurrent only asks for the change. The tick carries it out, and the assertion checks
        // that the alert really took over.
        display->setCurrent(JavaPtr<Displayable>(alert));
        tick();
        ASSERT_EQ(current(), static_cast<Displayable*>(alert.get()));
    }
    // Each tick hands 50 to the LCDUI tick but leaves TestClock::now alone. Time passes only
    // through runFor or direct changes to the clock.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Display::tickLCDUI(50);
    }
    // Ticks every 50 ms of the clock for ms milliseconds.
    void runFor(int ms)
    {
        // Steps are 50 ms and round up. runFor(2100) makes 42 steps (t = 0 … 2050), which moves
        // the clock 2100 ms. runFor(10) still makes one 50 ms step.
        for (int t = 0; t < ms; t += 50) {
            TestClock::now += 50;
            tick();
        }
    }
    // load() reads the displayable that the display currently shows. The tests compare it by raw
    // pointer.
    static Displayable* current() { return Display::myDisplayable.load().get(); }
    std::vector<std::string> commands()
    {
        std::vector<std::string> out;
        // Reads the commands of the alert's inner form, not the alert's own list, and skips null
        // slots.
        JavaPtr<JArray<JavaPtr<Command>>> all = alert->m_form->getCommands();
        for (int i = 0; i < all->length; ++i) {
            if (all->span()[i])
                out.push_back(text(all->span()[i]->getLabel()));
        }
        return out;
    }
    std::vector<std::string> content()
    {
        std::vector<std::string> out;
        // Class type names in the inner form's order, so a test can check the order of the content
        // without looking inside the items.
        for (int i = 0; i < alert->m_form->size(); ++i)
            out.push_back(alert->m_form->get(i)->getClassTypeName());
        return out;
    }
    // Every test command is an OK command with priority 1. Only the label tells them apart.
    JavaPtr<Command> command(const char* label) { return jnew<Command>(jstr(label), Command::OK, 1); }

    JavaPtr<Form> base;
    JavaPtr<Alert> alert;
    JavaPtr<CommandRecorder> recorder;
};

// With the default 2000 ms timeout, the alert fires only once more than 2000 ms have passed, and
// it goes back to the base form on a later tick.
TEST_F(Alerts, ReturnsOnTheFirstTickAfterTheTimeout)
{
    alert = jnew<Alert>(jstr("Note"));
    EXPECT_EQ(alert->getTimeout(), 2000);
    EXPECT_EQ(alert->getDefaultTimeout(), 2000);
    // Without commands of its own, the alert offers only the Dismiss command.
    EXPECT_EQ(commands(), std::vector<std::string> { "Dismiss" });
    showOverBase();
    // At exactly 2000 ms elapsed, two ticks do not fire the timeout. One more millisecond does.
    TestClock::now += 2000;
    tick();
    tick();
    EXPECT_EQ(alert->m_timeoutFired, false) << "not before more than 2000 ms";
    TestClock::now += 1;
    tick();
    EXPECT_EQ(alert->m_timeoutFired, true);
    EXPECT_EQ(current(), static_cast<Displayable*>(alert.get())) << "the change waits for the next tick";
    // The clock reaches 2050 here, and this tick applies the return to the base form that the
    // timeout set up.
    TestClock::now += 49;
    tick();
    EXPECT_EQ(current(), static_cast<Displayable*>(base.get()));
}

// A FOREVER alert stays up until Dismiss is triggered. It runs 10 s unchanged, and a 5000 ms
// timeout set while it is showing does not end the current showing within another 10 s.
TEST_F(Alerts, ForeverWaitsForDismiss)
{
    alert = jnew<Alert>(jstr("Note"));
    alert->setTimeout(Alert::FOREVER);
    showOverBase();
    runFor(10000);
    alert->setTimeout(5000);
    EXPECT_EQ(alert->getTimeout(), 5000);
    runFor(10000);
    EXPECT_EQ(current(), static_cast<Displayable*>(alert.get()));
    // Dismiss is triggered through the inner form's canvas, as a user key would trigger it. The
    // return to the base form needs one more tick.
    alert->m_form->formCanvas()->triggerCommand(Alert::DISMISS_COMMAND);
    tick();
    EXPECT_EQ(current(), static_cast<Displayable*>(base.get()));

    // Zero and these negative values are refused. The smallest accepted timeout is 1 ms.
    EXPECT_THROW(alert->setTimeout(0), IllegalArgumentException);
    EXPECT_THROW(alert->setTimeout(-1), IllegalArgumentException);
    EXPECT_THROW(alert->setTimeout(-3), IllegalArgumentException);
    alert->setTimeout(1);
    EXPECT_EQ(alert->getTimeout(), 1);
}

// A single added command takes Dismiss's place and is what the timeout fires at the listener. Once
// a second command is added, the alert stops timing out.
TEST_F(Alerts, OneCommandReplacesDismissAndTheSecondMakesItModal)
{
    alert = jnew<Alert>(jstr("Note"));
    recorder = jnew<CommandRecorder>();
    alert->setCommandListener(recorder);
    JavaPtr<Command> ok = command("OK");
    alert->addCommand(ok);
    EXPECT_EQ(commands(), std::vector<std::string> { "OK" });
    showOverBase();
    // 2100 ms is past the 2000 ms default, so the timeout sends "OK" to the recorder with the
    // alert as its source.
    runFor(2100);
    ASSERT_EQ(recorder->fired, std::vector<std::string> { "OK" }) << "the single command times out";
    EXPECT_EQ(recorder->from[0], static_cast<Displayable*>(alert.get()));
    // The recorder does not change the displayable, so the alert stays current. A further 1000 ms
    // must not fire the command a second time.
    runFor(1000);
    EXPECT_EQ(recorder->fired.size(), 1u) << "once per showing, though the listener keeps the alert up";

    // Shown again, it times out again.
    display->setCurrent(JavaPtr<Displayable>(base));
    // Leaving and showing the alert again re-arms its timeout, and another 2100 ms fires the
    // command once more.
    tick();
    display->setCurrent(JavaPtr<Displayable>(alert));
    tick();
    runFor(2100);
    EXPECT_EQ(recorder->fired.size(), 2u);

    JavaPtr<Command> cancel = command("Cancel");
    // With two commands present, the alert became modal. Removing both brings Dismiss back in the
    // command list.
    alert->addCommand(cancel);
    alert->removeCommand(ok);
    alert->removeCommand(cancel);
    EXPECT_EQ(commands(), std::vector<std::string> { "Dismiss" }) << "Dismiss returns";
    display->setCurrent(JavaPtr<Displayable>(base));
    tick();
    display->setCurrent(JavaPtr<Displayable>(alert));
    tick();
    // Even 5000 ms, more than twice the default timeout, fires nothing more: the alert stays modal
    // after its commands are gone.
    runFor(5000);
    EXPECT_EQ(recorder->fired.size(), 2u) << "modal for good";
}

// addCommand and removeCommand leave Dismiss in place, a null command throws, and the alert still
// dismisses itself automatically.
TEST_F(Alerts, DismissCannotBeAddedOrRemovedByHand)
{
    alert = jnew<Alert>(jstr("Note"));
    alert->addCommand(Alert::DISMISS_COMMAND);
    alert->removeCommand(Alert::DISMISS_COMMAND);
    EXPECT_EQ(commands(), std::vector<std::string> { "Dismiss" });
    EXPECT_THROW(alert->addCommand(nullptr), java::lang::NullPointerException);
    EXPECT_TRUE(alert->m_autoDismiss);
}

// Clearing the listener puts back the default behaviour. After the timeout the alert returns to
// the base form, and the dropped recorder hears nothing.
TEST_F(Alerts, ANullListenerRestoresTheDefault)
{
    alert = jnew<Alert>(jstr("Note"));
    recorder = jnew<CommandRecorder>();
    alert->setCommandListener(recorder);
    alert->setCommandListener(nullptr);
    showOverBase();
    runFor(2100);
    tick();
    EXPECT_TRUE(recorder->fired.empty());
    EXPECT_EQ(current(), static_cast<Displayable*>(base.get()));
}

// setCurrent(alert, next) sends the alert to next instead of back to the form that was current.
TEST_F(Alerts, AnExplicitNextDisplayableFollowsTheAlert)
{
    JavaPtr<Form> next = jnew<Form>(jstr("Next"));
    alert = jnew<Alert>(jstr("Note"));
    base = jnew<Form>(jstr("Base"));
    show(base);
    display->setCurrent(alert, JavaPtr<Displayable>(next));
    tick();
    runFor(2100);
    tick();
    EXPECT_EQ(current(), static_cast<Displayable*>(next.get()));
    JavaPtr<Alert> other = jnew<Alert>(jstr("Other"));
    // The displayable that follows an alert may not be another alert, and it may not be null.
    EXPECT_THROW(display->setCurrent(alert, JavaPtr<Displayable>(other)), IllegalArgumentException);
    EXPECT_THROW(display->setCurrent(alert, nullptr), java::lang::NullPointerException);
    // The test ends with an ordinary form current.
    display->setCurrent(JavaPtr<Displayable>(base));
    tick();
}

// The inner form lays out the image, then the gauge, then the text, whatever order the setters ran
// in.
TEST_F(Alerts, ContentStandsImageGaugeTextWhateverTheOrder)
{
    alert = jnew<Alert>(jstr("Note"));
    alert->setString(jstr("text"));
    alert->setIndicator(jnew<Gauge>(nullptr, false, 10, 3));
    alert->setImage(Image::createImage(10, 10));
    EXPECT_EQ(content(),
        (std::vector<std::string> { "javax.microedition.lcdui.ImageItem", "javax.microedition.lcdui.Gauge",
            "javax.microedition.lcdui.StringItem" }));
    // The image is centred, and the text starts on a line of its own below the gauge.
    EXPECT_EQ(alert->m_form->get(0)->getLayout(), Item::LAYOUT_CENTER);
    EXPECT_EQ(alert->m_form->get(2)->getLayout(), Item::LAYOUT_NEWLINE_BEFORE);
    // The alert's form highlights no item, even though a gauge is present.
    EXPECT_EQ(alert->m_form->m_highlightedItem, nullptr) << "an alert's form never highlights";
    // Removing the indicator and the image leaves only the text item. The text itself is
    // unchanged.
    alert->setIndicator(nullptr);
    alert->setImage(nullptr);
    EXPECT_EQ(content(), std::vector<std::string> { "javax.microedition.lcdui.StringItem" });
    EXPECT_EQ(text(alert->getString()), "text");
}

// Long text given to the constructor leaves automatic dismissal on, even though the text scrolls.
// The same text set later with setString turns it off.
TEST_F(Alerts, LongTextSetLaterMakesTheAlertWait)
{
    std::string longText;
    // Sixty copies of the sentence are long enough to make the inner form's canvas show a vertical
    // scrollbar.
    for (int i = 0; i < 60; ++i)
        longText += "A line of the message that wraps. ";
    JavaPtr<Alert> fromConstructor = jnew<Alert>(jstr("Long"), jstr(longText.c_str()), nullptr, nullptr);
    EXPECT_TRUE(fromConstructor->m_autoDismiss);
    EXPECT_TRUE(fromConstructor->m_form->formCanvas()->verticalScrollbarVisible());
    alert = jnew<Alert>(jstr("Long"));
    alert->setString(jstr(longText.c_str()));
    EXPECT_FALSE(alert->m_autoDismiss);
    showOverBase();
    // 5000 ms is well past the 2000 ms default, and the alert is still current.
    runFor(5000);
    EXPECT_EQ(current(), static_cast<Displayable*>(alert.get()));
}

// setIndicator refuses a gauge that is interactive, labelled, has a command or item command
// listener, has a locked width, has a layout, or sits in another form. A refused gauge is never
// marked as an alert indicator.
TEST_F(Alerts, IndicatorRules)
{
    alert = jnew<Alert>(jstr("Note"));
    auto progress = [] { return jnew<Gauge>(nullptr, false, 10, 0); };
    std::vector<std::pair<const char*, JavaPtr<Gauge>>> refused;
    refused.emplace_back("interactive", jnew<Gauge>(nullptr, true, 10, 0));
    refused.emplace_back("labelled", jnew<Gauge>(jstr("label"), false, 10, 0));
    JavaPtr<Gauge> withCommand = progress();
    withCommand->addCommand(command("c"));
    refused.emplace_back("command", withCommand);
    JavaPtr<Gauge> withListener = progress();
    withListener->setItemCommandListener(jnew<NoItemCommands>());
    refused.emplace_back("listener", withListener);
    JavaPtr<Gauge> wide = progress();
    // Only the width is locked here (height -1), and that alone is grounds for refusal.
    wide->setPreferredSize(100, -1);
    refused.emplace_back("locked width", wide);
    JavaPtr<Gauge> laidOut = progress();
    laidOut->setLayout(Item::LAYOUT_CENTER);
    refused.emplace_back("layout", laidOut);
    JavaPtr<Gauge> elsewhere = progress();
    JavaPtr<Form> other = jnew<Form>(jstr("Other"));
    other->append(elsewhere);
    refused.emplace_back("in another form", elsewhere);
    for (auto& [why, g] : refused) {
        EXPECT_THROW(alert->setIndicator(g), IllegalArgumentException) << why;
        EXPECT_FALSE(g->alertIndicator) << why;
    }
    // After all the refusals, the alert still has no indicator.
    EXPECT_EQ(alert->getIndicator(), nullptr);

    // A locked height is accepted, unlike a locked width.
    JavaPtr<Gauge> tall = progress();
    tall->setPreferredSize(-1, 40);
    alert->setIndicator(tall);
    EXPECT_EQ(alert->getIndicator(), tall);
    JavaPtr<Gauge> next = progress();
    // Replacing the indicator clears the old gauge's alertIndicator mark and sets the new one's.
    alert->setIndicator(next);
    EXPECT_FALSE(tall->alertIndicator) << "the replaced gauge is unlocked";
    EXPECT_TRUE(next->alertIndicator);
    // Setting the current indicator again is accepted, because the gauge is already an item of the
    // alert's own form.
    alert->setIndicator(next);
    EXPECT_TRUE(next->alertIndicator) << "its own form's item is accepted again";
}

// setTitle also retitles the inner form. The ticker is read back through the alert.
TEST_F(Alerts, TitleAndTickerAreWhatTheAlertShows)
{
    alert = jnew<Alert>(jstr("First"));
    EXPECT_EQ(text(alert->getTitle()), "First");
    alert->setTitle(jstr("Shown"));
    EXPECT_EQ(text(alert->getTitle()), "Shown");
    EXPECT_EQ(text(alert->m_form->getTitle()), "Shown");
    JavaPtr<Ticker> ticker = jnew<Ticker>(jstr("news"));
    alert->setTicker(ticker);
    EXPECT_EQ(alert->getTicker(), ticker);
    alert->setTicker(nullptr);
}

// The alert advances its indefinite, continuously running gauge while it shows.
TEST_F(Alerts, TheAlertTicksItsIndicator)
{
    alert = jnew<Alert>(jstr("Busy"));
    alert->setTimeout(Alert::FOREVER);
    JavaPtr<Gauge> busy = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING);
    alert->setIndicator(busy);
    showOverBase();
    int before = busy->frame;
    runFor(1000);
    // With 50 ms ticks, a frame advances at 350 ms and at 700 ms. 1050 ms is never reached within
    // 1000 ms, so the count is 2.
    EXPECT_EQ(busy->frame - before, 2) << "a frame once 300 ms have passed, at 50 ms ticks every 350 ms";
}

// The five alert types are distinct non-null objects, and none of them plays a sound on this
// display. setType replaces the type that the constructor set.
TEST_F(Alerts, TypesAreIdentitiesThatPlayNothing)
{
    JavaPtr<AlertType> all[]
        = { AlertType::ALARM, AlertType::CONFIRMATION, AlertType::ERROR, AlertType::INFO, AlertType::WARNING };
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(all[i]);
        EXPECT_FALSE(all[i]->playSound(display));
        for (int k = 0; k < i; ++k)
            EXPECT_NE(all[i], all[k]);
    }
    alert = jnew<Alert>(jstr("Typed"), nullptr, nullptr, AlertType::ERROR);
    EXPECT_EQ(alert->getType(), AlertType::ERROR);
    alert->setType(AlertType::WARNING);
    EXPECT_EQ(alert->getType(), AlertType::WARNING);
}

} // namespace
