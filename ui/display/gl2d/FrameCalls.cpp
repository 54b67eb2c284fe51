/*
 * Keeps a frame's GL calls as one vector of 32-bit words. Each op word is followed by its
 * arguments: floats by their bits, a draw by copies of the floats it reads, a sub-image by its
 * texels. start turns keeping on and making off, play makes the kept words through makeKept and
 * then turns making on, and finish turns keeping off. pointers and arrayOn follow the wrappers'
 * array calls, so that a kept draw knows which arrays to copy and play can point them back
 * afterwards.
 */
#include "gl2d/FrameCalls.h"
#include <cstring>
#include <vector>

namespace gl2d::framecalls {

namespace {

    enum Slot { kVertexSlot, kColorSlot, kTexCoordSlot, kSlots };

    // Where the back end last pointed an array: every array it draws from holds floats.
    struct Pointer {
        GLint size = 0;
        GLsizei stride = 0;
        const void* data = nullptr;
    };

    struct Calls {
        // Between frames, calls are made at once and none is kept.
        bool making = true;
        bool keeping = false;
        std::vector<uint32_t> kept;
        std::vector<uint32_t> presented;
        // False until a frame is presented and again after forgetPresented, so no comparison
        // succeeds without a presented frame.
        bool presentedKnown = false;
        Pointer pointers[kSlots];
        // The arrays on, as the calls so far (made or kept) leave them.
        bool arrayOn[kSlots] = {};
    };

    Calls& calls()
    {
        static Calls* c = new Calls;
        return *c;
    }

    int slotOf(GLenum array)
    {
        switch (array) {
        case GL_VERTEX_ARRAY:
            return kVertexSlot;
        case GL_COLOR_ARRAY:
            return kColorSlot;
        case GL_TEXTURE_COORD_ARRAY:
            return kTexCoordSlot;
        default:
            return -1;
        }
    }

    void pointTo(int slot, GLint size, GLsizei stride, const void* data)
    {
        switch (slot) {
        case kVertexSlot:
            glVertexPointer(size, GL_FLOAT, stride, data);
            break;
        case kColorSlot:
            glColorPointer(size, GL_FLOAT, stride, data);
            break;
        case kTexCoordSlot:
            glTexCoordPointer(size, GL_FLOAT, stride, data);
            break;
        default:
            break;
        }
    }

