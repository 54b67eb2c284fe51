// DDS files and bare S3TC blocks through the compressed upload: the levels found and decoded must lie inside
// the data, whatever the header says.
#include "TextureUploadFuzz.h"
#include "java/nio/ByteBuffer.h"
#include "texture/CompressedUpload.h"
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const gles::GlFunctions table = texturefuzz::table(false);
    gles::installGlFunctions(&table);
    JavaPtr<JArray<signed char>, true> bytes = new JArray<signed char>(int(size));
    if (size)
        std::memcpy(bytes->span(), data, size);
    JavaPtr<java::nio::ByteBuffer, true> buffer = java::nio::ByteBuffer::wrap(bytes);
    // The format picks the decoder for bare blocks; their sides come from the size.
    int format = 0x83F0 + int(size & 3);
    int side = int(size % 37);
    gles::compressedTexImage2D(GL_TEXTURE_2D, 0, format, side, side / 2 + 1, 0, int(size), buffer);
    gles::compressedTexImage2D(GL_TEXTURE_2D, 0, format, side, side, 0, int(size / 2), buffer);
    gles::installGlFunctions(nullptr);
    return 0;
}
