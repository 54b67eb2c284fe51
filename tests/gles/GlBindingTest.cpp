// The GL binding against a recording function table: each operation makes exactly one call, with its
// arguments converted as the binding defines, and arrays and buffers are checked before any call.
#include "GlRecorder.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/UnsupportedOperationException.h"
#include "java/nio/ByteBuffer.h"
#include "javax/microedition/khronos/opengles/GLImp.h"
#include <functional>
#include <gtest/gtest.h>

using glrecorder::GlRecorder;
using java::nio::FloatBuffer;
using java::nio::IntBuffer;
using javax::microedition::khronos::opengles::GLImp;

namespace {

// Makes a Java-style array of n elements of T, held by an owning JavaPtr, for the offset and
// overrun cases.
template <class T> JavaPtr<JArray<T>, true> array(int n) { return new JArray<T>(n); }

// Copies a Java string into std::string one character at a time, keeping only the low byte of each
// character, so expected answers can be plain literals.
std::string text(const JavaPtr<java::lang::String, true>& s)
{
    std::string out;
    for (int i = 0; i < s->length(); ++i)
        out += char(s->charAt(i));
    return out;
}

// One row of the conversion table: a label printed on failure, the binding call to make, the GL
// entry point it must reach, and GL's expected numeric arguments.
struct ConversionCase {
    const char* what;
    std::function<void(GLImp&)> call;
    const char* name;
    std::vector<double> numbers; // the call's arguments that are numbers, in order
};

} // namespace

TEST(GlBinding, EachOperationMakesOneCallWithConvertedArguments)
{
    // Each row checks one conversion rule. jglColor4ub(-1, 0, 127, -128) must reach GL as 255, 0,
    // 127, 128 because bytes are read as unsigned. Shorts keep -1 and -5, and fixed point 0x10000
    // arrives as 65536.
    const ConversionCase cases[] = {
        { "bytes as unsigned", [](GLImp& g) { g.jglColor4ub(-1, 0, 127, -128); }, "glColor4ub", { 255, 0, 127, 128 } },
        { "booleans as 1 and 0", [](GLImp& g) { g.jglColorMask(true, false, true, false); }, "glColorMask",
            { 1, 0, 1, 0 } },
        { "shorts keep their sign", [](GLImp& g) { g.jglDrawTexsOES(-1, 2, 3, 4, -5); }, "glDrawTexsOES",
            { -1, 2, 3, 4, -5 } },
        { "fixed point unchanged", [](GLImp& g) { g.jglClearColorx(0x10000, -1, 0, 7); }, "glClearColorx",
            { 65536, -1, 0, 7 } },
        { "floats unchanged", [](GLImp& g) { g.jglTranslatef(0.5f, -2.0f, 3.25f); }, "glTranslatef",
            { 0.5, -2.0, 3.25 } },
        { "no arguments", [](GLImp& g) { g.jglLoadIdentity(); }, "glLoadIdentity", {} },
        { "extension pack", [](GLImp& g) { g.jglRenderbufferStorageOES(1, 2, 3, 4); }, "glRenderbufferStorageOES",
            { 1, 2, 3, 4 } },
        { "shared operation", [](GLImp& g) { g.jglEnable(GL_TEXTURE_2D); }, "glEnable", { GL_TEXTURE_2D } },
    };
    // One binding object serves every case. The recorder is made inside the loop, so each case
    // starts with an empty call list and uninstalls its recorder at the end of the iteration.
    JavaPtr<GLImp, true> gl = new GLImp();
    for (const ConversionCase& c : cases) {
        GlRecorder recorder;
        c.call(*gl);
        // ASSERT ends the test on a wrong count, because calls[0] below would otherwise be out of
        // range.
        ASSERT_EQ(recorder.calls.size(), 1u) << c.what;
        EXPECT_EQ(recorder.calls[0].name, c.name) << c.what;
        // The recorder stores every non-pointer argument as a double, so one vector comparison
        // covers ints, booleans, shorts and floats alike.
        std::vector<double> numbers;
        for (const glrecorder::Arg& a : recorder.calls[0].args)
            numbers.push_back(a.number);
        EXPECT_EQ(numbers, c.numbers) << c.what;
    }
}

