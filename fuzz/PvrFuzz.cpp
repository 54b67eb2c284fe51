// PVR files and bare PVRTC through the compressed upload, with and without a driver that takes PVRTC: the
// levels handed to GL or decoded must lie inside the data, whatever the header says.
#include "TextureUploadFuzz.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/nio/ByteBuffer.h"
#include "texture/CompressedUpload.h"
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const gles::GlFunctions withPvrtc = texturefuzz::table(true);
    static const gles::GlFunctions withoutPvrtc = texturefuzz::table(false);
    JavaPtr<JArray<signed char>, true> bytes = new JArray<signed char>(int(size));
    if (size)
        std::memcpy(bytes->span(), data, size);
    JavaPtr<java::nio::ByteBuffer, true> buffer = java::nio::ByteBuffer::wrap(bytes);
    int format = 0x8C00 + int(size & 3);
    int side = 1 << (size % 7);
    for (const gles::GlFunctions* table : { &withPvrtc, &withoutPvrtc }) {
        gles::installGlFunctions(table);
        texturefuzz::unpackAlignment = 4;
        gles::compressedTexImage2D(GL_TEXTURE_2D, 0, format, side, side, 0, int(size), buffer);
        // An image size past the data must not make the upload read past it.
        texturefuzz::unpackAlignment = 4;
        try {
            gles::compressedTexImage2D(GL_TEXTURE_2D, 0, format, side, side, 0, int(size) + 4096, buffer);
        } catch (java::lang::IllegalArgumentException&) {
            // Data handed to GL unchanged must hold the image size; only that road refuses it.
        }
    }
    gles::installGlFunctions(nullptr);
    return 0;
}
