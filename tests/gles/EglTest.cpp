// The EGL bookkeeping: one display, one context, fixed config answers and the error code, over a fake GL view
// that records what the shell is asked to do.
#include "GlesShellHooks.h"
#include "javax/microedition/khronos/egl/EGLImp.h"
#include "javax/microedition/khronos/opengles/GLImp.h"
#include "platform/ShellContext.h"
#include "platform/ShellHooks.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace javax::microedition::khronos::egl;

namespace {

// A fake 4 x 4 surface that notes each shell step in order and offers no extensions and no entry
// points.
class RecordingSurface : public host::GlSurface {
public:
    std::vector<std::string> steps;

    int width() const override { return 4; }
    int height() const override { return 4; }
    // The comma operator notes the step and then returns true.
    bool makeCurrent() override { return note("makeCurrent"), true; }
    void release() override { note("release"); }
    void present() override { note("present"); }
    void destroyFramebuffer() override { note("destroyFramebuffer"); }
    bool setupBuffers() override { return note("setupBuffers"), true; }
    void setDepthBits(int bits) override { note("depth " + std::to_string(bits)); }
    bool hasExtension(const std::string&) const override { return false; }
    void* procAddress(const char*) const override { return nullptr; }
    void setFrameSink(host::FrameSink*) override { }
    void setPresentRate(int) override { }

private:
    void note(const std::string& step) { steps.push_back(step); }
};

// Copies the values into a Java int array of the same length.
IntArray ints(std::vector<int> values)
{
    IntArray a = new JArray<int>(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        a->span()[i] = values[i];
    return a;
}

class Egl : public ::testing::Test {
protected:
    RecordingSurface surface;
    JavaPtr<jEGL10, true> egl;

    // The display, context and error are globals shared by every test, so each test starts with
    // them reset and the fake surface installed.
    void SetUp() override
    {
        lone_display = nullptr;
        lone_context = nullptr;
        latest_error = EGL_SUCCESS;
        jEGL10::jEGL10_staticInit();
        egl = java_cast<jEGL10>(jEGLContext::getEGL());
        platform::shellContext().surface = &surface;
    }
    // Clears the pointer before the fixture's surface is destroyed, so the shell keeps no dangling
    // surface.
    void TearDown() override { platform::shellContext().surface = nullptr; }

    // Asks for one config and expects the call to succeed; the config count is written into
    // `count`.
    ConfigRef choose(IntArray attributes, IntArray count = new JArray<int>(1))
    {
        ConfigArray configs = new JArray<ConfigRef>(1);
        EXPECT_TRUE(egl->jeglChooseConfig(lone_display, attributes, configs, 1, count));
        return configs->span()[0];
    }
};

} // namespace

TEST_F(Egl, ErrorIsReadOnceAndKeptThroughSuccesses)
{
    EXPECT_EQ(egl->jeglGetError(), EGL_SUCCESS);
    DisplayRef first = egl->jeglGetDisplay(jEGL10::jEGL_DEFAULT_DISPLAY);
    // Each call makes a new display object, and only the latest one is accepted.
    DisplayRef second = egl->jeglGetDisplay(jEGL10::jEGL_DEFAULT_DISPLAY);
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(egl->jeglInitialize(first, nullptr));
    EXPECT_TRUE(egl->jeglInitialize(second, nullptr));
    // The error from the first initialize survives the later success; reading it resets it to
    // EGL_SUCCESS.
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_DISPLAY);
    EXPECT_EQ(egl->jeglGetError(), EGL_SUCCESS);
}

TEST_F(Egl, DisplayMatchingIsByIdentity)
{
    // Nothing obtained yet: null matches; the NO_DISPLAY object never does.
    EXPECT_TRUE(egl->jeglInitialize(nullptr, nullptr));
    EXPECT_FALSE(egl->jeglInitialize(jEGL10::jEGL_NO_DISPLAY, nullptr));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_DISPLAY);
    // Asking for NO_DISPLAY returns null without setting an error.
    EXPECT_FALSE(egl->jeglGetDisplay(jEGL10::jEGL_NO_DISPLAY));
    EXPECT_EQ(egl->jeglGetError(), EGL_SUCCESS);
    DisplayRef display = egl->jeglGetDisplay(jEGL10::jEGL_DEFAULT_DISPLAY);
    // Initialize writes 1 and 0 into the first two slots and leaves the third at 7.
    IntArray version = ints({ 7, 7, 7 });
    EXPECT_TRUE(egl->jeglInitialize(display, version));
    EXPECT_EQ(version->span()[0], 1);
    EXPECT_EQ(version->span()[1], 0);
    EXPECT_EQ(version->span()[2], 7);
    EXPECT_TRUE(egl->jeglTerminate(display));
    // After terminate the display is still the current one.
    EXPECT_TRUE(egl->jeglGetCurrentDisplay() == display);
}

