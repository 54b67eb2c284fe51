// The operations of GLImp that do more than pass their arguments on: the fixed strings, the boolean getter
// that goes through bytes, and the pointer getter.
#include "binding/Arguments.h"
#include "javax/microedition/khronos/opengles/GLImp.h"
#include <vector>

namespace javax::microedition::khronos::opengles {

using namespace ::gles;

namespace {

    // The extensions the driver really has and that application code can use through this binding, in the
    // platform's order. The matrix palette is left out: Mesa has no such entry points. PVRTC stays, since
    // its textures are decoded in software where the driver lacks them.
    constexpr const char* kExtensions = "GL_OES_byte_coordinates GL_OES_fixed_point GL_OES_point_size_array "
                                        "GL_OES_draw_texture GL_OES_framebuffer_object GL_OES_stencil_wrap "
                                        "GL_OES_texture_env_crossbar GL_OES_texture_mirrored_repeat "
                                        "GL_IMG_texture_compression_pvrtc ";

    // Glues each byte GL wrote to the caller's elements; the caller's storage is checked first for the values
    // GL writes for this name, and GL writes into a temporary as long as what the caller has from there on.
    template <class Store> void getBooleans(int pname, long long remaining, Store store)
    {
        if (remaining < stateValues(pname))
            throwIllegalArgument();
        std::vector<GLboolean> bytes(static_cast<size_t>(remaining > 0 ? remaining : 1), GL_FALSE);
        gl().GetBooleanv(pname, bytes.data());
        for (long long k = 0; k < remaining; ++k)
            store(k, bytes[static_cast<size_t>(k)]);
    }

} // namespace

JavaPtr<::java::lang::String, true> GLImp::jglGetString(int name)
{
    switch (name) {
    case GL_VENDOR:
        return new ::java::lang::String("Garvesk");
    case GL_RENDERER:
        return new ::java::lang::String("Tolvane");
    case GL_VERSION:
        return new ::java::lang::String("OpenGL ES-CL 1.1");
    case GL_EXTENSIONS:
        return new ::java::lang::String(kExtensions);
    default:
        return new ::java::lang::String(static_cast<int>(GL_INVALID_ENUM));
    }
}

void GLImp::jglGetBooleanv(int pname, BoolArray params, int offset)
{
    bool* first = at(params, offset, 0);
    getBooleans(pname, params->length - offset, [&](long long k, GLboolean b) { first[k] = b != 0; });
}

void GLImp::jglGetBooleanv(int pname, IntBufferRef params)
{
    GLint* first = at(params, 0);
    long long remaining = params->backingLength() - params->m_position;
    getBooleans(pname, remaining, [&](long long k, GLboolean b) { first[k] = b != 0 ? 1 : 0; });
}

void GLImp::jglGetPointerv(int pname, BufferArray params)
{
    if (!params || params->length < 1)
        throwIllegalArgument();
    // No buffer can be made over a raw address, so the answer is read and dropped; params stay as they were.
    std::vector<void*> table(static_cast<size_t>(params->length), nullptr);
    gl().GetPointerv(pname, table.data());
}

} // namespace javax::microedition::khronos::opengles
