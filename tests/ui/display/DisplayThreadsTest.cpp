// Changes of screen, touch delivery and ticks from three threads at once, as the application's thread, the
// main thread and the ticker make them. Run under ThreadSanitizer through the "threads" label.
#include "DisplayShellHooks.h"
#include "DisplaySpineFixture.h"
#include "LCDUI.h"
#include "platform/ShellHooks.h"

namespace displaytest {
namespace {

    class ThreadsDisplay : public DisplaySpine { };

    // Show and hide alternate on every canvas, starting with show.
    void expectAlternatingNotifications(RecordingCanvas& canvas, bool endsShown)
    {
        std::string last = "hide";
        for (auto& e : canvas.events()) {
            if (e.what != "show" && e.what != "hide")
                continue;
            EXPECT_NE(e.what, last);
            last = e.what;
        }
        EXPECT_EQ(last == "show", endsShown);
    }

    TEST_F(ThreadsDisplay, SetCurrentTouchesAndTicksFromThreeThreads)
    {
        constexpr int rounds = 400;
        registerDisplayShellHooks();
        JavaPtr<RecordingCanvas> canvases[3] = { newCanvas("a"), newCanvas("b"), newCanvas("c") };
        display->setCurrent(canvases[0]);

        std::thread application([&] {
            for (int i = 1; i <= rounds; ++i) {
                display->setCurrent(canvases[i % 3]);
                if (JavaPtr<Canvas> current = java_cast<Canvas>(display->getCurrent()))
                    current->repaint();
            }
        });
        std::thread input([] {
            auto& shell = platform::shellHooks().display;
            for (int i = 0; i < rounds; ++i) {
                shell.pointer(platform::PointerPhase::Pressed, i, i);
                shell.pointer(platform::PointerPhase::Dragged, i, i + 1);
                shell.pointer(platform::PointerPhase::Released, i, i + 2);
            }
        });
        std::thread ticker([] {
            for (int i = 0; i < rounds; ++i)
                platform::shellHooks().display.tickLCDUI(50);
        });
        application.join();
        input.join();
        ticker.join();
        // The last request need not win: asking for the current canvas while another change is pending
        // leaves that change in place. A fresh request after the storm is carried out as usual.
        auto last = newCanvas("last");
        display->setCurrent(last);
        Display::tickLCDUI(50);
        EXPECT_EQ(display->getCurrent(), last);
        EXPECT_EQ(Display::setCurrentRequested.load(), 0);
        for (auto& canvas : canvases)
            expectAlternatingNotifications(*canvas, false);
        expectAlternatingNotifications(*last, true);
    }

} // namespace
} // namespace displaytest
