#pragma once
// The buffers behind the client vertex arrays. GL keeps only the address a pointer call gives it and reads
// from it at every later draw, so the buffer must live as long as GL may read it: each array slot keeps a
// counted reference to its buffer until the slot is set again (to another buffer, or to an offset into a
// buffer object, which needs none). The slots belong to the one GL context, which every GLImp draws with,
// so they are shared by all of them; like the GL state they are touched only on the thread that the context
// is current on.
#include "java/nio/Buffer.h"

namespace gles {

enum class ClientArray { Vertex, Color, Normal, PointSize, MatrixIndex, Weight };

// Keeps the buffer (null: none) for the slot, letting go of the one kept before.
void keepClientArray(ClientArray slot, const JavaPtr<::java::nio::Buffer, true>& buffer);
// The same for the texture coordinates of the unit that GL names as client-active now.
void keepTexCoordArray(const JavaPtr<::java::nio::Buffer, true>& buffer);
// Lets go of every kept buffer, when the context and its pointers go away.
void releaseClientArrays();

} // namespace gles
