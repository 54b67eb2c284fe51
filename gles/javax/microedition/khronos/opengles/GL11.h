/*
 * Extends GL10 with the OpenGL ES 1.1 operations: buffer objects, state queries, clip planes,
 * point parameters and integer texture parameters. Each vertex-array pointer call, and
 * jglDrawElements, gains a form taking an int offset in place of a buffer. That offset counts
 * bytes into the buffer object bound when the call is made, GL_ARRAY_BUFFER for the pointers and
 * GL_ELEMENT_ARRAY_BUFFER for the indices. Query calls write their results into the array or
 * buffer given.
 */
#pragma once
#include "javax/microedition/khronos/opengles/GL10.h"

namespace javax::microedition::khronos::opengles {

// GL10 is a virtual base, so GLImp, which also lists GL10 directly, keeps one GL10 subobject.
class GL11 : public virtual GL10 {
public:
    TOLV_INTERFACE(GL11, "javax.microedition.khronos.opengles.GL11", GL10)
    ~GL11() override = default;
    // The buffer-object forms sit beside the GL10 forms of the same name.
    using GL10::jglColorPointer;
    using GL10::jglDrawElements;
    using GL10::jglNormalPointer;
    using GL10::jglTexCoordPointer;
    using GL10::jglVertexPointer;

