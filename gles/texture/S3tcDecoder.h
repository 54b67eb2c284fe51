#pragma once
// Software decoding of S3TC (DXT1 to DXT5) blocks into RGBA bytes, rows top first.
#include <cstdint>

namespace gles {

enum class S3tcKind { Dxt1, Dxt2, Dxt3, Dxt4, Dxt5 };

int s3tcBlockBytes(S3tcKind kind);
// Bytes of blocks a level of that size needs; -1 for a side that is not positive.
long long s3tcLevelBytes(S3tcKind kind, int width, int height);

// Decodes one level whose s3tcLevelBytes the caller has in `blocks` into width x height x 4 bytes; DXT2 and
// DXT4 come out with their premultiplied alpha undone.
void decodeS3tcLevel(S3tcKind kind, const uint8_t* blocks, int width, int height, uint8_t* rgba);

// One block's 16 texels (texel k = 4 x row + column), before any premultiplied-alpha undo.
void decodeS3tcBlock(S3tcKind kind, const uint8_t* block, uint8_t texels[16][4]);

} // namespace gles