TEST_F(Egl, ChooseConfigAcceptsWindowSurfacesWithDepth16Or24)
{
    IntArray count = ints({ 9 });
    // The count of 9 is overwritten with 1.
    ConfigRef config = choose(ints({ EGL_DEPTH_SIZE, 24, EGL_NONE }), count);
    ASSERT_TRUE(config);
    EXPECT_EQ(count->span()[0], 1);
    IntArray value = ints({ 0 });
    EXPECT_TRUE(egl->jeglGetConfigAttrib(lone_display, config, EGL_DEPTH_SIZE, value));
    EXPECT_EQ(value->span()[0], 24);

    // A surface type other than the window bit, or a depth of 32, gives no config and a count of
    // 0. The missing EGL_NONE after 32 changes nothing.
    EXPECT_FALSE(choose(ints({ EGL_SURFACE_TYPE, 5, EGL_NONE }), count));
    EXPECT_EQ(count->span()[0], 0);
    EXPECT_FALSE(choose(ints({ EGL_DEPTH_SIZE, 32 }), count));
    EXPECT_EQ(count->span()[0], 0);
    EXPECT_TRUE(choose(ints({ EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RED_SIZE, 8 }), count));
    // A null list is an empty one; a last key without a value is not read.
    EXPECT_EQ(choose(nullptr)->depthSize, 0);
    // EGL_NONE ends the list, so the depth of 32 after it is ignored.
    EXPECT_TRUE(choose(ints({ EGL_NONE, 0, EGL_DEPTH_SIZE, 32 })));
    EXPECT_TRUE(choose(ints({ EGL_RED_SIZE, 8, EGL_DEPTH_SIZE })));
    EXPECT_EQ(egl->jeglGetError(), EGL_SUCCESS);
}

TEST_F(Egl, ConfigAttributesAreFixed)
{
    ConfigRef config = choose(ints({ EGL_DEPTH_SIZE, 16, EGL_NONE }));
    // Every config gives the same fixed answers except depth, which follows the depth that was
    // chosen.
    const std::pair<int, int> answers[] = { { EGL_BUFFER_SIZE, 24 }, { EGL_ALPHA_SIZE, 0 }, { EGL_BLUE_SIZE, 8 },
        { EGL_GREEN_SIZE, 8 }, { EGL_RED_SIZE, 8 }, { EGL_DEPTH_SIZE, 16 }, { EGL_SAMPLES, 1 },
        { EGL_SAMPLE_BUFFERS, 1 }, { EGL_SURFACE_TYPE, EGL_WINDOW_BIT } };
    for (auto [attribute, answer] : answers) {
        IntArray value = ints({ -5 });
        EXPECT_TRUE(egl->jeglGetConfigAttrib(lone_display, config, attribute, value)) << attribute;
        EXPECT_EQ(value->span()[0], answer) << attribute;
    }
    IntArray value = ints({ -5 });
    // An attribute with no fixed answer returns false and leaves the value alone, without setting
    // an error.
    EXPECT_FALSE(egl->jeglGetConfigAttrib(lone_display, config, EGL_STENCIL_SIZE, value));
    EXPECT_EQ(value->span()[0], -5);
    EXPECT_EQ(egl->jeglGetError(), EGL_SUCCESS);
}

