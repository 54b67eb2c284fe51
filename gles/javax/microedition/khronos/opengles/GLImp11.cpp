// The GL11 operations of GLImp that are plain calls through the GL function table.
#include "binding/Arguments.h"
#include "binding/ClientArrays.h"
#include "javax/microedition/khronos/opengles/GLImp.h"

namespace javax::microedition::khronos::opengles {

using namespace ::gles;

// Forwards each GL11 operation of GLImp through gl(), adding buffer objects, state queries and
// offset-based pointer setters to the GL10 set. Getter overloads pass GL a native pointer from at,
// sized by the same per-pname helpers the setters use, and GL writes the results into the caller's
// array or buffer. Boolean results come back through truth. Each pointer setter that takes an int
// offset turns it into a pointer with bufferOffset, for data in the bound GL buffer, and passes
// nullptr to its keep call instead of a Java buffer.
void GLImp::jglBindBuffer(int target, int buffer) { gl().BindBuffer(target, buffer); }

void GLImp::jglBufferData(int target, int size, BufferRef data, int usage)
{
    // A null data buffer becomes nullptr, which makes GL allocate size bytes with undefined
    // contents that can be filled later with jglBufferSubData.
    gl().BufferData(target, size, data ? bytesAt(data, size) : nullptr, usage);
}

void GLImp::jglBufferSubData(int target, int offset, int size, BufferRef data)
{
    // Replaces size bytes starting at byte offset of the buffer bound to target. GL rejects a
    // range running past the end with GL_INVALID_VALUE.
    gl().BufferSubData(target, offset, size, bytesAt(data, size));
}

// A clip plane is the four coefficients a, b, c and d of the plane equation, read from the buffer.
void GLImp::jglClipPlanef(int plane, FloatBufferRef equation) { gl().ClipPlanef(plane, at(equation, kPlaneValues)); }

void GLImp::jglClipPlanef(int plane, FloatArray equation, int offset)
{
    gl().ClipPlanef(plane, at(equation, offset, kPlaneValues));
}

void GLImp::jglClipPlanex(int plane, IntBufferRef equation) { gl().ClipPlanex(plane, at(equation, kPlaneValues)); }

void GLImp::jglClipPlanex(int plane, IntArray equation, int offset)
{
    gl().ClipPlanex(plane, at(equation, offset, kPlaneValues));
}

void GLImp::jglColor4ub(signed char red, signed char green, signed char blue, signed char alpha)
{
    // Java bytes arrive signed, so a full-intensity component comes in as -1. Each one goes
    // through ubyte for the unsigned byte parameter.
    gl().Color4ub(ubyte(red), ubyte(green), ubyte(blue), ubyte(alpha));
}

void GLImp::jglColorPointer(int size, int type, int stride, int offset)
{
    // With an array buffer bound, GL takes this pointer as a byte offset into it. For example,
    // offset 12 starts the colors 12 bytes in.
    gl().ColorPointer(size, type, stride, bufferOffset(offset));
    // No Java memory backs this array, so nullptr is passed for the Color slot in place of a
    // buffer.
    keepClientArray(ClientArray::Color, nullptr);
}

// Deleting a buffer that is currently bound resets that binding to zero in GL.
void GLImp::jglDeleteBuffers(int n, IntBufferRef buffers) { gl().DeleteBuffers(n, names(at(buffers, n))); }

void GLImp::jglDeleteBuffers(int n, IntArray buffers, int offset)
{
    gl().DeleteBuffers(n, names(at(buffers, offset, n)));
}

void GLImp::jglDrawElements(int mode, int count, int type, int offset)
{
    // The indices come from the buffer bound to GL_ELEMENT_ARRAY_BUFFER, starting offset bytes in,
    // so no client memory is read.
    gl().DrawElements(mode, count, type, bufferOffset(offset));
}

void GLImp::jglGenBuffers(int n, IntBufferRef buffers) { gl().GenBuffers(n, names(at(buffers, n))); }

void GLImp::jglGenBuffers(int n, IntArray buffers, int offset) { gl().GenBuffers(n, names(at(buffers, offset, n))); }

void GLImp::jglGetBufferParameteriv(int target, int pname, IntBufferRef params)
{
    // GL writes exactly one value for a buffer parameter such as GL_BUFFER_SIZE or
    // GL_BUFFER_USAGE, hence the fixed count of 1.
    gl().GetBufferParameteriv(target, pname, at(params, 1));
}

void GLImp::jglGetBufferParameteriv(int target, int pname, IntArray params, int offset)
{
    gl().GetBufferParameteriv(target, pname, at(params, offset, 1));
}

// GL writes the four plane coefficients into the buffer.
void GLImp::jglGetClipPlanef(int pname, FloatBufferRef eqn) { gl().GetClipPlanef(pname, at(eqn, kPlaneValues)); }

void GLImp::jglGetClipPlanef(int pname, FloatArray eqn, int offset)
{
    gl().GetClipPlanef(pname, at(eqn, offset, kPlaneValues));
}

void GLImp::jglGetClipPlanex(int pname, IntBufferRef eqn) { gl().GetClipPlanex(pname, at(eqn, kPlaneValues)); }

void GLImp::jglGetClipPlanex(int pname, IntArray eqn, int offset)
{
    gl().GetClipPlanex(pname, at(eqn, offset, kPlaneValues));
}

// Results are GLfixed 16.16 values, for example 0x10000 for 1.0, sized per pname like
// jglGetFloatv.
void GLImp::jglGetFixedv(int pname, IntBufferRef params) { gl().GetFixedv(pname, at(params, stateValues(pname))); }

void GLImp::jglGetFixedv(int pname, IntArray params, int offset)
{
    gl().GetFixedv(pname, at(params, offset, stateValues(pname)));
}

void GLImp::jglGetFloatv(int pname, FloatBufferRef params) { gl().GetFloatv(pname, at(params, stateValues(pname))); }

void GLImp::jglGetFloatv(int pname, FloatArray params, int offset)
{
    gl().GetFloatv(pname, at(params, offset, stateValues(pname)));
}

void GLImp::jglGetLightfv(int light, int pname, FloatBufferRef params)
{
    // Uses the same lightValues(pname) count as the setters, because GL writes as many values as
    // that parameter carries.
    gl().GetLightfv(light, pname, at(params, lightValues(pname)));
}

void GLImp::jglGetLightfv(int light, int pname, FloatArray params, int offset)
{
    gl().GetLightfv(light, pname, at(params, offset, lightValues(pname)));
}

void GLImp::jglGetLightxv(int light, int pname, IntBufferRef params)
{
    gl().GetLightxv(light, pname, at(params, lightValues(pname)));
}

void GLImp::jglGetLightxv(int light, int pname, IntArray params, int offset)
{
    gl().GetLightxv(light, pname, at(params, offset, lightValues(pname)));
}

void GLImp::jglGetMaterialfv(int face, int pname, FloatBufferRef params)
{
    // Sized by materialValues(pname), like jglMaterialfv.
    gl().GetMaterialfv(face, pname, at(params, materialValues(pname)));
}

void GLImp::jglGetMaterialfv(int face, int pname, FloatArray params, int offset)
{
    gl().GetMaterialfv(face, pname, at(params, offset, materialValues(pname)));
}

void GLImp::jglGetMaterialxv(int face, int pname, IntBufferRef params)
{
    gl().GetMaterialxv(face, pname, at(params, materialValues(pname)));
}

void GLImp::jglGetMaterialxv(int face, int pname, IntArray params, int offset)
{
    gl().GetMaterialxv(face, pname, at(params, offset, materialValues(pname)));
}

void GLImp::jglGetTexEnvfv(int env, int pname, FloatBufferRef params)
{
    // Sized by texEnvValues(pname), like the TexEnv setters.
    gl().GetTexEnvfv(env, pname, at(params, texEnvValues(pname)));
}

void GLImp::jglGetTexEnvfv(int env, int pname, FloatArray params, int offset)
{
    gl().GetTexEnvfv(env, pname, at(params, offset, texEnvValues(pname)));
}

void GLImp::jglGetTexEnviv(int env, int pname, IntBufferRef params)
{
    gl().GetTexEnviv(env, pname, at(params, texEnvValues(pname)));
}

void GLImp::jglGetTexEnviv(int env, int pname, IntArray params, int offset)
{
    gl().GetTexEnviv(env, pname, at(params, offset, texEnvValues(pname)));
}

void GLImp::jglGetTexEnvxv(int env, int pname, IntBufferRef params)
{
    gl().GetTexEnvxv(env, pname, at(params, texEnvValues(pname)));
}

void GLImp::jglGetTexEnvxv(int env, int pname, IntArray params, int offset)
{
    gl().GetTexEnvxv(env, pname, at(params, offset, texEnvValues(pname)));
}

void GLImp::jglGetTexParameterfv(int target, int pname, FloatBufferRef params)
{
    // The number of values GL writes for a texture parameter is taken from
    // texParameterValues(pname).
    gl().GetTexParameterfv(target, pname, at(params, texParameterValues(pname)));
}

void GLImp::jglGetTexParameterfv(int target, int pname, FloatArray params, int offset)
{
    gl().GetTexParameterfv(target, pname, at(params, offset, texParameterValues(pname)));
}

void GLImp::jglGetTexParameteriv(int target, int pname, IntBufferRef params)
{
    gl().GetTexParameteriv(target, pname, at(params, texParameterValues(pname)));
}

void GLImp::jglGetTexParameteriv(int target, int pname, IntArray params, int offset)
{
    gl().GetTexParameteriv(target, pname, at(params, offset, texParameterValues(pname)));
}

void GLImp::jglGetTexParameterxv(int target, int pname, IntBufferRef params)
{
    gl().GetTexParameterxv(target, pname, at(params, texParameterValues(pname)));
}

void GLImp::jglGetTexParameterxv(int target, int pname, IntArray params, int offset)
{
    gl().GetTexParameterxv(target, pname, at(params, offset, texParameterValues(pname)));
}

// truth turns GL's GLboolean into a Java bool. A name that was generated but never bound still
// reports false.
bool GLImp::jglIsBuffer(int buffer) { return truth(gl().IsBuffer(buffer)); }

bool GLImp::jglIsEnabled(int cap) { return truth(gl().IsEnabled(cap)); }

bool GLImp::jglIsTexture(int texture) { return truth(gl().IsTexture(texture)); }

void GLImp::jglNormalPointer(int type, int stride, int offset)
{
    gl().NormalPointer(type, stride, bufferOffset(offset));
    keepClientArray(ClientArray::Normal, nullptr);
}

void GLImp::jglPointParameterf(int pname, float param) { gl().PointParameterf(pname, param); }

void GLImp::jglPointParameterx(int pname, int param) { gl().PointParameterx(pname, param); }

void GLImp::jglPointParameterfv(int pname, FloatBufferRef params)
{
    gl().PointParameterfv(pname, at(params, pointParameterValues(pname)));
}

void GLImp::jglPointParameterfv(int pname, FloatArray params, int offset)
{
    gl().PointParameterfv(pname, at(params, offset, pointParameterValues(pname)));
}

void GLImp::jglPointParameterxv(int pname, IntBufferRef params)
{
    gl().PointParameterxv(pname, at(params, pointParameterValues(pname)));
}

void GLImp::jglPointParameterxv(int pname, IntArray params, int offset)
{
    gl().PointParameterxv(pname, at(params, offset, pointParameterValues(pname)));
}

void GLImp::jglPointSizePointerOES(int type, int stride, int offset)
{
    gl().PointSizePointerOES(type, stride, bufferOffset(offset));
    // Like the other offset setters, this passes nullptr for the PointSize slot because the data
    // lives in the bound buffer.
    keepClientArray(ClientArray::PointSize, nullptr);
}

void GLImp::jglPointSizePointerOES(int type, int stride, BufferRef pointer)
{
    gl().PointSizePointerOES(type, stride, pointerAt(pointer, GL_ARRAY_BUFFER_BINDING));
    // Client-memory variant: the Java buffer is handed to keepClientArray for the PointSize slot
    // after GL takes the address.
    keepClientArray(ClientArray::PointSize, pointer);
}

void GLImp::jglTexCoordPointer(int size, int type, int stride, int offset)
{
    gl().TexCoordPointer(size, type, stride, bufferOffset(offset));
    // nullptr goes through keepTexCoordArray, since the coordinates for the active client unit now
    // come from the bound buffer.
    keepTexCoordArray(nullptr);
}

void GLImp::jglTexEnvi(int target, int pname, int param) { gl().TexEnvi(target, pname, param); }

void GLImp::jglTexEnviv(int target, int pname, IntBufferRef params)
{
    gl().TexEnviv(target, pname, at(params, texEnvValues(pname)));
}

void GLImp::jglTexEnviv(int target, int pname, IntArray params, int offset)
{
    gl().TexEnviv(target, pname, at(params, offset, texEnvValues(pname)));
}

void GLImp::jglTexParameterfv(int target, int pname, FloatBufferRef params)
{
    gl().TexParameterfv(target, pname, at(params, texParameterValues(pname)));
}

void GLImp::jglTexParameterfv(int target, int pname, FloatArray params, int offset)
{
    gl().TexParameterfv(target, pname, at(params, offset, texParameterValues(pname)));
}

void GLImp::jglTexParameteri(int target, int pname, int param) { gl().TexParameteri(target, pname, param); }

void GLImp::jglTexParameteriv(int target, int pname, IntBufferRef params)
{
    gl().TexParameteriv(target, pname, at(params, texParameterValues(pname)));
}

void GLImp::jglTexParameteriv(int target, int pname, IntArray params, int offset)
{
    gl().TexParameteriv(target, pname, at(params, offset, texParameterValues(pname)));
}

void GLImp::jglTexParameterxv(int target, int pname, IntBufferRef params)
{
    gl().TexParameterxv(target, pname, at(params, texParameterValues(pname)));
}

void GLImp::jglTexParameterxv(int target, int pname, IntArray params, int offset)
{
    gl().TexParameterxv(target, pname, at(params, offset, texParameterValues(pname)));
}

void GLImp::jglVertexPointer(int size, int type, int stride, int offset)
{
    gl().VertexPointer(size, type, stride, bufferOffset(offset));
    // With the vertex data in the bound buffer, nullptr is passed for the Vertex slot.
    keepClientArray(ClientArray::Vertex, nullptr);
}

} // namespace javax::microedition::khronos::opengles
