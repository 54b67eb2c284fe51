// Input on one thread, the application changing the form on another, and the LCDUI tick laying out, ticking
// and painting on a third: the LCDUI lock keeps them apart (run under ThreadSanitizer by make tsan).
#include "GraphicsTestSupport.h"
#include "ScreensTestSupport.h"
#include "javax/microedition/lcdui/CanvasFrameHooks.h"
#include <atomic>
#include <thread>

namespace {

using namespace screenstest;

class ThreadsForm : public ScreensFixture {
protected:
    void released() override { form = nullptr; }
    JavaPtr<Form> form;
};

TEST_F(ThreadsForm, InputAndChangesRaceTheTick)
{
    // Frames are painted in software and go nowhere.
    CanvasFrameHooks savedFrames = canvasFrameHooks();
    canvasFrameHooks() = {};
    displaytest::Surface surface(240, 320);
    Display::masterGraphics.store(surface.g);

    form = jnew<Form>(jstr("Race"));
    JavaPtr<StringItem> changing = textItem("changing text");
    form->append(changing);
    for (int i = 0; i < 6; ++i)
        form->append(ProbeItem::make(20 + i, 30, Item::LAYOUT_NEWLINE_BEFORE));
    show(form);
    FormCanvas* canvas = canvasOf(form);

    std::atomic<bool> stop { false };
    std::thread ticker([&] {
        while (!stop.load()) {
            Display::tickLCDUI(50);
            std::this_thread::yield();
        }
    });
    std::thread application([&] {
        for (int i = 0; i < 200; ++i) {
            JavaPtr<ProbeItem> item = ProbeItem::make(10, 10 + i % 20);
            form->append(item);
            changing->setText(
                i % 2 ? jstr("a longer text that needs more than one line of the form to show") : jstr("short"));
            form->deleteJ(form->size() - 1);
            if (i % 50 == 0)
                form->insert(1, ProbeItem::make(5, 5));
        }
    });
    for (int i = 0; i < 200; ++i) {
        int key = i % 3 ? CanvasKeyCodes::KEY_DOWN : CanvasKeyCodes::KEY_UP;
        canvas->keyPressed(key);
        canvas->keyReleased(key);
        canvas->pointerPressed(30, 60 + i % 200);
        canvas->pointerReleased(30, 60 + i % 200);
    }
    application.join();
    stop.store(true);
    ticker.join();

    Display::tickLCDUI(50);
    EXPECT_EQ(form->size(), 7 + 4);
    ASSERT_TRUE(form->m_highlightedItem);
    EXPECT_GE(form->m_indexForItem(form->m_highlightedItem), 0);
    EXPECT_FALSE(form->needsRelayout());

    Display::masterGraphics.store(nullptr);
    Display::tidyUp();
    canvasFrameHooks() = savedFrames;
}

} // namespace
