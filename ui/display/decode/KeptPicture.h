#pragma once
// One decoded picture kept for the application: the shell decodes the launch image to show it while the
// window first appears, and the application's first picture read by name is that same file (its splash).
// Kept here, that read takes the pixels instead of reading and decoding the file a second time.
#include "host/PictureMemory.h"
#include <string>

namespace imagedecode {

// Keeps width x height pixels (bytes R, G, B, A, stride = width) decoded from the bundle picture `name`, as the
// application names it; rgba is taken, and any picture kept before is dropped.
void keepPicture(const std::string& name, int width, int height, host::PictureBuffer& rgba);

// The first picture read by name asks here: true, with the pixels moved into rgba, when it is the kept one.
// The kept picture is dropped either way, so it never outlives the start-up it was kept for.
bool takeKeptPicture(const std::string& name, int& width, int& height, host::PictureBuffer& rgba);

void dropKeptPicture();

} // namespace imagedecode
