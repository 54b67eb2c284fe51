#include "FrameBufferPath.h"
#include "EGLSurfaceControl.h"
#include "PlatformGlobals.h"
#include "egl/FramePacer.h"
#include "platform/BuildConstants.h"
#include "platform/Orientation.h"
#include "platform/ShellContext.h"
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

size_t frameBufferWords() { return size_t(outputWidth) * size_t(outputHeight); }

// The copy holds a picture the window was given: false until the first frame, and again whenever the
// window's picture may have come from elsewhere (new buffers, the GL view shown instead).
std::atomic<bool> copyPresented { false };

// Software frames are paced like GL frames, so a drawing loop that never blocks does not spin.
host::FramePacer& softwarePacer()
{
    static host::FramePacer pacer(60);
    return pacer;
}

void postToMain(void (*work)())
{
    host::EventLoop* loop = platform::shellContext().loop;
    if (!loop || !loop->mainThread().postToMain(work))
        work();
}

} // namespace

void allocateFrameBuffers()
{
    if (ATTEMPTS_2D_OVER_3D)
        return;
    freeFrameBuffers();
    copyPresented.store(false);
    size_t words = frameBufferWords();
    frameBufferPixels = static_cast<uint32_t*>(std::malloc(words * 4));
    if (frameBufferPixels) {
        for (size_t i = 0; i < words; ++i)
            frameBufferPixels[i] = 0xFF000000u;
    }
    if (USES_2D_GRAPHICS)
        frameBufferPixelsCopy = static_cast<uint32_t*>(std::calloc(words, 4));
}

void freeFrameBuffers()
{
    std::free(frameBufferPixels);
    std::free(frameBufferPixelsCopy);
    frameBufferPixels = nullptr;
    frameBufferPixelsCopy = nullptr;
}

const void* getFrameBufferPixels(void*) { return frameBufferPixelsCopy; }

void forgetPresentedFrame() { copyPresented.store(false); }

// The picture is read from the copy, never from the buffer the drawing thread goes on writing. The copy is
// also the last presented picture: a frame that repeats it leaves the window alone.
bool frameBufferUpdate()
{
    if (!USES_2D_GRAPHICS || !in2dmode.load() || !frameBufferPixels || !frameBufferPixelsCopy)
        return false;
    size_t bytes = frameBufferWords() * 4;
    if (copyPresented.load() && std::memcmp(frameBufferPixelsCopy, frameBufferPixels, bytes) == 0)
        return false;
    std::memcpy(frameBufferPixelsCopy, frameBufferPixels, bytes);
    copyPresented.store(true);
    if (host::FrameSink* sink = platform::shellContext().frameSink) {
        host::FrameView frame;
        frame.width = outputWidth;
        frame.height = outputHeight;
        frame.rgba = static_cast<const uint8_t*>(getFrameBufferPixels(nullptr));
        if (platform::softwarePictureTurned()) {
            // The image view turns the picture onto the upright screen.
            static std::mutex turnedMutex;
            static std::vector<uint32_t> turned;
            std::lock_guard lock(turnedMutex);
            platform::turnPicture(frameBufferPixelsCopy, outputWidth, outputHeight, landscapeModeOrientationCache,
                turned, frame.width, frame.height);
            frame.rgba = reinterpret_cast<const uint8_t*>(turned.data());
            sink->frameReady(frame);
        } else {
            sink->frameReady(frame);
        }
    }
    softwarePacer().waitForNextSlot();
    return true;
}

// The window shows one picture: in2dmode names its source. The fade that the swap's kind asks for is not drawn
// on the desktop; the sources change at once.
int openEGLStartStopTransition() { return 1; }

void eglStart() { in2dmode.store(0); }

void eglStop()
{
    copyPresented.store(false);
    in2dmode.store(1);
}

void requestEglStart() { postToMain(&eglStart); }
void requestEglStop() { postToMain(&eglStop); }