TEST(GlBinding, ArraysAndBuffersPassTheAddressOfTheCurrentElement)
{
    GlRecorder recorder;
    JavaPtr<GLImp, true> gl = new GLImp();
    auto m = array<float>(20);
    // At offset 4, GL must receive the address of element 4, which leaves 16 of the 20 floats for
    // the matrix.
    gl->jglLoadMatrixf(m, 4);
    JavaPtr<FloatBuffer, true> buffer = FloatBuffer::wrap(m);
    // A buffer's position acts like the array offset: position 4 of a float buffer is 4 × 4 = 16
    // bytes past the start, which the byte comparison below checks.
    buffer->position(4);
    gl->jglMultMatrixf(buffer);
    // The integer form of jglVertexPointer hands its last argument to GL as the pointer value
    // itself, so argument 3 must equal (void*)12.
    gl->jglVertexPointer(3, GL_FLOAT, 0, 12);
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[0].address(0), m->span() + 4);
    EXPECT_EQ(recorder.calls[1].address(0), reinterpret_cast<uint8_t*>(m->span()) + 16);
    EXPECT_EQ(recorder.calls[2].address(3), reinterpret_cast<const void*>(12));
}

TEST(GlBinding, BooleanResultsAreTrueOnlyForOne)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    GlRecorder recorder;
    // Only exactly 1 maps to true; 2 and 255 are nonzero yet must give false. recorder.result is
    // what every recorded call with a result returns, so both queries see the same answer.
    for (auto [answer, expected] : { std::pair { 0LL, false }, { 1LL, true }, { 2LL, false }, { 255LL, false } }) {
        recorder.result = answer;
        EXPECT_EQ(gl->jglIsEnabled(GL_BLEND), expected) << answer;
        EXPECT_EQ(gl->jglIsFramebufferOES(1), expected) << answer;
    }
}

TEST(GlBinding, GetBooleanvWritesOnlyFromTheOffset)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    GlRecorder recorder;
    // The recorder copies the listed answer to whatever address glGetBooleanv receives, here one
    // value for GL_DEPTH_WRITEMASK.
    recorder.booleans[GL_DEPTH_WRITEMASK] = { 1 };
    auto a = array<bool>(3);
    // With offset 2, the single value must land in element 2, and elements 0 and 1 stay false.
    gl->jglGetBooleanv(GL_DEPTH_WRITEMASK, a, 2);
    EXPECT_FALSE(a->span()[0]);
    EXPECT_FALSE(a->span()[1]);
    EXPECT_TRUE(a->span()[2]);

    // The four colour-mask values must reach the int buffer at position 2 as ints 1, 0, 1, 1 in
    // elements 2 to 5. Element 0, preset to 7, must stay untouched.
    recorder.booleans[GL_COLOR_WRITEMASK] = { 1, 0, 1, 1 };
    auto ints = array<int>(6);
    ints->span()[0] = 7;
    JavaPtr<IntBuffer, true> buffer = IntBuffer::wrap(ints);
    buffer->position(2);
    gl->jglGetBooleanv(GL_COLOR_WRITEMASK, buffer);
    EXPECT_EQ(std::vector<int>(ints->span(), ints->span() + 6), (std::vector<int> { 7, 0, 1, 0, 1, 1 }));
}

TEST(GlBinding, GetPointervLeavesItsArgumentUnchanged)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    GlRecorder recorder;
    // A one-element array holding a buffer. GL is called once, but the element must still hold the
    // same buffer afterwards.
    JavaPtr<JArray<JavaPtr<java::nio::Buffer, true>>, true> params = new JArray<JavaPtr<java::nio::Buffer, true>>(1);
    JavaPtr<java::nio::Buffer, true> before = IntBuffer::wrap(array<int>(2));
    params->span()[0] = before;
    gl->jglGetPointerv(GL_VERTEX_ARRAY_POINTER, params);
    EXPECT_EQ(recorder.named("glGetPointerv").size(), 1u);
    EXPECT_TRUE(params->span()[0] == before);
}

