#pragma once
// The launch image: the bundle's picture shown from the moment the window exists until the first frame, as
// the image view shows it on the device. In a headless run it is the first frame written.
#include "host/DeviceProfile.h"
#include "host/FrameSink.h"
#include "host/PictureMemory.h"
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The names tried in the bundle, in order: on a retina screen "Default" (the 2x picture, else the plain one),
// on an iPad larger than 640 pixels both ways the portrait or landscape picture, else "Default.png".
std::vector<std::string> launchImageNames(const host::DeviceProfile& profile, bool landscape);

// A decoded picture fitted to the output: turned a quarter turn the way the interface rotation `cache` asks
// when its shape lies the other way round, then scaled to width x height (bytes R, G, B, A).
std::vector<uint8_t> fitLaunchImage(
    const std::vector<uint8_t>& rgba, int imageWidth, int imageHeight, int width, int height, int cache);

// Reads, decodes and fits the first launch image the bundle holds (through the bundle's name mapping, "x.png"
// read as "x_png"); empty when there is none or it does not decode. A picture of the output's size is
// returned as decoded, without a copy.
host::PictureBuffer loadLaunchImage(
    const host::DeviceProfile& profile, bool landscape, int width, int height, int cache);

// Hands the launch image, fitted to the window's picture of width x height, to the sink; false (nothing shown)
// when the bundle has none.
bool presentLaunchImage(
    host::FrameSink& sink, const host::DeviceProfile& profile, bool landscape, int width, int height, int cache);

} // namespace platform