    // Binding 0 returns the vertex arrays to client memory, where the BufferRef pointer forms
    // apply; a nonzero buffer becomes the target of jglBufferData and of the int-offset forms.
    virtual void jglBindBuffer(int target, int buffer) = 0;
    virtual void jglBufferData(int target, int size, BufferRef data, int usage) = 0;
    // Overwrites size bytes starting at byte offset; a 64-byte store accepts offset 48 with size
    // 16 but not size 17, since the range must lie within the store.
    virtual void jglBufferSubData(int target, int offset, int size, BufferRef data) = 0;
    virtual void jglClipPlanef(int plane, FloatBufferRef equation) = 0;
    virtual void jglClipPlanef(int plane, FloatArray equation, int offset) = 0;
    virtual void jglClipPlanex(int plane, IntBufferRef equation) = 0;
    virtual void jglClipPlanex(int plane, IntArray equation, int offset) = 0;
    // Components are signed char, so an unsigned component of 255 has the same bit pattern as -1
    // and 128 the same as -128.
    virtual void jglColor4ub(signed char red, signed char green, signed char blue, signed char alpha) = 0;
    // Declaring this int-offset overload hides GL10's BufferRef overload from lookup through GL11;
    // the using-declarations above bring it back, so both forms can be called on a GL11 reference.
    virtual void jglColorPointer(int size, int type, int stride, int offset) = 0;
    virtual void jglDeleteBuffers(int n, IntBufferRef buffers) = 0;
    virtual void jglDeleteBuffers(int n, IntArray buffers, int offset) = 0;
    // With GL_UNSIGNED_SHORT indices, starting the draw at the tenth index means a byte offset of
    // 18.
    virtual void jglDrawElements(int mode, int count, int type, int offset) = 0;
    virtual void jglGenBuffers(int n, IntBufferRef buffers) = 0;
    virtual void jglGenBuffers(int n, IntArray buffers, int offset) = 0;
    // The buffer form takes an IntBufferRef while the array form takes a BoolArray; both receive
    // the boolean values for pname.
    virtual void jglGetBooleanv(int pname, IntBufferRef params) = 0;
    virtual void jglGetBooleanv(int pname, BoolArray params, int offset) = 0;
    virtual void jglGetBufferParameteriv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglGetBufferParameteriv(int target, int pname, IntArray params, int offset) = 0;
    virtual void jglGetClipPlanef(int pname, FloatBufferRef eqn) = 0;
    virtual void jglGetClipPlanef(int pname, FloatArray eqn, int offset) = 0;
    virtual void jglGetClipPlanex(int pname, IntBufferRef eqn) = 0;
    virtual void jglGetClipPlanex(int pname, IntArray eqn, int offset) = 0;
    virtual void jglGetFixedv(int pname, IntBufferRef params) = 0;
    virtual void jglGetFixedv(int pname, IntArray params, int offset) = 0;
    virtual void jglGetFloatv(int pname, FloatBufferRef params) = 0;
    virtual void jglGetFloatv(int pname, FloatArray params, int offset) = 0;
    virtual void jglGetLightfv(int light, int pname, FloatBufferRef params) = 0;
    virtual void jglGetLightfv(int light, int pname, FloatArray params, int offset) = 0;
    virtual void jglGetLightxv(int light, int pname, IntBufferRef params) = 0;
    virtual void jglGetLightxv(int light, int pname, IntArray params, int offset) = 0;
    virtual void jglGetMaterialfv(int face, int pname, FloatBufferRef params) = 0;
    virtual void jglGetMaterialfv(int face, int pname, FloatArray params, int offset) = 0;
    virtual void jglGetMaterialxv(int face, int pname, IntBufferRef params) = 0;
    virtual void jglGetMaterialxv(int face, int pname, IntArray params, int offset) = 0;
    virtual void jglGetPointerv(int pname, BufferArray params) = 0;
    virtual void jglGetTexEnvfv(int env, int pname, FloatBufferRef params) = 0;
    virtual void jglGetTexEnvfv(int env, int pname, FloatArray params, int offset) = 0;
    virtual void jglGetTexEnviv(int env, int pname, IntBufferRef params) = 0;
    virtual void jglGetTexEnviv(int env, int pname, IntArray params, int offset) = 0;
    virtual void jglGetTexEnvxv(int env, int pname, IntBufferRef params) = 0;
    virtual void jglGetTexEnvxv(int env, int pname, IntArray params, int offset) = 0;
    virtual void jglGetTexParameterfv(int target, int pname, FloatBufferRef params) = 0;
    virtual void jglGetTexParameterfv(int target, int pname, FloatArray params, int offset) = 0;
    virtual void jglGetTexParameteriv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglGetTexParameteriv(int target, int pname, IntArray params, int offset) = 0;
    virtual void jglGetTexParameterxv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglGetTexParameterxv(int target, int pname, IntArray params, int offset) = 0;
    // Returns true only for a name that has been bound with jglBindBuffer, not for one merely
    // returned by jglGenBuffers.
    virtual bool jglIsBuffer(int buffer) = 0;
    virtual bool jglIsEnabled(int cap) = 0;
    virtual bool jglIsTexture(int texture) = 0;
    virtual void jglNormalPointer(int type, int stride, int offset) = 0;
    virtual void jglPointParameterf(int pname, float param) = 0;
    virtual void jglPointParameterx(int pname, int param) = 0;
    virtual void jglPointParameterfv(int pname, FloatBufferRef params) = 0;
    virtual void jglPointParameterfv(int pname, FloatArray params, int offset) = 0;
    virtual void jglPointParameterxv(int pname, IntBufferRef params) = 0;
    virtual void jglPointParameterxv(int pname, IntArray params, int offset) = 0;
    // Per-vertex point sizes are read from this array only while the point size array client state
    // is enabled.
    virtual void jglPointSizePointerOES(int type, int stride, int offset) = 0;
    virtual void jglPointSizePointerOES(int type, int stride, BufferRef pointer) = 0;
    virtual void jglTexCoordPointer(int size, int type, int stride, int offset) = 0;
    virtual void jglTexEnvi(int target, int pname, int param) = 0;
    virtual void jglTexEnviv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglTexEnviv(int target, int pname, IntArray params, int offset) = 0;
    virtual void jglTexParameterfv(int target, int pname, FloatBufferRef params) = 0;
    virtual void jglTexParameterfv(int target, int pname, FloatArray params, int offset) = 0;
    virtual void jglTexParameteri(int target, int pname, int param) = 0;
    virtual void jglTexParameteriv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglTexParameteriv(int target, int pname, IntArray params, int offset) = 0;
    virtual void jglTexParameterxv(int target, int pname, IntBufferRef params) = 0;
    virtual void jglTexParameterxv(int target, int pname, IntArray params, int offset) = 0;
    virtual void jglVertexPointer(int size, int type, int stride, int offset) = 0;
};

} // namespace javax::microedition::khronos::opengles
