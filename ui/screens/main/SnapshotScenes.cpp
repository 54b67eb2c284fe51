/*
 * Defines the named scenes the snapshot tool can render. Each scene builds LCDUI screens and shows
 * them through a Harness. It then sends key events straight to the current canvas and ticks
 * afterwards, so the result is laid out and presented. scenes() holds the table of name, summary
 * and function, built on its first call, and findScene looks a name up in it. The helpers make
 * test pictures, string items and string arrays, and build the forms that several scenes share.
 */
#include "SnapshotScenes.h"
#include "SnapshotHarness.h"
#include "java/util/Date.h"
#include "javax/microedition/lcdui/Alert.h"
#include "javax/microedition/lcdui/AlertType.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/ChoiceGroup.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/CustomItem.h"
#include "javax/microedition/lcdui/DateField.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Gauge.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/List.h"
#include "javax/microedition/lcdui/StringItem.h"
#include "javax/microedition/lcdui/TextField.h"
#include "javax/microedition/lcdui/Ticker.h"

namespace snapshot {

using namespace javax::microedition::lcdui;
using java::lang::String;

namespace {

    // A square picture: a coloured field with a white diagonal cross and a dark frame.
    JavaPtr<Image> picture(int size, int rgb)
    {
        // createImage with a size gives a mutable image whose Graphics draws into it.
        JavaPtr<Image> img = Image::createImage(size, size);
        JavaPtr<Graphics> g = img->getGraphics();
        g->setColor(rgb);
        g->fillRect(0, 0, size, size);
        g->setColor(0xFFFFFF);
        // Line ends are inclusive pixels, so size - 1 reaches the last row and column.
        g->drawLine(0, 0, size - 1, size - 1);
        g->drawLine(size - 1, 0, 0, size - 1);
        g->setColor(0x333333);
        // drawRect covers one pixel beyond its width and height, so size - 1 frames exactly size
        // pixels.
        g->drawRect(0, 0, size - 1, size - 1);
        return img;
    }

    JavaPtr<Item> text(const char* label, const char* body, int layout = Item::LAYOUT_DEFAULT)
    {
        // A null label gives an unlabelled item.
        JavaPtr<StringItem> s = jnew<StringItem>(label ? jstr(label) : nullptr, jstr(body));
        s->setLayout(layout);
        return s;
    }

    void pressAndRelease(int key)
    {
        // The current screen's canvas, as show has just set it; press and release follow with no
        // tick between, and each scene ticks afterwards to see the effect.
        JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load();
        canvas->keyPressed(key);
        canvas->keyReleased(key);
    }

    // An application-drawn dial: a ring, a needle and a mark drawn partly outside its box, which the frame
    // image cuts off.
    class Dial : public CustomItem {
    public:
        TOLV_CLASS(Dial, "snapshot.Dial", CustomItem)
        int getMinContentWidth() override { return 40; }
        int getMinContentHeight() override { return 40; }
        int getPrefContentWidth(int) override { return 80; }
        int getPrefContentHeight(int) override { return 60; }
        void paint(JavaPtr<Graphics> g, int w, int h) override
        {
            g->setColor(0x006600);
            // A 50-pixel disc centred in the box: for an 80 by 60 box it spans 15, 5 to 65, 55.
            g->fillArc(w / 2 - 25, h / 2 - 25, 50, 50, 0, 360);
            g->setColor(0xFFFFFF);
            g->drawLine(w / 2, h / 2, w / 2 + 20, h / 2 - 12);
            g->setColor(0xCC0000);
            // Starts at -10, -10, so only the part from 0 to 15 in each direction lies inside the
            // box.
            g->fillRect(-10, -10, 25, 25);
        }
    };

