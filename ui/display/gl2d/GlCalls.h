#pragma once
// Every OpenGL ES call of the 2D-over-3D back end goes through these thin wrappers, so that a test can record
// the calls (with their arguments) while they still run on the real context, and so that a screen frame's
// drawing calls can be kept until its end (FrameCalls.h). The log has each call when the back end asks for
// it, whether GL gets it at once, at the frame's end, or never, for a frame that repeats the last one.
#include <GLES/gl.h>
#include <string>
#include <vector>

namespace gl2d {

struct GlCall {
    std::string name; // "glDrawArrays"
    std::vector<double> args; // numbers only; pointers are left out
};

class GlCallLog {
public:
    std::vector<GlCall> calls;

    void clear() { calls.clear(); }
    int count(const std::string& name) const;
    // The calls of that name, in order.
    std::vector<GlCall> named(const std::string& name) const;
};

// Records every call made from now on (on the drawing thread); null stops recording. Set it only while no
// frame is being drawn.
void setGlCallLog(GlCallLog* log);

namespace gl {
    void viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void enable(GLenum cap);
    void disable(GLenum cap);
    void blendFunc(GLenum sfactor, GLenum dfactor);
    void clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void clear(GLbitfield mask);
    void matrixMode(GLenum mode);
    void loadIdentity();
    void frustumf(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat zNear, GLfloat zFar);
    void translatef(GLfloat x, GLfloat y, GLfloat z);
    void rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
    void enableClientState(GLenum array);
    void disableClientState(GLenum array);
    void vertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void colorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void drawArrays(GLenum mode, GLint first, GLsizei count);
    void genTextures(GLsizei n, GLuint* textures);
    void bindTexture(GLenum target, GLuint texture);
    void texImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
        GLenum format, GLenum type, const void* pixels);
    // RGBA bytes into the bound 2D texture, level 0: what a kept call can carry.
    void texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
        GLenum type, const void* pixels);
    void texParameterx(GLenum target, GLenum pname, GLfixed param);
    void flush();
    void deleteTextures(GLsizei n, const GLuint* textures);
} // namespace gl

} // namespace gl2d
