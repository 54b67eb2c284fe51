/*
 * Implements the binding's compressed texture upload on top of the GL function table. It first
 * finds the caller's bytes at the buffer's position, then picks a path by format. PVRTC data that
 * begins as a PVR file is split into levels by readPvr and then either passed to the driver or
 * decoded to RGBA. S3TC data, whether a DDS file or bare blocks, is always decoded to RGBA here,
 * and bare PVRTC is decoded only when gl().pvrtc is false. Other data goes to GL's
 * CompressedTexImage2D as given, and rejected input returns without any upload.
 */
#include "texture/CompressedUpload.h"
#include "binding/Arguments.h"
#include "texture/DdsFile.h"
#include "texture/PvrFile.h"
#include "texture/PvrtcDecoder.h"
#include <memory>
#include <new>

namespace gles {

namespace {

    // The GLES headers name only DXT1 of the S3TC formats.
    constexpr int kDxt3 = 0x83F2;
    constexpr int kDxt5 = 0x83F3;

    // Relies on the four IMG PVRTC enumerants being consecutive, from RGB 4-bit through RGBA
    // 2-bit.
    bool isPvrtcFormat(int f)
    {
        return f >= GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG && f <= GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG;
    }
    bool isTwoBitPvrtc(int f)
    {
        return f == GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG || f == GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG;
    }
    // Covers DXT1 RGB and RGBA, DXT3 and DXT5. Since only DXT3 and DXT5 are tested in s3tcKindOf,
    // both DXT1 enumerants decode as Dxt1.
    bool isS3tcFormat(int f) { return f >= GL_COMPRESSED_RGB_S3TC_DXT1_EXT && f <= kDxt5; }

    S3tcKind s3tcKindOf(int f) { return f == kDxt3 ? S3tcKind::Dxt3 : f == kDxt5 ? S3tcKind::Dxt5 : S3tcKind::Dxt1; }

    // Bounds every level size before a decode buffer is allocated. A driver answer of 0 or less
    // falls back to 4096, and anything above 65536 is cut to 65536.
    int maxTextureSide()
    {
        GLint side = 0;
        gl().GetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        if (side <= 0)
            return 4096;
        return side > 65536 ? 65536 : side;
    }

    // Decodes each level into RGBA and uploads it; stops at a level whose texels cannot be allocated, since
    // the ones after it would be read from the wrong place.
    template <class Decode> void uploadDecoded(int target, const std::vector<TextureLevel>& levels, Decode decode)
    {
        for (const TextureLevel& l : levels) {
            // For example, an 8 x 8 level needs 8 x 8 x 4 = 256 bytes of RGBA.
            size_t bytes = size_t(l.width) * size_t(l.height) * 4;
            std::unique_ptr<uint8_t[]> texels(new (std::nothrow) uint8_t[bytes]);
            if (!texels)
                return;
            decode(l, texels.get());
            gl().TexImage2D(target, l.level, GL_RGBA, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.get());
        }
    }

    void uploadPvr(
        int target, int level, int internalformat, int border, int imageSize, const uint8_t* data, long long limit)
    {
        PvrTexture pvr = readPvr(data, imageSize, limit, level, maxTextureSide());
        // Levels the driver can take are passed through with each level's own byte count and file
        // offset; border is forwarded unchanged.
        if (pvr.upload.compressed) {
            if (gl().pvrtc) {
                for (const TextureLevel& l : pvr.levels)
                    gl().CompressedTexImage2D(
                        target, l.level, internalformat, l.width, l.height, border, GLsizei(l.bytes), data + l.offset);
                return;
            }
            // Without driver PVRTC, every level is checked for decodability before the first
            // upload, so one bad level leaves the texture untouched rather than half filled.
            for (const TextureLevel& l : pvr.levels)
                if (!pvrtcDecodable(l.width, l.height))
                    return;
            uploadDecoded(target, pvr.levels, [&](const TextureLevel& l, uint8_t* texels) {
                decodePvrtcLevel(data + l.offset, l.width, l.height, pvr.upload.twoBits, texels);
            });
            return;
        }
        // An uncompressed PVR with no levels uploads nothing and leaves the unpack alignment
        // alone.
        if (pvr.levels.empty())
            return;
        // Levels are packed without row padding; GL's unpack alignment must say so for the upload.
        GLint alignment = 4;
        gl().GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        // For example, an RGB byte level 3 texels wide has 9-byte rows; with alignment 4, GL would
        // step 12 bytes per row.
        if (alignment != 1)
            gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const TextureLevel& l : pvr.levels)
            gl().TexImage2D(target, l.level, pvr.upload.format, l.width, l.height, 0, pvr.upload.format,
                pvr.upload.type, data + l.offset);
        // Puts back the value read before the uploads, so the caller's unpack state is unchanged
        // after the call.
        if (alignment != 1)
            gl().PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }

    void uploadS3tc(
        int target, int level, int internalformat, int width, int height, const uint8_t* data, long long limit)
    {
        S3tcKind kind = s3tcKindOf(internalformat);
        std::vector<TextureLevel> levels;
        // For a DDS file, its FourCC and its own sizes replace internalformat, width and height: a
        // DXT5 file sent as DXT1 decodes as DXT5.
        if (isDds(data, limit)) {
            DdsTexture dds = readDds(data, limit, level, maxTextureSide());
            kind = dds.kind;
            levels = std::move(dds.levels);
        } else {
            // Bare blocks make one level sized from width and height, and none at all when they do
            // not fit in limit.
            levels = bareS3tcLevels(kind, width, height, limit, level, maxTextureSide());
        }
        uploadDecoded(target, levels, [&](const TextureLevel& l, uint8_t* texels) {
            decodeS3tcLevel(kind, data + l.offset, l.width, l.height, texels);
        });
    }

    void uploadBarePvrtc(
        int target, int level, int internalformat, int width, int height, const uint8_t* data, long long limit)
    {
        bool twoBits = isTwoBitPvrtc(internalformat);
        long long bytes = pvrtcLevelBytes(width, height, twoBits);
        // Any failed check returns with no upload and with no error raised by this code.
        if (bytes < 0 || bytes > limit || !pvrtcDecodable(width, height) || width > maxTextureSide()
            || height > maxTextureSide())
            return;
        // A single level at offset 0, carrying the level number the caller gave.
        uploadDecoded(target, { { level, width, height, 0, bytes } }, [&](const TextureLevel& l, uint8_t* texels) {
            decodePvrtcLevel(data, l.width, l.height, twoBits, texels);
        });
    }

} // namespace

void compressedTexImage2D(int target, int level, int internalformat, int width, int height, int border, int imageSize,
    const JavaPtr<::java::nio::Buffer, true>& data)
{
    long long left = bytesLeft(data.get());
    // A negative count from bytesLeft becomes IllegalArgumentException before the storage is read.
    if (left < 0)
        throwIllegalArgument();
    // Byte address of the buffer's position: an IntBuffer at position 3, with 4-byte elements,
    // starts 12 bytes into its storage.
    const uint8_t* bytes = data->backingStorage() + static_cast<long long>(data->m_position) * data->m_elementSize;
    // Files and decoded blocks stop where either the caller's size or the buffer ends.
    long long limit = imageSize < left ? imageSize : left;
    // PVR files are looked for only under a PVRTC format, and isPvr is given both imageSize and
    // what the buffer holds.
    if (isPvrtcFormat(internalformat) && isPvr(bytes, imageSize, left)) {
        uploadPvr(target, level, internalformat, border, imageSize, bytes, limit);
        return;
    }
    if (isS3tcFormat(internalformat)) {
        uploadS3tc(target, level, internalformat, width, height, bytes, limit);
        return;
    }
    // Bare PVRTC is decoded only when the driver lacks it; with driver support it falls through to
    // GL unchanged.
    if (isPvrtcFormat(internalformat) && !gl().pvrtc) {
        uploadBarePvrtc(target, level, internalformat, width, height, bytes, limit);
        return;
    }
    gl().CompressedTexImage2D(
        target, level, internalformat, width, height, border, imageSize, bytesAt(data, imageSize));
}

} // namespace gles