    void basicForm(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Sign up"));
        // A labelled text, then three short unlabelled ones that the scene's summary expects to
        // share a row.
        form->append(text("Name", "Ada Lovelace"));
        form->append(text(nullptr, "Short"));
        form->append(text(nullptr, "texts share"));
        form->append(text(nullptr, "a row."));
        form->append(jnew<ImageItem>(jstr("Badge"), picture(24, 0x3366CC), Item::LAYOUT_DEFAULT, nullptr));
        form->append(text(nullptr, "Right", Item::LAYOUT_RIGHT));
        form->addCommand(jnew<Command>(jstr("Back"), Command::BACK, 1));
        form->addCommand(jnew<Command>(jstr("Send"), Command::OK, 1));
        // An ITEM command on the first item, beside the two screen commands.
        form->get(0)->addCommand(jnew<Command>(jstr("Edit"), Command::ITEM, 1));
        // Two ticks by default: the change of screen, then a frame.
        h.show(form);
    }

    void longForm(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Long form"));
        for (int i = 1; i <= 24; ++i) {
            // Concatenation with an int gives Question 1 to Question 24.
            JavaPtr<String> line = jstr("Question ") + i;
            form->append(jnew<StringItem>(nullptr, line + jstr(": which answer is right?")));
        }
        h.show(form);
        // Twelve moves down: the highlight leaves the first screenful and the view follows it.
        for (int i = 0; i < 12; ++i)
            pressAndRelease(CanvasKeyCodes::KEY_DOWN);
        // Two more ticks after the moves, so the scrolled view is painted and presented.
        h.tick(2);
    }

    void stringItems(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Text"));
        form->append(text(nullptr, "Lead:"));
        // Long enough to wrap over several rows after the short lead item.
        form->append(text(nullptr,
            "a long text flows on from the row that the short item began, fills whole lines below it and "
            "ends beside the items that follow"));
        form->append(text(nullptr, "Next"));
        // A labelled item, set against the unlabelled ones around it.
        form->append(text("Labelled", "A labelled text starts its own row."));
        form->append(text(nullptr, "Centred line", Item::LAYOUT_CENTER));
        form->append(text(nullptr, "Right line", Item::LAYOUT_RIGHT));
        h.show(form);
    }

    void imageItems(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Images"));
        // Two left-laid images, then a centred and a right-laid one with labels.
        form->append(jnew<ImageItem>(nullptr, picture(32, 0xCC3333), Item::LAYOUT_LEFT, nullptr));
        form->append(jnew<ImageItem>(nullptr, picture(32, 0x33AA33), Item::LAYOUT_LEFT, nullptr));
        form->append(jnew<ImageItem>(jstr("Centred"), picture(40, 0x3366CC), Item::LAYOUT_CENTER, nullptr));
        form->append(jnew<ImageItem>(jstr("Right"), picture(24, 0xCC9900), Item::LAYOUT_RIGHT, nullptr));
        h.show(form);
    }

    void customItem(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Custom"));
        form->append(text(nullptr, "Above the dial"));
        // The Dial class above, between two texts, so its clipping shows against neighbours.
        form->append(jnew<Dial>(jstr("Dial")));
        form->append(text(nullptr, "Below the dial"));
        h.show(form);
        // The dial takes the highlight.
        pressAndRelease(CanvasKeyCodes::KEY_DOWN);
        // Two ticks after the move, so the highlighted dial is presented.
        h.tick(2);
    }

    void tickerForm(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Ticker"));
        form->append(text(nullptr, "A ticker runs along the foot of the screen."));
        // The newline is drawn as a space, since Ticker's drawable string replaces it.
        form->setTicker(jnew<Ticker>(jstr("Breaking:\nthe quiz has a ticker")));
        form->addCommand(jnew<Command>(jstr("Done"), Command::OK, 1));
        // Twenty ticks of 50 ms let the ticker run one second before the frame is kept.
        h.show(form, 20);
    }

    // Choice groups, lists, gauges and alerts.

    JavaPtr<JArray<JavaPtr<String>>> texts(std::initializer_list<const char*> all)
    {
        // Sized from the list and filled in its order.
        JavaPtr<JArray<JavaPtr<String>>> out = new JArray<JavaPtr<String>>(int(all.size()));
        int i = 0;
        for (const char* t : all)
            out->span()[i++] = jstr(t);
        return out;
    }

