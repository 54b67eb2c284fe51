#include "binding/ClientArrays.h"
#include "binding/GlFunctions.h"
#include <array>

namespace gles {

namespace {

    using BufferRef = JavaPtr<::java::nio::Buffer, true>;

    // GL_TEXTURE0 to GL_TEXTURE31: every unit GL can name.
    constexpr int kTextureUnits = 32;

    struct Kept {
        std::array<BufferRef, 6> arrays;
        std::array<BufferRef, kTextureUnits> texCoords;
    };

    Kept& kept()
    {
        static Kept slots;
        return slots;
    }

    // The client-active unit as GL has it, whoever changed it last; -1 for an answer outside the units.
    int clientActiveUnit()
    {
        GLint active = GL_TEXTURE0;
        gl().GetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &active);
        int unit = active - GL_TEXTURE0;
        return unit >= 0 && unit < kTextureUnits ? unit : -1;
    }

} // namespace

void keepClientArray(ClientArray slot, const BufferRef& buffer) { kept().arrays[size_t(slot)] = buffer; }

void keepTexCoordArray(const BufferRef& buffer)
{
    int unit = clientActiveUnit();
    if (unit >= 0)
        kept().texCoords[size_t(unit)] = buffer;
}

void releaseClientArrays()
{
    for (BufferRef& buffer : kept().arrays)
        buffer = nullptr;
    for (BufferRef& buffer : kept().texCoords)
        buffer = nullptr;
}

} // namespace gles
