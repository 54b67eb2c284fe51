/*
 * Measures the output a device profile gives the launch and makes the launch's GL surface. The
 * surface gets its buffers set up and is then released, so another thread can take it.
 */
#include "platform/Launch.h"
#include "platform/BuildConstants.h"

namespace platform {

OutputMeasure measureOutput(const host::DeviceProfile& profile, bool landscape)
{
    OutputMeasure measure;
    if (USE_RETINA_DISPLAY && profile.retina) {
        // On a retina screen the output is in device pixels.
        measure.shiftScale = (USES_3D_GRAPHICS && !ATTEMPTS_2D_OVER_3D) ? 0 : 1;
        measure.width = profile.outputWidth;
        measure.height = profile.outputHeight;
    } else {
        // Without retina, each step of the profile's shift halves the size: outputWidth 640 with
        // shiftScale 1 gives 320.
        measure.width = profile.outputWidth >> profile.shiftScale;
        measure.height = profile.outputHeight >> profile.shiftScale;
    }
    // Only a size that is taller than wide is swapped: 320x480 in landscape becomes 480x320, and
    // 480x320 stays as it is.
    if (landscape && measure.width < measure.height)
        std::swap(measure.width, measure.height);
    return measure;
}

std::unique_ptr<host::GlSurface> createLaunchSurface(int width, int height, host::FrameSink& sink, std::string& error)
{
    std::unique_ptr<host::GlSurface> surface = host::createGlSurface(width, height, error);
    if (!surface)
        return nullptr;
    surface->setFrameSink(&sink);
    surface->setPresentRate(60);
    if (!surface->setupBuffers()) {
        error = "the GL framebuffer is not complete";
        surface->release();
        return nullptr;
    }
    // The context must be free for the drawing thread.
    surface->release();
    return surface;
}

} // namespace platform