    void implicitList(Harness& h)
    {
        JavaPtr<List> list = jnew<List>(jstr("Categories"), Choice::IMPLICIT,
            texts({ "Road signs", "Right of way", "Parking", "Motorways", "Vehicle checks", "First aid" }), nullptr);
        // Images only on rows 1 and 4; the other rows stay text only.
        list->set(1, jstr("Right of way"), picture(12, 0xCC3333));
        list->set(4, jstr("Vehicle checks"), picture(12, 0x33AA33));
        list->addCommand(jnew<Command>(jstr("Back"), Command::BACK, 1));
        // The list is shown with its Back command before any keys are sent.
        h.show(list);
        // The highlight moves two rows down; FIRE would select that row.
        pressAndRelease(CanvasKeyCodes::KEY_DOWN);
        pressAndRelease(CanvasKeyCodes::KEY_DOWN);
        // Ticks after the two DOWN presses, so the moved highlight is drawn.
        h.tick(2);
    }

    JavaPtr<Form> choiceForm(const char* title, int type, const char* label)
    {
        JavaPtr<Form> form = jnew<Form>(jstr(title));
        // The text comes first, so the group is item 1 and the text after it is item 2.
        form->append(text(nullptr, "Which answer is right?"));
        JavaPtr<ChoiceGroup> group = jnew<ChoiceGroup>(jstr(label), type,
            texts({ "A red triangle", "A blue circle", "A white square", "An amber light" }), nullptr);
        form->append(group);
        form->append(text(nullptr, "Below the choices"));
        return form;
    }

    // Enters the group (second item) and moves inside it.
    void enterGroup(int moves)
    {
        // Runs moves + 1 times: one press to enter the group, then moves inside it, so
        // enterGroup(2) sends three presses.
        for (int i = 0; i <= moves; ++i)
            pressAndRelease(CanvasKeyCodes::KEY_DOWN);
    }

    void exclusiveChoice(Harness& h)
    {
        JavaPtr<Form> form = choiceForm("Exclusive", Choice::EXCLUSIVE, "Pick one");
        h.show(form);
        enterGroup(2);
        // FIRE chooses the element the highlight rests on.
        pressAndRelease(CanvasKeyCodes::KEY_FIRE);
        h.tick(2);
    }

    void multipleChoice(Harness& h)
    {
        JavaPtr<Form> form = choiceForm("Multiple", Choice::MULTIPLE, "Pick any");
        // The group is item 1, as choiceForm appends it; the cast relies on that order.
        auto* group = static_cast<ChoiceGroup*>(form->get(1).get());
        group->set(3, jstr("An amber light"), picture(12, 0xCC9900));
        // Elements 0 and 3 are checked before the form is shown.
        group->setSelectedIndex(0, true);
        group->setSelectedIndex(3, true);
        h.show(form);
        enterGroup(1);
        h.tick(2);
    }

    void popupChoice(Harness& h)
    {
        JavaPtr<Form> form = choiceForm("Popup", Choice::POPUP, "Level");
        h.show(form);
        enterGroup(1);
        h.tick(2);
    }

    void gaugeForm(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Gauges"));
        // Label, interactive, maximum and initial value: Volume is interactive at 6 of 10.
        form->append(jnew<Gauge>(jstr("Volume"), true, 10, 6));
        form->append(jnew<Gauge>(jstr("Download"), false, 100, 40));
        form->append(jnew<Gauge>(jstr("Many steps"), true, 100, 75));
        // An indefinite maximum with CONTINUOUS_RUNNING.
        form->append(jnew<Gauge>(jstr("Busy"), false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING));
        // Kept in steps so it can be advanced after the form is shown.
        JavaPtr<Gauge> steps = jnew<Gauge>(jstr("Steps"), false, Gauge::INDEFINITE, Gauge::INCREMENTAL_IDLE);
        form->append(steps);
        h.show(form);
        // Five INCREMENTAL_UPDATING values, each asking the incremental gauge to advance.
        for (int i = 0; i < 5; ++i)
            steps->setValue(Gauge::INCREMENTAL_UPDATING);
        h.tick(2);
    }