TEST_F(Egl, GetConfigsWritesOnlyWhatIsThere)
{
    IntArray count = ints({ 0 });
    ConfigArray configs = new JArray<ConfigRef>(1);
    // With a config size of 0 only the count is written; the array stays empty.
    EXPECT_TRUE(egl->jeglGetConfigs(nullptr, configs, 0, count));
    EXPECT_EQ(count->span()[0], 1);
    EXPECT_FALSE(configs->span()[0]);
    EXPECT_TRUE(egl->jeglGetConfigs(nullptr, configs, 1, count));
    ASSERT_TRUE(configs->span()[0]);
    // The test expects this config to report a depth of 16.
    EXPECT_EQ(configs->span()[0]->depthSize, 16);
    // Arrays too short to take the answer: refused, nothing written.
    EXPECT_FALSE(egl->jeglGetConfigs(nullptr, configs, 1, nullptr));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_PARAMETER);
    EXPECT_FALSE(egl->jeglGetConfigs(nullptr, new JArray<ConfigRef>(0), 1, count));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_PARAMETER);
    // Version arrays need two slots, so one slot is refused.
    EXPECT_FALSE(egl->jeglInitialize(nullptr, ints({ 3 })));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_PARAMETER);
    // A zero-length value array is refused for the same reason.
    EXPECT_FALSE(egl->jeglGetConfigAttrib(nullptr, configs->span()[0], EGL_RED_SIZE, new JArray<int>(0)));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_PARAMETER);
}

TEST_F(Egl, OneContextAtATime)
{
    // Only one context exists at a time: creating the second replaces the first.
    ContextRef first = egl->jeglCreateContext(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(first);
    ContextRef second = egl->jeglCreateContext(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(egl->jeglMakeCurrent(nullptr, nullptr, nullptr, first));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_CONTEXT);
    EXPECT_TRUE(egl->jeglMakeCurrent(nullptr, nullptr, nullptr, second));
    // NO_CONTEXT is refused with EGL_BAD_CONTEXT.
    EXPECT_FALSE(egl->jeglMakeCurrent(nullptr, nullptr, nullptr, jEGL10::jEGL_NO_CONTEXT));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_CONTEXT);
    // queryContext answers false without setting an error.
    EXPECT_FALSE(egl->jeglQueryContext(nullptr, second, EGL_CONFIG_ID, ints({ 0 })));
    EXPECT_EQ(egl->jeglGetError(), EGL_SUCCESS);
    // Destroying the current context leaves none current.
    EXPECT_TRUE(egl->jeglDestroyContext(nullptr, second));
    EXPECT_FALSE(egl->jeglGetCurrentContext());
    EXPECT_TRUE(egl->jeglMakeCurrent(nullptr, nullptr, nullptr, nullptr));
    // Past the all-null form the display is tested.
    EXPECT_FALSE(egl->jeglCreateContext(jEGL10::jEGL_NO_DISPLAY, nullptr, nullptr, nullptr));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_DISPLAY);
}