TEST(GlBinding, UnsupportedOperationsThrowWithoutCallingGl)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    auto f = array<float>(4);
    auto i = array<int>(4);
    // Texture-coordinate generation and the separate blend functions, in scalar, array and buffer
    // forms, 18 calls in all.
    const std::function<void()> calls[] = {
        [&] { gl->jglBlendEquation(GL_FUNC_ADD_OES); },
        [&] { gl->jglBlendEquationSeparate(1, 2); },
        [&] { gl->jglBlendFuncSeparate(1, 2, 3, 4); },
        [&] { gl->jglTexGenf(1, 2, 3.0f); },
        [&] { gl->jglTexGenfv(1, 2, f, 0); },
        [&] { gl->jglTexGenfv(1, 2, FloatBuffer::wrap(f)); },
        [&] { gl->jglTexGeni(1, 2, 3); },
        [&] { gl->jglTexGeniv(1, 2, i, 0); },
        [&] { gl->jglTexGeniv(1, 2, IntBuffer::wrap(i)); },
        [&] { gl->jglTexGenx(1, 2, 3); },
        [&] { gl->jglTexGenxv(1, 2, i, 0); },
        [&] { gl->jglTexGenxv(1, 2, IntBuffer::wrap(i)); },
        [&] { gl->jglGetTexGenfv(1, 2, f, 0); },
        [&] { gl->jglGetTexGenfv(1, 2, FloatBuffer::wrap(f)); },
        [&] { gl->jglGetTexGeniv(1, 2, i, 0); },
        [&] { gl->jglGetTexGeniv(1, 2, IntBuffer::wrap(i)); },
        [&] { gl->jglGetTexGenxv(1, 2, i, 0); },
        [&] { gl->jglGetTexGenxv(1, 2, IntBuffer::wrap(i)); },
    };
    // The recorder is installed after the lambdas are built but before any runs. An empty call
    // list at the end therefore means none of the 18 calls reached GL.
    GlRecorder recorder;
    for (size_t k = 0; k < std::size(calls); ++k)
        EXPECT_THROW(calls[k](), java::lang::UnsupportedOperationException) << k;
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(GlBinding, ArraysGlWouldOverrunAreRefusedBeforeAnyCall)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    auto sixteen = array<float>(16);
    auto three = array<int>(3);
    // A buffer positioned at its end has no room left, so even a query answered with one int must
    // be refused.
    JavaPtr<IntBuffer, true> atEnd = IntBuffer::wrap(three);
    atEnd->position(3);
    // Each case gives GL less room than it would use. jglLoadMatrixf at offset 1 of 16 floats
    // leaves 15 for a 16-value matrix, and GL_VIEWPORT and a light position each need 4 ints where
    // 3 exist. jglGenTextures(3, three, 1) would need elements 1 to 3 of a 3-int array.
    const std::pair<const char*, std::function<void()>> cases[] = {
        { "null matrix", [&] { gl->jglLoadMatrixf(nullptr, 0); } },
        { "negative offset", [&] { gl->jglLoadMatrixf(sixteen, -1); } },
        { "offset past the end", [&] { gl->jglLightModelfv(GL_LIGHT_MODEL_TWO_SIDE, sixteen, 17); } },
        { "15 of 16 matrix values", [&] { gl->jglLoadMatrixf(sixteen, 1); } },
        { "viewport into 3 ints", [&] { gl->jglGetIntegerv(GL_VIEWPORT, three, 0); } },
        { "light position into 3 ints", [&] { gl->jglLightxv(GL_LIGHT0, GL_POSITION, three, 0); } },
        { "more names than room", [&] { gl->jglGenTextures(3, three, 1); } },
        { "buffer position past its end", [&] { gl->jglGetIntegerv(GL_ALPHA_BITS, atEnd); } },
        { "null buffer data", [&] { gl->jglBufferSubData(GL_ARRAY_BUFFER, 0, 4, nullptr); } },
        { "short buffer data",
            [&] { gl->jglBufferData(GL_ARRAY_BUFFER, 13, IntBuffer::wrap(three), GL_STATIC_DRAW); } },
        { "pixels for a 2 x 2 RGB image",
            [&] {
                // Three ints hold 12 bytes. A 2 x 2 RGB byte image fits that only with unpadded
                // rows; with rows padded to 4 bytes GL would read 8 + 6 = 14.
                gl->jglTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, IntBuffer::wrap(three));
            } },
        { "indices past the buffer",
            [&] { gl->jglDrawElements(GL_TRIANGLES, 7, GL_UNSIGNED_SHORT, IntBuffer::wrap(three)); } },
        { "vertex pointer null without a bound buffer", [&] { gl->jglVertexPointer(2, GL_FLOAT, 0, nullptr); } },
        { "compressed data past the buffer",
            [&] {
                // The stated compressed size of 13 bytes exceeds the 12 bytes in three ints, just
                // as the size of 13 passed to jglBufferData above does.
                gl->jglCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, 4, 4, 0, 13, IntBuffer::wrap(three));
            } },
    };
    GlRecorder recorder;
    // Clearing calls before each case means only that case's calls are counted.
    for (const auto& [what, call] : cases) {
        recorder.calls.clear();
        EXPECT_THROW(call(), java::lang::IllegalArgumentException) << what;
        // Only the entry points that would receive the refused data are counted. Other calls may
        // appear, such as the glGetIntegerv query the null vertex pointer case depends on.
        EXPECT_EQ(recorder.named("glLoadMatrixf").size() + recorder.named("glTexImage2D").size()
                + recorder.named("glGenTextures").size() + recorder.named("glBufferData").size()
                + recorder.named("glDrawElements").size() + recorder.named("glVertexPointer").size()
                + recorder.named("glCompressedTexImage2D").size(),
            0u)
            << what;
    }
}