    // The alert over a plain form, which it would return to.
    void showAlert(Harness& h, const JavaPtr<Alert>& alert)
    {
        JavaPtr<Form> base = jnew<Form>(jstr("Behind"));
        base->append(text(nullptr, "The screen the alert returns to."));
        h.show(base);
        // setCurrent with two screens shows the alert and names base as the screen after it.
        Display::getDisplay(nullptr)->setCurrent(alert, JavaPtr<Displayable>(base));
        // Three ticks, so the alert has replaced base and is presented.
        h.tick(3);
    }

    void alarmAlert(Harness& h)
    {
        JavaPtr<Alert> alert
            = jnew<Alert>(jstr("Alarm"), jstr("Time is up: the answer timer ran out."), nullptr, AlertType::ALARM);
        // A running indicator inside the alert.
        alert->setIndicator(jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING));
        // FOREVER keeps the alert until it is dismissed, so the ticks cannot end it.
        alert->setTimeout(Alert::FOREVER);
        showAlert(h, alert);
    }

    void confirmationAlert(Harness& h)
    {
        JavaPtr<Alert> alert = jnew<Alert>(jstr("Confirm"), jstr("Start a new test? Your progress is kept."),
            picture(40, 0x33AA33), AlertType::CONFIRMATION);
        // Two commands, OK and CANCEL, for the two answers.
        alert->addCommand(jnew<Command>(jstr("Yes"), Command::OK, 1));
        alert->addCommand(jnew<Command>(jstr("No"), Command::CANCEL, 1));
        showAlert(h, alert);
    }

    void errorAlert(Harness& h)
    {
        // Made with a title only; type, image and text come from setters.
        JavaPtr<Alert> alert = jnew<Alert>(jstr("Error"));
        alert->setType(AlertType::ERROR);
        alert->setImage(picture(24, 0xCC3333));
        // Long enough that the scene's summary expects a scroll bar.
        alert->setString(jstr("The question database could not be read. It may be damaged: reinstall the "
                              "application to restore it. Your saved progress is not affected, and the other "
                              "categories can still be practised while this one is unavailable. If the fault "
                              "stays after a reinstall, the device may be short of storage; free some space "
                              "and try once more. Reports of this fault help us find its cause: the message "
                              "names the file that failed, its size and the place where reading stopped, which "
                              "is all we need. This message waits for you to dismiss it, since it is too long "
                              "to read in two seconds and needs the scroll bar to show all of it."));
        showAlert(h, alert);
    }

    void infoAlert(Harness& h)
    {
        // No image and no added commands.
        showAlert(h, jnew<Alert>(jstr("Saved"), jstr("Your progress has been saved."), nullptr, AlertType::INFO));
    }

    void warningAlert(Harness& h)
    {
        JavaPtr<Alert> alert = jnew<Alert>(
            jstr("Warning"), jstr("Little storage is left on the device."), picture(24, 0xCC9900), AlertType::WARNING);
        // A non-interactive gauge at 9 of 10 as the indicator.
        JavaPtr<Gauge> used = jnew<Gauge>(nullptr, false, 10, 9);
        alert->setIndicator(used);
        alert->addCommand(jnew<Command>(jstr("OK"), Command::OK, 1));
        showAlert(h, alert);
    }

    // Text fields and date fields.

    void textFieldEditing(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Sign in"));
        // Maximum sizes of 40, 20 and 200 characters; the notes need several rows.
        form->append(jnew<TextField>(jstr("Name"), jstr("Ada Lovelac"), 40, TextField::ANY));
        // A PASSWORD field, so its text is drawn masked.
        form->append(jnew<TextField>(jstr("Password"), jstr("secret"), 20, TextField::PASSWORD));
        form->append(jnew<TextField>(jstr("Notes"),
            jstr("Wrapped over rows: a note long enough to need three of them in a field this wide."), 200,
            TextField::ANY));
        h.show(form);
        // To the end of the name, then one letter from the keyboard.
        for (int i = 0; i < 11; ++i)
            pressAndRelease(CanvasKeyCodes::KEY_RIGHT);
        // KEY_a + 4 is the keyboard code for 'e', inside keyReleased's letter range, entered after
        // the eleven RIGHT moves.
        pressAndRelease(CanvasKeyCodes::KEY_a + ('e' - 'a'));
        h.tick(2);
    }

