// The EGL and GL binding as application code drives them, on a real headless Mesa view: frames are read back.
#include "MesaView.h"
#include "binding/GlFunctions.h"
#include "javax/microedition/khronos/egl/EGLImp.h"
#include "javax/microedition/khronos/opengles/GL11.h"
#include "javax/microedition/khronos/opengles/GLImp.h"
#include <sstream>

using namespace javax::microedition::khronos;
using glestest::MesaView;

namespace {

// Every member is empty until openWindowSurface fills it, so each test calls that first.
class EglOnMesa : public MesaView {
protected:
    JavaPtr<egl::jEGL10, true> egl;
    egl::DisplayRef display;
    egl::ContextRef context;
    egl::ConfigRef config;
    JavaPtr<opengles::GL11, true> gl;

    // getEGL, getDisplay, initialize, chooseConfig {DEPTH 24}, createContext, createWindowSurface, makeCurrent.
    void openWindowSurface()
    {
        // Creates the EGL10 statics such as the default display and NO_CONTEXT before they are
        // read.
        egl::jEGL10::jEGL10_staticInit();
        egl = java_cast<egl::jEGL10>(egl::jEGLContext::getEGL());
        display = egl->jeglGetDisplay(egl::jEGL10::jEGL_DEFAULT_DISPLAY);
        // Initialize writes the major and minor version, so the array needs two slots.
        ASSERT_TRUE(egl->jeglInitialize(display, new JArray<int>(2)));
        JavaPtr<JArray<int>, true> attributes = new JArray<int>(3);
        attributes->span()[0] = egl::jEGL10::jEGL_DEPTH_SIZE;
        attributes->span()[1] = 24;
        attributes->span()[2] = egl::jEGL10::jEGL_NONE;
        egl::ConfigArray configs = new JArray<egl::ConfigRef>(1);
        // The chosen config carries depth 24 into both the context and the window surface.
        ASSERT_TRUE(egl->jeglChooseConfig(display, attributes, configs, 1, new JArray<int>(1)));
        config = configs->span()[0];
        context = egl->jeglCreateContext(display, config, egl::jEGL10::jEGL_NO_CONTEXT, nullptr);
        // The window comes from the Mesa view, so no native window is passed.
        egl->jeglCreateWindowSurface(display, config, nullptr, nullptr);
        ASSERT_TRUE(egl->jeglMakeCurrent(display, nullptr, nullptr, context));
        // The context hands out the GL binding; the cast to GL11 gives access to getters such as
        // glGetIntegerv.
        gl = java_cast<opengles::GL11>(context->getGL());
        ASSERT_TRUE(gl);
    }

    void clearAndPresent(float r, float g, float b)
    {
        gl->jglClearColor(r, g, b, 1.0f);
        // The depth buffer is cleared as well. jeglWaitGL then delivers the frame to the sink,
        // which is what the frame counts check.
        gl->jglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        egl->jeglWaitGL();
    }

    // Checks the width first, so a frame of the wrong size fails before any pixel is read; then it
    // checks the four corners.
    void expectFrame(uint32_t rgba)
    {
        ASSERT_EQ(sink.width(), kWidth);
        for (auto [x, y] : { std::pair { 0, 0 }, { kWidth - 1, 0 }, { 0, kHeight - 1 }, { kWidth - 1, kHeight - 1 } })
            EXPECT_EQ(sink.pixel(x, y), rgba) << x << "," << y;
    }
};

} // namespace

TEST_F(EglOnMesa, AppSequenceLeavesARedFrame)
{
    openWindowSurface();
    clearAndPresent(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(sink.frames(), 1);
    expectFrame(0xFF0000FFu);
}

TEST_F(EglOnMesa, WindowSurfaceGetsTheConfigsDepthBuffer)
{
    openWindowSurface();
    JavaPtr<JArray<int>, true> bits = new JArray<int>(1);
    gl->jglGetIntegerv(GL_DEPTH_BITS, bits, 0);
    EXPECT_EQ(bits->span()[0], 24);
    EXPECT_EQ(gl->jglGetError(), GL_NO_ERROR);
}

TEST_F(EglOnMesa, ASurfaceCreatedAgainAfterDestroyDrawsAgain)
{
    openWindowSurface();
    clearAndPresent(1.0f, 0.0f, 0.0f);
    // After destroy and re-create, the next clear still reaches the sink as a second frame.
    egl->jeglDestroySurface(display, nullptr);
    egl->jeglCreateWindowSurface(display, config, nullptr, nullptr);
    clearAndPresent(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(sink.frames(), 2);
    expectFrame(0x00FF00FFu);
    JavaPtr<JArray<int>, true> bits = new JArray<int>(1);
    // Creating the surface again while one exists keeps the 24-bit depth buffer.
    egl->jeglCreateWindowSurface(display, config, nullptr, nullptr);
    gl->jglGetIntegerv(GL_DEPTH_BITS, bits, 0);
    EXPECT_EQ(bits->span()[0], 24);
}

TEST_F(EglOnMesa, GetBooleanvReadsTheRealState)
{
    openWindowSurface();
    gl->jglDepthMask(false);
    JavaPtr<JArray<bool>, true> a = new JArray<bool>(3);
    a->span()[0] = true;
    // Only the element at the given offset is written; element 0 keeps its true.
    gl->jglGetBooleanv(GL_DEPTH_WRITEMASK, a, 2);
    EXPECT_TRUE(a->span()[0]);
    EXPECT_FALSE(a->span()[2]);
    gl->jglDepthMask(true);
    gl->jglGetBooleanv(GL_DEPTH_WRITEMASK, a, 1);
    EXPECT_TRUE(a->span()[1]);
}

TEST_F(EglOnMesa, AdvertisedExtensionsAreTheDriversOrDecodedHere)
{
    openWindowSurface();
    // Reads the driver's own list through the C entry point, bypassing the binding, to compare the
    // two.
    const char* driver = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(driver, nullptr);
    auto advertised = gl->jglGetString(GL_EXTENSIONS);
    std::string names;
    for (int i = 0; i < advertised->length(); ++i)
        names += char(advertised->charAt(i));
    std::istringstream words(names);
    for (std::string name; words >> name;) {
        // PVRTC is advertised even where the driver lacks it, because the binding decodes it;
        // every other name must be the driver's.
        if (name == "GL_IMG_texture_compression_pvrtc")
            continue;
        EXPECT_TRUE(gles::extensionListNames(driver, name.c_str())) << name;
    }
}

TEST_F(EglOnMesa, EntryPointsAreTrustedOnlyWhereTheDriverNamesThem)
{
    openWindowSurface();
    // eglGetProcAddress answers for the matrix palette too, but the driver does not have it.
    EXPECT_EQ(gles::gl().CurrentPaletteMatrixOES, nullptr);
    EXPECT_NE(gles::gl().DrawTexiOES, nullptr);
    EXPECT_NE(gles::gl().GenFramebuffersOES, nullptr);
    // The pvrtc flag stays false on this driver, which is why PVRTC uploads are decoded.
    EXPECT_FALSE(gles::gl().pvrtc);
    // Calls without an entry point do nothing.
    java_cast<opengles::GLImp>(gl)->jglCurrentPaletteMatrixOES(0);
    EXPECT_EQ(gl->jglGetError(), GL_NO_ERROR);
}
