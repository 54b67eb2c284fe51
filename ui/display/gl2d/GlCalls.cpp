/*
 * Wraps each GL call of the back end. Every wrapper notes its name and numeric arguments when a
 * log is set. The wrappers whose calls a frame may keep hand them to framecalls and reach GL only
 * while calls are made. The rest (viewport, blend function, clear colour, matrix mode, frustum,
 * texture creation, image and parameters, flush, deletion) always reach GL at once and never enter
 * the kept words that frames are compared by.
 */
#include "gl2d/GlCalls.h"
#include "gl2d/FrameCalls.h"
#include <initializer_list>

namespace gl2d {

namespace {

    // Null while no test is recording calls.
    GlCallLog* callLog = nullptr;

    void note(const char* name, std::initializer_list<double> args)
    {
        // Arguments are widened to double; enums and names are recorded as their numbers.
        if (callLog)
            callLog->calls.push_back({ name, args });
    }

} // namespace

int GlCallLog::count(const std::string& name) const
{
    int n = 0;
    for (const GlCall& c : calls)
        n += c.name == name;
    return n;
}

std::vector<GlCall> GlCallLog::named(const std::string& name) const
{
    std::vector<GlCall> out;
    for (const GlCall& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

void setGlCallLog(GlCallLog* log) { callLog = log; }

namespace gl {

    using framecalls::bitsOf;
    using framecalls::keep;
    using framecalls::making;
    using framecalls::Op;

    void viewport(GLint x, GLint y, GLsizei width, GLsizei height)
    {
        // Never kept: made at once, even in a frame that is only keeping.
        note("glViewport", { double(x), double(y), double(width), double(height) });
        glViewport(x, y, width, height);
    }

    void enable(GLenum cap)
    {
        note("glEnable", { double(cap) });
        // Kept before it is made: in a frame not yet live only the keep takes effect, and between
        // frames only the GL call.
        keep(Op::Enable, { cap });
        if (making())
            glEnable(cap);
    }

    void disable(GLenum cap)
    {
        note("glDisable", { double(cap) });
        keep(Op::Disable, { cap });
        if (making())
            glDisable(cap);
    }

    void blendFunc(GLenum sfactor, GLenum dfactor)
    {
        note("glBlendFunc", { double(sfactor), double(dfactor) });
        glBlendFunc(sfactor, dfactor);
    }

    void clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
    {
        // Floats widen to double exactly, so the log holds the values given.
        note("glClearColor", { r, g, b, a });
        glClearColor(r, g, b, a);
    }

    void clear(GLbitfield mask)
    {
        note("glClear", { double(mask) });
        keep(Op::Clear, { mask });
        if (making())
            glClear(mask);
    }

    void matrixMode(GLenum mode)
    {
        note("glMatrixMode", { double(mode) });
        glMatrixMode(mode);
    }

    void loadIdentity()
    {
        note("glLoadIdentity", {});
        keep(Op::LoadIdentity, {});
        if (making())
            glLoadIdentity();
    }

    void frustumf(GLfloat left, GLfloat right, GLfloat bottom, GLfloat top, GLfloat zNear, GLfloat zFar)
    {
        note("glFrustumf", { left, right, bottom, top, zNear, zFar });
        glFrustumf(left, right, bottom, top, zNear, zFar);
    }

    void translatef(GLfloat x, GLfloat y, GLfloat z)
    {
        note("glTranslatef", { x, y, z });
        // Kept by their bits, so the replay passes exactly these floats and equal frames compare
        // bit for bit.
        keep(Op::Translate, { bitsOf(x), bitsOf(y), bitsOf(z) });
        if (making())
            glTranslatef(x, y, z);
    }

    void rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
    {
        note("glRotatef", { angle, x, y, z });
        keep(Op::Rotate, { bitsOf(angle), bitsOf(x), bitsOf(y), bitsOf(z) });
        if (making())
            glRotatef(angle, x, y, z);
    }

    void enableClientState(GLenum array)
    {
        note("glEnableClientState", { double(array) });
        // setArray both tracks the array for later kept draws and keeps the switch itself.
        framecalls::setArray(array, true);
        if (making())
            glEnableClientState(array);
    }

    void disableClientState(GLenum array)
    {
        note("glDisableClientState", { double(array) });
        framecalls::setArray(array, false);
        if (making())
            glDisableClientState(array);
    }

    void vertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
    {
        note("glVertexPointer", { double(size), double(type), double(stride) });
        // The pointer is recorded, not kept. Its type is not passed on, since framecalls treats
        // every array as floats.
        framecalls::setPointer(GL_VERTEX_ARRAY, size, stride, pointer);
        if (making())
            glVertexPointer(size, type, stride, pointer);
    }

    void colorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
    {
        note("glColorPointer", { double(size), double(type), double(stride) });
        framecalls::setPointer(GL_COLOR_ARRAY, size, stride, pointer);
        if (making())
            glColorPointer(size, type, stride, pointer);
    }

    void texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
    {
        note("glTexCoordPointer", { double(size), double(type), double(stride) });
        framecalls::setPointer(GL_TEXTURE_COORD_ARRAY, size, stride, pointer);
        if (making())
            glTexCoordPointer(size, type, stride, pointer);
    }

    void drawArrays(GLenum mode, GLint first, GLsizei count)
    {
        note("glDrawArrays", { double(mode), double(first), double(count) });
        // The floats are copied at this point, so a kept draw still holds its vertices after the
        // arrays it read are filled again.
        framecalls::keepDraw(mode, first, count);
        if (making())
            glDrawArrays(mode, first, count);
    }

    void genTextures(GLsizei n, GLuint* textures)
    {
        // GL runs first so that the log can carry the first generated name; when n is at most 0, 0
        // is logged.
        glGenTextures(n, textures);
        note("glGenTextures", { double(n), n > 0 ? double(textures[0]) : 0.0 });
    }

    void bindTexture(GLenum target, GLuint texture)
    {
        note("glBindTexture", { double(target), double(texture) });
        // Kept, since the texture a draw samples is part of the picture.
        keep(Op::BindTexture, { target, texture });
        if (making())
            glBindTexture(target, texture);
    }

    void texImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
        GLenum format, GLenum type, const void* pixels)
    {
        note("glTexImage2D",
            { double(target), double(level), double(internalformat), double(width), double(height), double(border),
                double(format), double(type) });
        // Never kept: a full upload reaches GL at once, in a frame or not.
        glTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
    }

    void texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
        GLenum type, const void* pixels)
    {
        note("glTexSubImage2D",
            { double(target), double(level), double(x), double(y), double(width), double(height), double(format),
                double(type) });
        // The texels are copied now; target and level are not kept, and the replay always writes
        // GL_TEXTURE_2D at level 0.
        framecalls::keepSubImage(x, y, width, height, pixels);
        if (making())
            glTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
    }

    void texParameterx(GLenum target, GLenum pname, GLfixed param)
    {
        note("glTexParameterx", { double(target), double(pname), double(param) });
        // Not kept, like the texture creation and upload calls.
        glTexParameterx(target, pname, param);
    }

    void flush()
    {
        note("glFlush", {});
        glFlush();
    }

    void deleteTextures(GLsizei n, const GLuint* textures)
    {
        // Only the first name is logged, or 0 when n is at most 0.
        note("glDeleteTextures", { double(n), n > 0 ? double(textures[0]) : 0.0 });
        glDeleteTextures(n, textures);
    }

} // namespace gl

} // namespace gl2d
