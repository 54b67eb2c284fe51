#pragma once
#include "host/DeviceProfile.h"
#include "host/EventLoop.h"
#include "host/GlSurface.h"
#include <memory>
#include <string>

namespace platform {

// The output size and shift of a device profile, as the launch measures them.
struct OutputMeasure {
    int width = 0;
    int height = 0;
    int shiftScale = 0;
};
// The output size and shift of a device profile, as the launch measures them; in landscape the width is the
// longer side.
OutputMeasure measureOutput(const host::DeviceProfile& profile, bool landscape);

// The GL surface of the launch: made and set up on the calling thread, then released there so the drawing
// thread can make it current. Null with a message when no surface can be made.
std::unique_ptr<host::GlSurface> createLaunchSurface(int width, int height, host::FrameSink& sink, std::string& error);

} // namespace platform
