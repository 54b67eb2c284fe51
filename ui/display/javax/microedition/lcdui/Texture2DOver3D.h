#pragma once
// An image's pixels in 2D-over-3D mode: a power-of-two buffer in main memory (pixel format of the display,
// stride textureWidth, the image in its top-left corner, transparent black elsewhere) mirrored into a GL
// texture whenever the screen batch switches to it after a change.
#include "java/lang/Object.h"
#include <atomic>
#include <cstdint>

namespace javax::microedition::lcdui {

class Texture2DOver3D : public java::lang::Object {
public:
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t textureName = -1; // -1 until the first upload generates one
    // Set by any thread that draws into the buffer, cleared by the upload on the drawing thread.
    std::atomic<bool> needsUpload { true };
    // Set when the owning image goes away (on whichever thread drops it); the next frame start, or a later
    // registration, drops it from the registry.
    std::atomic<bool> markedForRelease { false };
    bool releaseOnDestroy = false; // set by the sweep: the GL name is given back on destruction
    uint32_t* texturePixels = nullptr; // owned; given back only through freeTexturePixels or freeBuffer
    // What GL holds, kept once the buffer has been drawn into after an upload (a mutable image redrawn each
    // frame): a buffer redrawn with the same pixels is then not sent to GL again. Owned, from the C allocator.
    uint32_t* uploadedPixels = nullptr;
    // The buffer holds alphas strictly between 0 and 255 (a translucent image). GL blends by a / 255 and
    // rounds where the software rule uses (a + 1) / 256 and floors, so such textures go up with alphas that
    // keep the screen within 1 of software; the buffer itself keeps the image's own values.
    bool uploadsAdjustedAlpha = false;

    ~Texture2DOver3D() override;
    TOLV_CLASS(Texture2DOver3D, "javax.microedition.lcdui.Texture2DOver3D", java::lang::Object)
    Texture2DOver3D* TOLVinvokeconstructor();

    // A new texture of at least width x height (each side a power of two, at least 2) whose buffer is all
    // transparent black; throws IllegalArgumentException when the buffer cannot be had.
    static JavaPtr<Texture2DOver3D> withBufferFor(int width, int height);

    // Frees the pixel buffer once nothing can draw into it or read it any more; the GL texture keeps its
    // uploaded copy until the drawing thread deletes it.
    void freeBuffer();
    // Frees the pixel buffer alone (an immutable image's, once GL holds it). The buffer is picture memory
    // (host/PictureMemory.h), not the C allocator's.
    void freeTexturePixels();

    // The alpha GL should blend with so that it agrees with the software rule for alpha a.
    static constexpr uint32_t glBlendAlpha(uint32_t a) { return a == 0 || a == 255 ? a : ((a + 1) * 255 + 128) >> 8; }
};

} // namespace javax::microedition::lcdui
