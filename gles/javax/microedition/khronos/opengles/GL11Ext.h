/*
 * Declares the OES draw-texture and matrix-palette operations. It derives from GL and not GL10, so
 * jglEnable, jglEnableClientState and an array form of jglTexParameterfv are declared again with
 * the signatures they have in GL10 and GL11.
 */
#pragma once
#include "javax/microedition/khronos/opengles/GL.h"

namespace javax::microedition::khronos::opengles {

class GL11Ext : public virtual GL {
public:
    TOLV_INTERFACE(GL11Ext, "javax.microedition.khronos.opengles.GL11Ext", GL)
    ~GL11Ext() override = default;

    virtual void jglCurrentPaletteMatrixOES(int matrixpaletteindex) = 0;
    // Draws a screen-aligned rectangle of the bound texture at window position (x, y, z), width by
    // height pixels, without applying the transform.
    virtual void jglDrawTexfOES(float x, float y, float z, float width, float height) = 0;
    // Reads five values in the order x, y, z, width, height.
    virtual void jglDrawTexfvOES(FloatBufferRef coords) = 0;
    virtual void jglDrawTexfvOES(FloatArray coords, int offset) = 0;
    virtual void jglDrawTexiOES(int x, int y, int z, int width, int height) = 0;
    virtual void jglDrawTexivOES(IntBufferRef coords) = 0;
    virtual void jglDrawTexivOES(IntArray coords, int offset) = 0;
    virtual void jglDrawTexsOES(short x, short y, short z, short width, short height) = 0;
    virtual void jglDrawTexsvOES(ShortBufferRef coords) = 0;
    virtual void jglDrawTexsvOES(ShortArray coords, int offset) = 0;
    virtual void jglDrawTexxOES(int x, int y, int z, int width, int height) = 0;
    virtual void jglDrawTexxvOES(IntBufferRef coords) = 0;
    virtual void jglDrawTexxvOES(IntArray coords, int offset) = 0;
    virtual void jglEnable(int cap) = 0;
    virtual void jglEnableClientState(int array) = 0;
    // Copies the current modelview matrix into the palette matrix chosen by
    // jglCurrentPaletteMatrixOES, so that selection comes first.
    virtual void jglLoadPaletteFromModelViewMatrixOES() = 0;
    virtual void jglMatrixIndexPointerOES(int size, int type, int stride, int offset) = 0;
    virtual void jglMatrixIndexPointerOES(int size, int type, int stride, BufferRef pointer) = 0;
    virtual void jglTexParameterfv(int target, int pname, FloatArray params, int offset) = 0;
    virtual void jglWeightPointerOES(int size, int type, int stride, int offset) = 0;
    virtual void jglWeightPointerOES(int size, int type, int stride, BufferRef pointer) = 0;
};

} // namespace javax::microedition::khronos::opengles
