// The buffers behind vertex-array pointers outlive every reference the application holds: GL reads them only
// when drawing, long after the pointer call.
#include "GlRecorder.h"
#include "MesaView.h"
#include "javax/microedition/khronos/egl/EGLImp.h"
#include "javax/microedition/khronos/opengles/GLImp.h"
#include <GLES/gl.h>
#include <functional>
#include <vector>

using namespace javax::microedition::khronos;
using java::nio::FloatBuffer;

namespace {

JavaPtr<FloatBuffer, true> floats(const std::vector<float>& values)
{
    JavaPtr<JArray<float>, true> array = new JArray<float>(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        array->span()[i] = values[i];
    return FloatBuffer::wrap(array);
}

class ClientArrays : public glestest::MesaView {
protected:
    JavaPtr<egl::EGLImp, true> egl = new egl::EGLImp();
    JavaPtr<opengles::GLImp, true> gl = new opengles::GLImp();

    void SetUp() override
    {
        MesaView::SetUp();
        egl->jeglCreateWindowSurface(nullptr, nullptr, nullptr, nullptr);
        gl->jglClearColor(0, 0, 0, 1);
        gl->jglClear(GL_COLOR_BUFFER_BIT);
    }

    // A 2 x 1 texture on unit 1: white, then yellow; nearest texel, modulated by the vertex colour.
    void textureOnUnitOne()
    {
        JavaPtr<JArray<int>, true> name = new JArray<int>(1);
        gl->jglActiveTexture(GL_TEXTURE1);
        gl->jglGenTextures(1, name, 0);
        gl->jglBindTexture(GL_TEXTURE_2D, name->span()[0]);
        gl->jglTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->jglTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->jglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
            glestest::byteBuffer({ 255, 255, 255, 255, 255, 255, 0, 255 }));
        gl->jglTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        gl->jglEnable(GL_TEXTURE_2D);
        gl->jglActiveTexture(GL_TEXTURE0);
    }

    // The left half of the view as a strip: magenta vertices, texture s from 0 on the left to 1 on the right
    // on unit 1. Every buffer made here is dropped on return; only the binding may keep them.
    void pointArraysAtFreshBuffers()
    {
        gl->jglVertexPointer(2, GL_FLOAT, 0, floats({ -1, -1, 0, -1, -1, 1, 0, 1 }));
        gl->jglColorPointer(4, GL_FLOAT, 0, floats({ 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1 }));
        gl->jglClientActiveTexture(GL_TEXTURE1);
        gl->jglTexCoordPointer(2, GL_FLOAT, 0, floats({ 0, 0, 1, 0, 0, 0, 1, 0 }));
        gl->jglEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // Unit 0's own pointer must not take the place of unit 1's.
        gl->jglClientActiveTexture(GL_TEXTURE0);
        gl->jglTexCoordPointer(2, GL_FLOAT, 0, floats({ 9, 9, 9, 9, 9, 9, 9, 9 }));
        gl->jglEnableClientState(GL_VERTEX_ARRAY);
        gl->jglEnableClientState(GL_COLOR_ARRAY);
    }
};

} // namespace

TEST_F(ClientArrays, DrawingReadsBuffersTheApplicationDropped)
{
    textureOnUnitOne();
    pointArraysAtFreshBuffers();
    // Fresh arrays of the same sizes, full of coordinates and colours far from the expected ones, take the
    // freed memory if the binding let the buffers go.
    std::vector<JavaPtr<FloatBuffer, true>> churn;
    for (int i = 0; i < 2000; ++i) {
        churn.push_back(floats(std::vector<float>(8, -7.0f)));
        churn.push_back(floats(std::vector<float>(16, 0.25f)));
    }
    gl->jglDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    EXPECT_EQ(gl->jglGetError(), GL_NO_ERROR);
    egl->jeglWaitGL();
    ASSERT_EQ(sink.frames(), 1);
    EXPECT_EQ(sink.pixel(2, 8), 0xFF00FFFFu); // white texel times magenta
    EXPECT_EQ(sink.pixel(13, 3), 0xFF0000FFu); // yellow texel times magenta
    EXPECT_EQ(sink.pixel(24, 8), 0x000000FFu); // outside the strip
}

