#pragma once
// A screen frame's drawing calls, kept so that a frame that repeats the last presented one costs no GL work.
//
// Between frames every call goes to GL at once. A frame starts by keeping its drawing calls (with the vertex
// and texel data they read) without making them. It goes live when it needs GL itself (the set-up, a texture
// upload, its presentation): the calls kept so far are made in order, and each later call is made at once
// and still kept. The set-up and the uploads are made, never kept, so equal kept calls draw an equal picture
// as long as what a texture name holds changes only in a live frame, and a live frame either reaches the
// screen or makes the last presented frame forgotten. Every frame ends with texturing off and the vertex and
// colour arrays on, so a frame that was never made leaves GL in the state the made ones leave it.
//
// All of it belongs to the drawing thread, like the rest of the back end.
#include <GLES/gl.h>
#include <cstdint>
#include <initializer_list>

namespace gl2d::framecalls {

enum class Op : uint32_t {
    Enable,
    Disable,
    Clear,
    LoadIdentity,
    Translate,
    Rotate,
    EnableArray,
    DisableArray,
    BindTexture,
    SubImage,
    Draw,
};

// Calls are made at once: between frames, and in a live frame.
bool making();
// Calls are kept: in a frame, outside the set-up.
bool keeping();

// A frame starts: nothing kept yet, nothing made.
void start();
// The frame goes live: the kept calls are made in order, then each call at once. The context must be bound.
void play();
// The frame is over: calls are made at once again, and none is kept.
void finish();

// Whether this frame's kept calls are those of the last presented frame.
bool sameAsPresented();
void keepAsPresented();
// A live frame that does not reach the screen: what it uploaded may be what equal calls now show.
void forgetPresented();

// For the wrappers of GlCalls.cpp: each drawing call is kept as its operation and its words (floats by their
// bits); pointers are not kept but the data a draw reads through them is.
void keep(Op op, std::initializer_list<uint32_t> words);
uint32_t bitsOf(float f);
void setPointer(GLenum array, GLint size, GLsizei stride, const void* pointer);
void setArray(GLenum array, bool on);
void keepDraw(GLenum mode, GLint first, GLsizei count);
// RGBA bytes, width x height.
void keepSubImage(GLint x, GLint y, GLsizei width, GLsizei height, const void* rgba);

// The GL set-up: made, not kept.
class Unkept {
public:
    Unkept();
    ~Unkept();
    Unkept(const Unkept&) = delete;
    Unkept& operator=(const Unkept&) = delete;

private:
    bool m_keeping;
};

} // namespace gl2d::framecalls
