/*
 * Routes GLImp's compressed texture upload to gles::compressedTexImage2D and passes every argument
 * on unchanged, so Java callers get the same file splitting and software decoding.
 */
#include "javax/microedition/khronos/opengles/GLImp.h"
#include "texture/CompressedUpload.h"

namespace javax::microedition::khronos::opengles {

void GLImp::jglCompressedTexImage2D(
    int target, int level, int internalformat, int width, int height, int border, int imageSize, BufferRef data)
{
    ::gles::compressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
}

} // namespace javax::microedition::khronos::opengles