TEST(GlBinding, NullDataWhereGlTakesIt)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    GlRecorder recorder;
    // Null data must reach glBufferData and glTexImage2D as null, not throw, since GL takes null
    // there to allocate storage without uploading.
    gl->jglBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    gl->jglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // With buffer 5 reported as bound, a null vertex pointer is passed on. The same call with
    // nothing bound is refused in the overrun test.
    recorder.integers[GL_ARRAY_BUFFER_BINDING] = { 5 };
    gl->jglVertexPointer(2, GL_FLOAT, 0, nullptr);
    ASSERT_EQ(recorder.named("glBufferData").size(), 1u);
    // The data pointer is argument 2 of glBufferData, argument 8 of glTexImage2D and argument 3 of
    // glVertexPointer.
    EXPECT_EQ(recorder.named("glBufferData")[0].address(2), nullptr);
    ASSERT_EQ(recorder.named("glTexImage2D").size(), 1u);
    EXPECT_EQ(recorder.named("glTexImage2D")[0].address(8), nullptr);
    ASSERT_EQ(recorder.named("glVertexPointer").size(), 1u);
    EXPECT_EQ(recorder.named("glVertexPointer")[0].address(3), nullptr);
}

TEST(GlBinding, ImageSizesFollowTheUnpackAlignment)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    GlRecorder recorder;
    // 3 x 2 RGB: rows of 9 bytes; with alignment 4 GL reads 12 + 9, with alignment 1 only 18.
    JavaPtr<java::nio::ByteBuffer, true> eighteen = java::nio::ByteBuffer::wrap(new JArray<signed char>(18));
    // The recorder answers the binding's alignment query. At 4, GL would read 21 bytes, so the
    // 18-byte buffer is refused.
    recorder.integers[GL_UNPACK_ALIGNMENT] = { 4 };
    EXPECT_THROW(gl->jglTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 3, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, eighteen),
        java::lang::IllegalArgumentException);
    recorder.integers[GL_UNPACK_ALIGNMENT] = { 1 };
    // At alignment 1 the same 18 bytes are enough, and exactly one upload is recorded.
    gl->jglTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 3, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, eighteen);
    EXPECT_EQ(recorder.named("glTexImage2D").size(), 1u);
}

TEST(GlBinding, GetStringAnswersFromFixedText)
{
    JavaPtr<GLImp, true> gl = new GLImp();
    GlRecorder recorder;
    // The answers come from text held in the binding, not from GL, as the empty call list below
    // confirms.
    EXPECT_EQ(text(gl->jglGetString(GL_VENDOR)), "Garvesk");
    EXPECT_EQ(text(gl->jglGetString(GL_RENDERER)), "Tolvane");
    EXPECT_EQ(text(gl->jglGetString(GL_VERSION)), "OpenGL ES-CL 1.1");
    EXPECT_EQ(text(gl->jglGetString(GL_EXTENSIONS)),
        "GL_OES_byte_coordinates GL_OES_fixed_point GL_OES_point_size_array GL_OES_draw_texture "
        "GL_OES_framebuffer_object GL_OES_stencil_wrap GL_OES_texture_env_crossbar GL_OES_texture_mirrored_repeat "
        "GL_IMG_texture_compression_pvrtc ");
    // Name 0 and 0x1F04 both give the same fallback text.
    EXPECT_EQ(text(gl->jglGetString(0)), "1280");
    EXPECT_EQ(text(gl->jglGetString(0x1F04)), "1280");
    EXPECT_TRUE(recorder.calls.empty());
}