TEST(ClientArraySlots, KeptUntilThePointerIsSetAgain)
{
    using opengles::GLImp;
    struct Slot {
        const char* what;
        std::function<void(GLImp&, JavaPtr<FloatBuffer, true>)> fromBuffer;
        std::function<void(GLImp&)> toBufferObject;
    };
    const Slot slots[] = {
        { "vertex", [](GLImp& g, auto b) { g.jglVertexPointer(2, GL_FLOAT, 0, b); },
            [](GLImp& g) { g.jglVertexPointer(2, GL_FLOAT, 0, 8); } },
        { "color", [](GLImp& g, auto b) { g.jglColorPointer(4, GL_FLOAT, 0, b); },
            [](GLImp& g) { g.jglColorPointer(4, GL_FLOAT, 0, 8); } },
        { "normal", [](GLImp& g, auto b) { g.jglNormalPointer(GL_FLOAT, 0, b); },
            [](GLImp& g) { g.jglNormalPointer(GL_FLOAT, 0, 8); } },
        { "point size", [](GLImp& g, auto b) { g.jglPointSizePointerOES(GL_FLOAT, 0, b); },
            [](GLImp& g) { g.jglPointSizePointerOES(GL_FLOAT, 0, 8); } },
        { "matrix index", [](GLImp& g, auto b) { g.jglMatrixIndexPointerOES(2, GL_UNSIGNED_BYTE, 0, b); },
            [](GLImp& g) { g.jglMatrixIndexPointerOES(2, GL_UNSIGNED_BYTE, 0, 8); } },
        { "weight", [](GLImp& g, auto b) { g.jglWeightPointerOES(2, GL_FLOAT, 0, b); },
            [](GLImp& g) { g.jglWeightPointerOES(2, GL_FLOAT, 0, 8); } },
        { "texture coordinates", [](GLImp& g, auto b) { g.jglTexCoordPointer(2, GL_FLOAT, 0, b); },
            [](GLImp& g) { g.jglTexCoordPointer(2, GL_FLOAT, 0, 8); } },
    };
    glrecorder::GlRecorder recorder;
    for (const Slot& slot : slots) {
        JavaPtr<FloatBuffer, true> first = floats(std::vector<float>(8, 0));
        JavaPtr<FloatBuffer, true> second = floats(std::vector<float>(8, 0));
        const int own = first->refCount.load();
        // Set through one GLImp, replaced through others: every GLImp draws with the same context.
        JavaPtr<GLImp, true> setter = new GLImp();
        slot.fromBuffer(*setter, first);
        setter = nullptr;
        EXPECT_EQ(first->refCount.load(), own + 1) << slot.what;
        slot.fromBuffer(*JavaPtr<GLImp, true>(new GLImp()), second);
        EXPECT_EQ(first->refCount.load(), own) << slot.what;
        EXPECT_EQ(second->refCount.load(), own + 1) << slot.what;
        slot.toBufferObject(*JavaPtr<GLImp, true>(new GLImp()));
        EXPECT_EQ(second->refCount.load(), own) << slot.what;
    }
    // Texture coordinates are kept per unit, the unit being the one GL reports as client-active.
    JavaPtr<FloatBuffer, true> unitOne = floats(std::vector<float>(8, 0));
    const int own = unitOne->refCount.load();
    JavaPtr<GLImp, true> gl = new GLImp();
    recorder.integers[GL_CLIENT_ACTIVE_TEXTURE] = { GL_TEXTURE1 };
    gl->jglTexCoordPointer(2, GL_FLOAT, 0, unitOne);
    recorder.integers[GL_CLIENT_ACTIVE_TEXTURE] = { GL_TEXTURE0 };
    gl->jglTexCoordPointer(2, GL_FLOAT, 0, 8);
    EXPECT_EQ(unitOne->refCount.load(), own + 1);
    recorder.integers[GL_CLIENT_ACTIVE_TEXTURE] = { GL_TEXTURE1 };
    gl->jglTexCoordPointer(2, GL_FLOAT, 0, 8);
    EXPECT_EQ(unitOne->refCount.load(), own);
}
