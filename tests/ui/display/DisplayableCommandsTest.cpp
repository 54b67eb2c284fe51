/*
 * Tests Displayable's command slots, its defaults for title, ticker, listener and corresponding
 * canvas, the rule that a displayable listening to itself keeps no count on itself, Command's
 * argument checks, and the size taken from the screen. The command helper builds priority 1
 * commands, slots renders a command array with "-" for empty entries so holes stay visible, and
 * ListeningCanvas is a recording canvas that can serve as its own CommandListener. Most tests
 * stand alone without the display fixture and work straight on new canvases.
 */
#include "DisplaySpineFixture.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/CommandListener.h"

namespace displaytest {
namespace {

    using CommandArray = JArray<JavaPtr<Command>>;

    // Every command made here has priority 1; the type defaults to SCREEN.
    JavaPtr<Command> command(const char* label, int type = Command::SCREEN)
    {
        return jnew<Command>(jstr(label), type, 1);
    }

    // Its commandAction does nothing; the class exists so a canvas can be its own listener.
    class ListeningCanvas : public RecordingCanvas, public virtual CommandListener {
    public:
        TOLV_CLASS(ListeningCanvas, "displaytest.ListeningCanvas", RecordingCanvas, CommandListener)
        void commandAction(JavaPtr<Command>, JavaPtr<Displayable>) override { }
    };

    // Null entries print as "-", so an emptied slot still shows in the result.
    std::vector<std::string> slots(const JavaPtr<CommandArray>& commands)
    {
        std::vector<std::string> out;
        for (int i = 0; i < commands->length; ++i)
            out.push_back(commands->span()[i] ? commands->span()[i]->getLabel()->val() : "-");
        return out;
    }

    TEST(DisplayableCommands, ANewCanvasHasNothingAndDrawsItself)
    {
        auto canvas = newCanvas();
        EXPECT_EQ(canvas->getCommands()->length, 0);
        EXPECT_EQ(canvas->getTitle(), nullptr);
        EXPECT_EQ(canvas->getTicker(), nullptr);
        EXPECT_EQ(canvas->getCommandListener(), nullptr);
        // The canvas corresponds to itself through the flag, while the pointer field stays null.
        EXPECT_EQ(canvas->getCorrespondingCanvas(), canvas);
        EXPECT_TRUE(canvas->m_correspondingCanvasIsSelf);
        EXPECT_EQ(canvas->m_correspondingCanvas, nullptr);
    }

    TEST(DisplayableCommands, AddRemoveReuseTheHighestEmptySlot)
    {
        auto canvas = newCanvas();
        auto a = command("a"), b = command("b"), c = command("c"), d = command("d");
        canvas->addCommand(a);
        // Adding the same command twice keeps one entry, as the three-slot result shows.
        canvas->addCommand(a);
        canvas->addCommand(b);
        canvas->addCommand(c);
        EXPECT_EQ(slots(canvas->getCommands()), (std::vector<std::string> { "a", "b", "c" }));
        canvas->removeCommand(b);
        // d goes into slot 1, the one b left.
        canvas->addCommand(d);
        EXPECT_EQ(slots(canvas->getCommands()), (std::vector<std::string> { "a", "d", "c" }));

        canvas->removeCommand(a);
        canvas->removeCommand(c);
        canvas->removeCommand(command("absent"));
        // Slots 0 and 2 are empty here and b goes into 2, the highest empty one.
        canvas->addCommand(b);
        EXPECT_EQ(slots(canvas->getCommands()), (std::vector<std::string> { "-", "d", "b" }));
        int empty = 0;
        // The index of d comes back, and the empty-slot output reports 0, the only hole left.
        EXPECT_EQ(Displayable::findCommandIndex(canvas->getCommands(), d, &empty), 1);
        EXPECT_EQ(empty, 0);
        // Searching for null finds the first empty entry, index 0.
        EXPECT_EQ(Displayable::findCommandIndex(canvas->getCommands(), nullptr), 0);
        // With no array the result is -1 and the empty-slot output is set to -1 as well.
        EXPECT_EQ(Displayable::findCommandIndex(nullptr, d, &empty), -1);
        EXPECT_EQ(empty, -1);
        EXPECT_THROW(canvas->addCommand(nullptr), java::lang::NullPointerException);
    }

    TEST(DisplayableCommands, ADisplayableThatListensToItselfHoldsNoCountOnItself)
    {
        JavaPtr<ListeningCanvas> canvas(new ListeningCanvas());
        canvas->TOLVinvokeconstructor(false);
        // Read after the constructor, so only setCommandListener can change the count.
        int countBefore = canvas.smart->refCount.load();
        canvas->setCommandListener(JavaPtr<CommandListener>(canvas.get()));
        EXPECT_TRUE(canvas->m_commandListenerIsSelf);
        // The listener is kept by the flag rather than a pointer, so the count stays put, and the
        // getter still returns a pointer sharing the canvas's own control block.
        EXPECT_EQ(canvas.smart->refCount.load(), countBefore);
        EXPECT_EQ(canvas->getCommandListener().smart, canvas.smart);
        canvas->setCommandListener(nullptr);
        EXPECT_FALSE(canvas->m_commandListenerIsSelf);
        EXPECT_EQ(canvas->getCommandListener(), nullptr);
    }

    TEST(DisplayableCommands, CommandChecksLabelThenType)
    {
        // An empty label and a negative priority are both accepted.
        EXPECT_NO_THROW(jnew<Command>(jstr(""), Command::SCREEN, 0));
        EXPECT_NO_THROW(jnew<Command>(jstr("x"), Command::ITEM, -5));
        for (int type : { 0, 9, -1 })
            EXPECT_THROW(jnew<Command>(jstr("x"), type, 0), java::lang::IllegalArgumentException) << type;
        // A null label with the invalid type 0 throws NullPointerException, which shows the label
        // is checked before the type.
        EXPECT_THROW(jnew<Command>(JavaPtr<java::lang::String>(), 0, 0), java::lang::NullPointerException);
        auto c = jnew<Command>(jstr("Short"), Command::BACK, 100000);
        // With no long label given it stays null, and a large priority is kept as passed.
        EXPECT_EQ(c->getLongLabel(), nullptr);
        EXPECT_EQ(c->getPriority(), 100000);
        EXPECT_EQ(c->getCommandType(), Command::BACK);
    }

    TEST(DisplayableCommands, SizeIsTheScreens)
    {
        // Displayable sizes are read from these static screen values.
        Display::screenWidth.store(640);
        Display::screenHeight.store(960);
        auto canvas = newCanvas();
        EXPECT_EQ(canvas->getWidth(), 640);
        EXPECT_EQ(canvas->getHeight(), 960);
        EXPECT_EQ(Displayable::TICKER_PIXELS_PER_SEC, 0);
    }

} // namespace
} // namespace displaytest