    float floatOf(uint32_t bits)
    {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // Makes one kept call, starting at words[at]; returns where the next one starts.
    size_t makeKept(const uint32_t* words, size_t at)
    {
        // Example: a Translate op at words[10] reads words 11 to 13 and returns 14; LoadIdentity
        // has no arguments and returns the index just past its op.
        Op op = Op(words[at++]);
        const uint32_t* w = words + at;
        switch (op) {
        case Op::Enable:
            glEnable(w[0]);
            return at + 1;
        case Op::Disable:
            glDisable(w[0]);
            return at + 1;
        case Op::Clear:
            glClear(w[0]);
            return at + 1;
        case Op::LoadIdentity:
            glLoadIdentity();
            return at;
        case Op::Translate:
            glTranslatef(floatOf(w[0]), floatOf(w[1]), floatOf(w[2]));
            return at + 3;
        case Op::Rotate:
            glRotatef(floatOf(w[0]), floatOf(w[1]), floatOf(w[2]), floatOf(w[3]));
            return at + 4;
        case Op::EnableArray:
            glEnableClientState(w[0]);
            return at + 1;
        case Op::DisableArray:
            glDisableClientState(w[0]);
            return at + 1;
        case Op::BindTexture:
            glBindTexture(w[0], w[1]);
            return at + 2;
        case Op::SubImage: {
            // x, y, width, height, then the texels.
            GLsizei width = GLsizei(w[2]), height = GLsizei(w[3]);
            glTexSubImage2D(
                GL_TEXTURE_2D, 0, GLint(w[0]), GLint(w[1]), width, height, GL_RGBA, GL_UNSIGNED_BYTE, w + 4);
            // One word per RGBA texel: an 8 x 4 image takes 32 words after its four header words.
            return at + 4 + size_t(width) * size_t(height);
        }
        case Op::Draw: {
            // mode, count, the arrays drawn from as a bit set, then for each its size and its floats, packed.
            GLenum mode = w[0];
            GLsizei count = GLsizei(w[1]);
            uint32_t mask = w[2];
            size_t next = at + 3;
            for (uint32_t slot = 0; slot < kSlots; ++slot) {
                if (!(mask & (1u << slot)))
                    continue;
                GLint size = GLint(words[next++]);
                pointTo(int(slot), size, 0, words + next);
                // Example: 6 vertices with vertex size 3 and colour size 4 take 1 + 18 + 1 + 24 =
                // 44 words after mode, count and mask; stride 0 reads them packed, as keepDraw
                // stored them.
                next += size_t(size) * size_t(count);
            }
            glDrawArrays(mode, 0, count);
            return next;
        }
        }
        return at;
    }

} // namespace

bool making() { return calls().making; }
bool keeping() { return calls().keeping; }

void start()
{
    Calls& c = calls();
    // The presented words are left alone, so this frame can still be compared with the last one
    // shown.
    c.kept.clear();
    c.keeping = true;
    c.making = false;
}

void play()
{
    Calls& c = calls();
    // Already making: the kept calls were made once already, or no frame is open.
    if (c.making)
        return;
    for (size_t at = 0; at < c.kept.size();)
        at = makeKept(c.kept.data(), at);
    // The arrays point where the back end pointed them, not into the kept data, which moves as it grows.
    for (int slot = 0; slot < kSlots; ++slot) {
        const Pointer& p = c.pointers[slot];
        if (p.data)
            pointTo(slot, p.size, p.stride, p.data);
    }
    // Keeping stays on, so from here each call is both made and kept.
    c.making = true;
}

void finish()
{
    Calls& c = calls();
    c.making = true;
    c.keeping = false;
}

bool sameAsPresented()
{
    const Calls& c = calls();
    // The comparison covers every word, copied vertices and texels included, so any moved
    // coordinate, changed colour or upload makes the frames differ.
    return c.presentedKnown && c.kept == c.presented;
}

void keepAsPresented()
{
    Calls& c = calls();
    // Swapped rather than copied: the old presented words land in kept, which the next start
    // clears.
    c.presented.swap(c.kept);
    c.presentedKnown = true;
}

void forgetPresented() { calls().presentedKnown = false; }

void keep(Op op, std::initializer_list<uint32_t> words)
{
    Calls& c = calls();
    // Between frames and under Unkept nothing is recorded.
    if (!c.keeping)
        return;
    c.kept.push_back(uint32_t(op));
    c.kept.insert(c.kept.end(), words);
}

uint32_t bitsOf(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void setPointer(GLenum array, GLint size, GLsizei stride, const void* pointer)
{
    int slot = slotOf(array);
    // Other arrays are ignored. Example: size 3 with stride 0 is stored with a stride of 12 bytes.
    if (slot < 0)
        return;
    // A stride of 0 means the elements are packed.
    calls().pointers[slot] = { size, stride != 0 ? stride : GLsizei(size * sizeof(float)), pointer };
}

void setArray(GLenum array, bool on)
{
    int slot = slotOf(array);
    // arrayOn is updated even when nothing is kept, so a draw kept after the set-up knows which
    // arrays the set-up turned on.
    if (slot >= 0)
        calls().arrayOn[slot] = on;
    keep(on ? Op::EnableArray : Op::DisableArray, { array });
}

void keepDraw(GLenum mode, GLint first, GLsizei count)
{
    Calls& c = calls();
    // A draw with no vertices or a negative first is not kept; the wrapper still makes it when the
    // frame is live.
    if (!c.keeping || count <= 0 || first < 0)
        return;
    uint32_t mask = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        // An array is copied only when it is both on and pointed at.
        if (c.arrayOn[slot] && c.pointers[slot].data)
            mask |= 1u << slot;
    }
    c.kept.insert(c.kept.end(), { uint32_t(Op::Draw), mode, uint32_t(count), mask });
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!(mask & (1u << slot)))
            continue;
        const Pointer& p = c.pointers[slot];
        c.kept.push_back(uint32_t(p.size));
        size_t at = c.kept.size();
        c.kept.resize(at + size_t(p.size) * size_t(count));
        // The stride is in bytes: with stride 28 and first 6, copying starts 168 bytes in and
        // takes size floats from each vertex.
        const auto* from = static_cast<const uint8_t*>(p.data) + size_t(first) * size_t(p.stride);
        for (GLsizei i = 0; i < count; ++i, from += p.stride, at += size_t(p.size))
            std::memcpy(&c.kept[at], from, size_t(p.size) * sizeof(float));
    }
}

void keepSubImage(GLint x, GLint y, GLsizei width, GLsizei height, const void* rgba)
{
    Calls& c = calls();
    if (!c.keeping || width <= 0 || height <= 0)
        return;
    c.kept.insert(
        c.kept.end(), { uint32_t(Op::SubImage), uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height) });
    size_t at = c.kept.size();
    c.kept.resize(at + size_t(width) * size_t(height));
    // Each four-byte texel fills one word: 8 x 4 texels copy 128 bytes into 32 words.
    std::memcpy(&c.kept[at], rgba, size_t(width) * size_t(height) * 4);
}

Unkept::Unkept()
    : m_keeping(calls().keeping)
{
    // Saved here and restored by the destructor, so the set-up's calls are made but not kept, and
    // keeping returns to what it was.
    calls().keeping = false;
}

Unkept::~Unkept() { calls().keeping = m_keeping; }

} // namespace gl2d::framecalls
