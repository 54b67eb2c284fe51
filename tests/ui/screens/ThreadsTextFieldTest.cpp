// Typing and picking on the input thread, the application setting texts and dates on another, and the LCDUI
// tick painting on a third: the LCDUI lock keeps the text, caret and rows whole (run under ThreadSanitizer by
// make tsan).
#include "GraphicsTestSupport.h"
#include "TextFieldTestSupport.h"
#include "java/util/Date.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include "javax/microedition/lcdui/DateField.h"
#include "javax/microedition/lcdui/LcduiLock.h"
#include "platform/ShellHooks.h"
#include <atomic>
#include <thread>

namespace {

using namespace screenstest;

class ThreadsTextField : public FieldFixture {
protected:
    void released() override
    {
        FieldFixture::released();
        dates = nullptr;
    }
    JavaPtr<DateField> dates;
};

TEST_F(ThreadsTextField, TypingEditsAndPaintingRaceTheTick)
{
    CanvasFrameHooks savedFrames = canvasFrameHooks();
    canvasFrameHooks() = {};
    displaytest::Surface surface(240, 320);
    Display::masterGraphics.store(surface.g);

    editing("start", 60, TextField::PASSWORD);
    dates = jnew<DateField>(jstr("When"), DateField::DATE_TIME);
    form->append(dates);
    FormCanvas* canvas = canvasOf(form);
    auto typed = platform::shellHooks().display.characterTyped;

    std::atomic<bool> stop { false };
    std::thread ticker([&] {
        while (!stop.load()) {
            TestClock::now.fetch_add(50);
            canvas->setNeedsRepaint();
            Display::tickLCDUI(50);
            std::this_thread::yield();
        }
    });
    std::thread application([&] {
        for (int i = 0; i < 300; ++i) {
            if (i % 3 == 0)
                field->setString(jstr("abc def ghi jkl mno pqr stu vwx"));
            try {
                field->insert(jstr("xy"), field->getCaretPosition());
                field->deleteJ(0, 1);
            } catch (java::lang::Throwable&) {
                // The text may have grown to the maximum meanwhile.
            }
            if (i % 50 == 0)
                field->setConstraints(i % 100 ? TextField::ANY : TextField::PASSWORD);
            dates->setDate(jnew<java::util::Date>(1000LL * 3600 * 24 * i));
        }
    });
    for (int i = 0; i < 300; ++i) {
        form->m_highlightItem(0, 0);
        tap(keypad(2 + i % 8));
        tap(i % 5 ? CanvasKeyCodes::KEY_a + i % 26 : CanvasKeyCodes::KEY_DELETE);
        typed('A' + i % 26);
        tap(i % 2 ? CanvasKeyCodes::KEY_LEFT : CanvasKeyCodes::KEY_DOWN);
        if (i % 20 == 0) {
            // Into the date field, open a picker, step, and close it again.
            form->m_highlightItem(1, 0);
            tap(CanvasKeyCodes::KEY_FIRE);
            tap(CanvasKeyCodes::KEY_RIGHT);
            // As a soft key does: under the LCDUI lock, taken before the canvas's own input scope.
            LcduiGuard ui(lcduiLock());
            if (JavaPtr<Command> save = dates->saveCommand)
                canvas->triggerCommand(save);
        }
    }
    application.join();
    stop.store(true);
    ticker.join();

    int size = field->size();
    EXPECT_EQ(size, field->getString()->length());
    EXPECT_LE(field->getCaretPosition(), size);
    EXPECT_EQ(field->m_displayText->length(), size);
    EXPECT_EQ(dates->view, DateField::VIEW_NONE);

    Display::masterGraphics.store(nullptr);
    Display::tidyUp();
    canvasFrameHooks() = savedFrames;
}

} // namespace