    void textFieldSelector(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Symbols"));
        form->append(jnew<TextField>(jstr("Address"), jstr("ada"), 40, TextField::EMAILADDR));
        h.show(form);
        // A held star opens the selector; the selection moves to "@".
        Display::myDisplayableCanvas.load()->keyRepeated(CanvasKeyCodes::KEY_STAR);
        // Inside the selector DOWN moves to row 1 and RIGHT one column along.
        pressAndRelease(CanvasKeyCodes::KEY_DOWN);
        pressAndRelease(CanvasKeyCodes::KEY_RIGHT);
        h.tick(2);
    }

    JavaPtr<Form> dateForm(int mode, long long millis)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Booking"));
        // The mode picks DATE or TIME, which the two date scenes use.
        JavaPtr<DateField> field = jnew<DateField>(jstr("Test date"), mode);
        // The field gets a fixed date, so every run draws the same values.
        field->setDate(jnew<java::util::Date>(millis));
        form->append(field);
        form->append(text(nullptr, "Below the date"));
        return form;
    }

    void dateCalendar(Harness& h)
    {
        h.show(dateForm(DateField::DATE, 1268648430000LL)); // 15 March 2010, 10:20:30
        // FIRE on the field, then one RIGHT, before the frame is kept.
        pressAndRelease(CanvasKeyCodes::KEY_FIRE);
        pressAndRelease(CanvasKeyCodes::KEY_RIGHT);
        h.tick(2);
    }

    void dateClock(Harness& h)
    {
        h.show(dateForm(DateField::TIME, 1268696730000LL)); // 23:45:30
        // The same keys as the calendar scene, on a TIME field.
        pressAndRelease(CanvasKeyCodes::KEY_FIRE);
        pressAndRelease(CanvasKeyCodes::KEY_RIGHT);
        h.tick(2);
    }

} // namespace

const std::vector<Scene>& scenes()
{
    // Built on the first call and kept; findScene returns pointers into this vector, which stays
    // unchanged afterwards.
    static const std::vector<Scene> all = {
        { "form-basic", "a form with labels, texts sharing a row, an image, item and screen commands", basicForm },
        { "form-long", "a form taller than the screen, scrolled by twelve DOWN moves", longForm },
        { "string-item", "texts flowing across rows, labelled, centred and right-aligned", stringItems },
        { "image-item", "images side by side, centred and right-aligned with labels", imageItems },
        { "custom-item", "an application-drawn item, highlighted, clipped to its box", customItem },
        { "ticker", "a form with a ticker after one second", tickerForm },
        { "list-implicit", "an implicit list with images, a Back command and the third row highlighted", implicitList },
        { "choice-exclusive", "an exclusive group with the third element chosen by FIRE", exclusiveChoice },
        { "choice-multiple", "a multiple group with two checked elements, one with an image", multipleChoice },
        { "choice-popup", "a popup group, its second element highlighted", popupChoice },
        { "gauge-form", "interactive, progress, many-step and indefinite gauges", gaugeForm },
        { "alert-alarm", "an alarm alert with a running indicator, waiting for Dismiss", alarmAlert },
        { "alert-confirmation", "a confirmation alert with an image and Yes and No", confirmationAlert },
        { "alert-error", "an error alert whose long text needs the scroll bar", errorAlert },
        { "alert-info", "an info alert with its text and Dismiss", infoAlert },
        { "alert-warning", "a warning alert with image, progress indicator, text and one command", warningAlert },
        { "textfield-editing", "text fields: one being edited with its caret, a password, wrapped notes",
            textFieldEditing },
        { "textfield-selector", "the symbol selector over a text field, \"@\" selected", textFieldSelector },
        { "datefield-calendar", "the calendar of a date field, 16 March 2010 selected", dateCalendar },
        { "datefield-clock", "the clock of a time field, the minutes focused", dateClock },
    };
    return all;
}

const Scene* findScene(const std::string& name)
{
    for (const Scene& scene : scenes()) {
        // An exact, case-sensitive match on the name.
        if (name == scene.name)
            return &scene;
    }
    // Null for an unknown name; the caller reports it and prints the usage.
    return nullptr;
}

} // namespace snapshot
