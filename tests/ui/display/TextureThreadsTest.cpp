// Images made on a loading thread while the drawing thread runs frames: registration, release marking and
// the frame-start sweep meet only under the registry's lock (run under ThreadSanitizer by `make tsan`).
#include "TwoDOverThreeDTestSupport.h"
#include "gl2d/TextureRegistry.h"
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

// Mesa's software rasteriser is not built with ThreadSanitizer: its worker threads synchronise in ways the
// tool cannot see, so reports from inside it are noise. Our own code stays fully checked.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:swrast_dri.so\n"
           "race:swrast_dri.so\n";
}

namespace {

using namespace gl2dtest;

class ThreadsTwoDOverThreeD : public TwoDOverThreeDFixture { };

TEST_F(ThreadsTwoDOverThreeD, ImagesFromALoadingThreadWhileFramesRun)
{
    drawEmptyFrame(); // whatever earlier tests released is gone before counting
    surface->release();
    int before = gl2d::registeredTextureCount();
    int presentedBefore = capture.presented;

    std::mutex mutex;
    std::deque<JavaPtr<Image>> loaded;
    std::atomic<bool> loading { true };

    std::thread loader([&] {
        for (int i = 0; i < 300; ++i) {
            JavaPtr<Image> img = i % 2 ? Image::createImage(3 + i % 13, 2 + i % 7) : patternImage(4 + i % 9, 5, 0x80);
            JavaPtr<Graphics> g = img->getGraphics();
            g->setColor(0x10 * (i % 16));
            g->fillRect(0, 0, 2, 2);
            JavaPtr<Image> dropped = Image::createImage(5, 5); // released at once, on this thread
            dropped = nullptr;
            std::lock_guard lock(mutex);
            loaded.push_back(img);
        }
        loading.store(false);
    });

    int frames = 0;
    std::thread drawing([&] {
        std::vector<JavaPtr<Image>> shown;
        for (;;) {
            bool more = loading.load();
            {
                std::lock_guard lock(mutex);
                while (!loaded.empty()) {
                    shown.push_back(loaded.front());
                    loaded.pop_front();
                }
            }
            if (shown.size() > 6)
                shown.erase(shown.begin(), shown.end() - 6); // released on the drawing thread
            for (size_t i = 0; i < shown.size(); ++i)
                screen->drawImage(shown[i], int(i) * 10, 10, 0);
            screen->fillRect(0, 0, 4, 4);
            gl2d::flushGraphics2DOver3D(*screen);
            ++frames;
            if (!more && frames >= 20)
                break;
        }
        shown.clear();
        surface->release();
    });
    loader.join();
    drawing.join();

    EXPECT_GT(frames, 0);
    EXPECT_EQ(capture.presented - presentedBefore, frames);
    drawEmptyFrame();
    EXPECT_EQ(gl2d::registeredTextureCount(), before);
}

} // namespace