TEST_F(Egl, QueriesAnswerNothingAndRecordOnlyTheDisplay)
{
    EXPECT_FALSE(egl->jeglQueryString(jEGL10::jEGL_NO_DISPLAY, EGL_VENDOR));
    EXPECT_EQ(egl->jeglGetError(), EGL_BAD_DISPLAY);
    IntArray value = ints({ 3 });
    EXPECT_FALSE(egl->jeglQuerySurface(nullptr, nullptr, EGL_WIDTH, value));
    EXPECT_EQ(value->span()[0], 3);
    EXPECT_EQ(egl->jeglGetError(), EGL_SUCCESS);
    EXPECT_TRUE(egl->jeglCreatePbufferSurface(nullptr, nullptr, nullptr) == jEGL10::jEGL_NO_SURFACE);
    EXPECT_FALSE(egl->jeglCreatePixmapSurface(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(egl->jeglCopyBuffers(nullptr, nullptr, nullptr));
    EXPECT_FALSE(egl->jeglGetCurrentSurface(EGL_DRAW));
}

// The chosen config has depth 0 because its attribute list was null. The view is made current
// before the depth is set, yet the call still returns no surface.
TEST_F(Egl, WindowSurfaceMakesTheViewCurrentBeforeItsDepthBuffer)
{
    ConfigRef config = choose(nullptr);
    EXPECT_FALSE(egl->jeglCreateWindowSurface(nullptr, config, nullptr, nullptr));
    EXPECT_EQ(surface.steps, (std::vector<std::string> { "makeCurrent", "depth 0" }));
    surface.steps.clear();
    // Without a config only the makeCurrent step runs.
    EXPECT_FALSE(egl->jeglCreateWindowSurface(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(surface.steps, (std::vector<std::string> { "makeCurrent" }));
}

TEST_F(Egl, PlatformStepsRunButReportFalse)
{
    EXPECT_FALSE(egl->jeglWaitNative(EGL_CORE_NATIVE_ENGINE, nullptr));
    EXPECT_FALSE(egl->jeglWaitGL());
    EXPECT_FALSE(egl->jeglDestroySurface(nullptr, nullptr));
    EXPECT_TRUE(egl->jeglSwapBuffers(nullptr, nullptr));
    // Across the four calls the steps run in this order, although three of the calls report false.
    EXPECT_EQ(surface.steps, (std::vector<std::string> { "makeCurrent", "present", "release", "destroyFramebuffer" }));
    // After the framebuffer is gone the next surface builds it again instead of binding nothing.
    surface.steps.clear();
    // After destroyFramebuffer, setupBuffers runs in place of makeCurrent.
    egl->jeglCreateWindowSurface(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(surface.steps, (std::vector<std::string> { "setupBuffers" }));
}

// getGL builds a new GLImp on every call, whether it is asked of the EGL object or of a context.
TEST_F(Egl, GetGlGivesANewBindingEachTime)
{
    JavaPtr<EGLImp, true> imp = java_cast<EGLImp>(egl);
    ASSERT_TRUE(imp);
    auto a = imp->getGL();
    auto b = imp->getGL();
    ContextRef context = egl->jeglCreateContext(nullptr, nullptr, nullptr, nullptr);
    auto c = context->getGL();
    EXPECT_TRUE(java_instanceof<javax::microedition::khronos::opengles::GLImp>(a));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == c);
}

// Clears the EGL10 statics and their hook slot, then lets the shell hooks set them up again. The
// NO_ objects must exist afterwards, while the default display stays null.
TEST(GlesShellHooks, TheShellCreatesTheEglStatics)
{
    jEGL10::jEGL10_staticDestroy();
    platform::shellHooks().statics[int(platform::StaticsOf::jEGL10)] = {};
    registerGlesShellHooks();
    platform::callHook(platform::shellHooks().statics[int(platform::StaticsOf::jEGL10)].staticInit);
    EXPECT_TRUE(jEGL10::jEGL_NO_CONTEXT);
    EXPECT_TRUE(jEGL10::jEGL_NO_DISPLAY);
    EXPECT_TRUE(jEGL10::jEGL_NO_SURFACE);
    EXPECT_FALSE(jEGL10::jEGL_DEFAULT_DISPLAY);
}

// The handle classes and EGL10 keep their platform names but are identified by the hash of their native names,
// j and all; casts still find them through the identifiers they carry.
TEST(EglIdentity, ClassesHashTheirNativeNames)
{
    struct Case {
        const char* name;
        int32_t id;
        uint32_t expected;
    } cases[] = {
        { jEGL10::TOLVclassName, jEGL10::TOLVclassTypeID, 0x081123d5 },
        { jEGLConfig::TOLVclassName, jEGLConfig::TOLVclassTypeID, 0xb2e3c218 },
        { jEGLContext::TOLVclassName, jEGLContext::TOLVclassTypeID, 0xa99ad199 },
        { jEGLDisplay::TOLVclassName, jEGLDisplay::TOLVclassTypeID, 0xd488b4ac },
        { jEGLSurface::TOLVclassName, jEGLSurface::TOLVclassTypeID, 0x026d8897 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(uint32_t(c.id), c.expected) << c.name;
    // The class name stays the platform name, even though the type ID is derived from another
    // name.
    EXPECT_STREQ(jEGL10::TOLVclassName, "javax.microedition.khronos.egl.EGL10");

    // An object created through jnew still reports its platform name and casts back to its class.
    JavaPtr<::java::lang::Object, true> config = jnew<jEGLConfig>();
    EXPECT_STREQ(config->getClassTypeName(), "javax.microedition.khronos.egl.EGLConfig");
    EXPECT_TRUE(java_cast<jEGLConfig>(config));
    JavaPtr<jEGL10, true> egl = JavaPtr<EGLImp, true>(new EGLImp());
    EXPECT_TRUE(java_cast<EGLImp>(egl));
    // Casting by EGL10's type ID finds the interface on EGLImp.
    EXPECT_NE(egl->castAsTypeID(jEGL10::TOLVclassTypeID), nullptr);
}
