// List: the inner form and group, the select command's rules, and an implicit list selecting before every
// command.
#include "ChoiceTestSupport.h"
#include "GraphicsTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/lcdui/Ticker.h"
#include "platform/BuildConstants.h"

namespace {

using namespace screenstest;

// Each test builds a List through make, which attaches a fresh CommandRecorder and makes the list
// current. Key and pointer events go to the canvas of the list's inner form. commands() reads the
// command slots of that inner form, because the list's commands are shown there.
class Lists : public ChoicesFixture {
protected:
    // Clears both references so the list, and the inner form it holds, are no longer held when
    // tear-down checks the pinned forms.
    void released() override
    {
        list = nullptr;
        recorder = nullptr;
    }
    // Each call replaces the held list and recorder, so one test can build several lists and read
    // each recorder from index 0. The single tickLCDUI(50) lets the new current screen be laid out
    // before any key or pointer event arrives.
    void make(int type, std::initializer_list<const char*> texts)
    {
        list = jnew<List>(jstr("Topics"), type, strings(texts), nullptr);
        recorder = jnew<CommandRecorder>();
        list->setCommandListener(recorder);
        display->setCurrent(JavaPtr<Displayable>(list));
        Display::tickLCDUI(50);
    }
    FormCanvas* canvas() { return list->m_form->formCanvas(); }
    // A full tap, a press followed by its release, sent to the inner form's canvas.
    void key(int code)
    {
        canvas()->keyPressed(code);
        canvas()->keyReleased(code);
    }
    // Filled command slots, in order.
    std::vector<std::string> commands()
    {
        std::vector<std::string> out;
        JavaPtr<JArray<JavaPtr<Command>>> all = list->m_form->getCommands();
        for (int i = 0; i < all->length; ++i) {
            // Unused slots are null and are skipped, so a list that has no commands compares equal
            // to an empty vector.
            if (all->span()[i])
                out.push_back(text(all->span()[i]->getLabel()));
        }
        return out;
    }

