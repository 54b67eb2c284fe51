#pragma once
// glCompressedTexImage2D as the binding offers it: whole PVR and DDS files and bare S3TC blocks are split
// into levels (and decoded where the driver cannot take them); every other format goes to GL unchanged.
#include "java/nio/Buffer.h"

namespace gles {

void compressedTexImage2D(int target, int level, int internalformat, int width, int height, int border, int imageSize,
    const JavaPtr<::java::nio::Buffer, true>& data);

} // namespace gles