    JavaPtr<List> list;
    // As the tests read it: fired keeps each command's label in order, from keeps the displayable
    // it was fired for, and selectedThen keeps the list's selected index at that moment.
    JavaPtr<CommandRecorder> recorder;
};

// For each of the four types, a new list carries exactly one command, List::SELECT_COMMAND. The
// list and its choice group both refer to it, and firing it reports the list as the source. Types
// 0 and 5 are refused with IllegalArgumentException.
TEST_F(Lists, EveryNewListCarriesSelect)
{
    for (int type : { Choice::EXCLUSIVE, Choice::MULTIPLE, Choice::IMPLICIT, Choice::POPUP }) {
        SCOPED_TRACE(type);
        make(type, { "a", "b" });
        EXPECT_EQ(commands(), std::vector<std::string> { "Select" });
        EXPECT_EQ(list->m_selectCommand, List::SELECT_COMMAND);
        EXPECT_EQ(list->m_choiceGroup->selectCommand, List::SELECT_COMMAND);
        // The command is triggered on the inner form's canvas, yet the source recorded in from
        // must be the List and not its form.
        canvas()->triggerCommand(List::SELECT_COMMAND);
        ASSERT_EQ(recorder->fired.size(), 1u);
        EXPECT_EQ(recorder->from[0], static_cast<Displayable*>(list.get())) << "the list itself";
    }
    EXPECT_THROW(jnew<List>(jstr("x"), 0), java::lang::IllegalArgumentException);
    EXPECT_THROW(jnew<List>(jstr("x"), 5), java::lang::IllegalArgumentException);
}

// The highlight starts on element 0, and two DOWN presses move it to 2. FIRE then selects 2 before
// Select fires, which makes selectedThen[0] equal 2. A second FIRE on the same element fires
// again.
TEST_F(Lists, FireOnAnImplicitListSelectsThenFiresSelect)
{
    make(Choice::IMPLICIT, { "a", "b", "c" });
    EXPECT_EQ(list->getSelectedIndex(), -1);
    key(CanvasKeyCodes::KEY_DOWN);
    key(CanvasKeyCodes::KEY_DOWN);
    key(CanvasKeyCodes::KEY_FIRE);
    ASSERT_EQ(recorder->fired, std::vector<std::string> { "Select" });
    EXPECT_EQ(recorder->selectedThen[0], 2);
    key(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(recorder->fired.size(), 2u) << "fired again although the selection stayed";
}

// A command other than Select, here Back, still makes an IMPLICIT list select its highlighted
// element (2, after two DOWN presses) before the listener runs.
TEST_F(Lists, AnyCommandOnAnImplicitListSelectsTheHighlightedElementFirst)
{
    make(Choice::IMPLICIT, { "a", "b", "c" });
    JavaPtr<Command> back = jnew<Command>(jstr("Back"), Command::BACK, 1);
    list->addCommand(back);
    key(CanvasKeyCodes::KEY_DOWN);
    key(CanvasKeyCodes::KEY_DOWN);
    EXPECT_EQ(list->getSelectedIndex(), -1) << "moving selects nothing";
    canvas()->triggerCommand(back);
    ASSERT_EQ(recorder->fired, std::vector<std::string> { "Back" });
    EXPECT_EQ(recorder->selectedThen[0], 2);

    // Other types are left alone.
    make(Choice::EXCLUSIVE, { "a", "b", "c" });
    list->addCommand(back);
    key(CanvasKeyCodes::KEY_DOWN);
    canvas()->triggerCommand(back);
    EXPECT_EQ(recorder->selectedThen.at(0), 0);
}

// The canvas is painted onto a 240 x 320 surface before the row heights are read. The tap aims at
// the middle of row 1, which selects element 1 and moves the highlight to it without firing any
// command.
TEST_F(Lists, ATapSelectsButFiresNothing)
{
    make(Choice::IMPLICIT, { "a", "b", "c" });
    displaytest::Surface s(240, 320);
    canvas()->paint(s.g);
    ChoiceGroup* g = list->m_choiceGroup.get();
    int rowH = g->m_elementRowHeight(0);
    int x = g->x + g->contentX + 30;
    // Rows start 3 pixels below the content top and are separated by gaps of 4, so row 1's middle
    // is 3 + (rowH + 4) + rowH / 2; with rowH 14 that is 28. Row 0's height is used for both rows,
    // because both elements are one-line texts. Subtracting the canvas offset turns this logical y
    // into a screen y.
    int y = g->y + g->contentY + 3 + (rowH + 4) + rowH / 2 - canvas()->m_screenToLogicalOffsetY();
    canvas()->pointerPressed(x, y);
    canvas()->pointerReleased(x, y);
    EXPECT_EQ(list->getSelectedIndex(), 1);
    EXPECT_EQ(g->highlightedIndex, 1);
    EXPECT_TRUE(recorder->fired.empty());
}

// A null select command removes Select, and a second null has no effect. When one select command
// is replaced by another, the first stays as an ordinary command. Removing the current select
// command clears m_selectCommand, after which FIRE still selects but fires nothing.
TEST_F(Lists, SelectCommandIsSetReplacedAndRemoved)
{
    make(Choice::IMPLICIT, { "a", "b" });
    list->setSelectCommand(nullptr);
    EXPECT_TRUE(commands().empty());
    list->setSelectCommand(nullptr);
    EXPECT_TRUE(commands().empty()) << "a second null changes nothing";

    JavaPtr<Command> open = jnew<Command>(jstr("Open"), Command::ITEM, 1);
    JavaPtr<Command> play = jnew<Command>(jstr("Play"), Command::ITEM, 1);
    list->setSelectCommand(open);
    list->setSelectCommand(play);
    EXPECT_EQ(commands(), (std::vector<std::string> { "Open", "Play" })) << "the first stays as an ordinary command";
    EXPECT_EQ(list->m_choiceGroup->selectCommand, play);
    key(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(recorder->fired, std::vector<std::string> { "Play" });

    list->removeCommand(play);
    EXPECT_EQ(commands(), std::vector<std::string> { "Open" });
    EXPECT_EQ(list->m_selectCommand, nullptr);
    // The earlier FIRE left the highlight on 0, so DOWN moves it to 1 and FIRE selects 1. fired
    // stays at 1, the earlier Play.
    key(CanvasKeyCodes::KEY_DOWN);
    key(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(list->getSelectedIndex(), 1) << "FIRE still selects";
    EXPECT_EQ(recorder->fired.size(), 1u) << "but fires nothing";
}

// Removing the default Select through removeCommand clears the choice group's select command as
// well as the list's command slots.
TEST_F(Lists, RemovingSelectFromANewListLeavesNoSelectCommand)
{
    make(Choice::IMPLICIT, { "a" });
    list->removeCommand(List::SELECT_COMMAND);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(list->m_choiceGroup->selectCommand, nullptr);
}

// The title set on the list goes through to the inner form's title. The list reports the full 240
// x 320 screen, while the form's own height is below 320. The canvas the list reports is the inner
// form's canvas.
TEST_F(Lists, TitleTickerAndSizeComeFromTheFormAndTheScreen)
{
    make(Choice::EXCLUSIVE, { "a" });
    EXPECT_EQ(text(list->getTitle()), "Topics");
    list->setTitle(jstr("Renamed"));
    EXPECT_EQ(text(list->getTitle()), "Renamed");
    EXPECT_EQ(text(list->m_form->getTitle()), "Renamed") << "the title bar shows the form's title";
    JavaPtr<Ticker> ticker = jnew<Ticker>(jstr("news"));
    list->setTicker(ticker);
    EXPECT_EQ(list->getTicker(), ticker);
    list->setTicker(nullptr);
    EXPECT_EQ(list->getWidth(), 240);
    EXPECT_EQ(list->getHeight(), 320);
    EXPECT_LT(list->m_form->getHeight(), 320);
    EXPECT_EQ(list->getCorrespondingCanvas().get(), static_cast<Canvas*>(canvas()));
}

// A list with no elements has no highlight (-1). The first append puts the highlight on 0 and the
// second leaves it there, so FIRE selects element 0 and fires with 0 selected.
TEST_F(Lists, TheHighlightStartsOnTheFirstElementAlsoWhenAppendedLater)
{
    make(Choice::IMPLICIT, {});
    EXPECT_EQ(list->m_choiceGroup->highlightedIndex, -1);
    list->append(jstr("first"), nullptr);
    list->append(jstr("second"), nullptr);
    EXPECT_EQ(list->m_choiceGroup->highlightedIndex, 0);
    key(CanvasKeyCodes::KEY_FIRE);
    EXPECT_EQ(list->getSelectedIndex(), 0);
    EXPECT_EQ(recorder->selectedThen, std::vector<int> { 0 });
}

// Starting from a, b, c with a and c selected, getSelectedFlags counts 2. Inserting z gives z, a,
// b, c, and deleting index 3 removes c. set(1) renames a to A, and A is still selected, so set
// keeps the selection. Element 2 is b and is not selected. deleteAll leaves 0 elements and flags a
// relayout on the form or on the list.
TEST_F(Lists, ChoiceOperationsReachTheGroup)
{
    make(Choice::MULTIPLE, { "a", "b", "c" });
    list->setSelectedFlags(flags({ true, false, true }));
    JavaPtr<JArray<bool>> out = new JArray<bool>(3);
    EXPECT_EQ(list->getSelectedFlags(out), 2);
    list->insert(0, jstr("z"), nullptr);
    list->deleteJ(3);
    list->set(1, jstr("A"), nullptr);
    EXPECT_EQ(list->size(), 3);
    EXPECT_EQ(text(list->getString(1)), "A");
    EXPECT_TRUE(list->isSelected(1));
    EXPECT_FALSE(list->isSelected(2));
    list->deleteAll();
    EXPECT_EQ(list->size(), 0);
    EXPECT_TRUE(list->m_form->needsRelayout() || list->needsRelayout());
}

} // namespace
