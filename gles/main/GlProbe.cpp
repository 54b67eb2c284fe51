// plimsett-gl-probe OUT.png: draws one frame through the EGL and GL binding on a headless surface, as
// application code would, and writes it. The frame: a cleared background, a quad textured from a DDS file
// (DXT1, decoded in software) on the left, and one from a PVR file (PVRTC) on the right.
#include "EGLSurfaceControl.h"
#include "host/GlSurface.h"
#include "host/ImageCodecs.h"
#include "java/nio/ByteBuffer.h"
#include "java/nio/IntBuffer.h"
#include "javax/microedition/khronos/egl/EGLImp.h"
#include "javax/microedition/khronos/opengles/GL11.h"
#include "javax/microedition/khronos/opengles/GL11Ext.h"
#include "main/SampleTextures.h"
#include "platform/Launch.h"
#include "platform/ShellContext.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

using namespace javax::microedition::khronos;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 48;

class LastFrame : public host::FrameSink {
public:
    void frameReady(const host::FrameView& frame) override
    {
        std::lock_guard lock(m_mutex);
        width = frame.width;
        height = frame.height;
        rgba.assign(frame.rgba, frame.rgba + size_t(frame.width) * size_t(frame.height) * 4);
    }
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

private:
    std::mutex m_mutex;
};

JavaPtr<java::nio::ByteBuffer, true> bytes(const std::vector<uint8_t>& data)
{
    JavaPtr<JArray<signed char>, true> array = new JArray<signed char>(int(data.size()));
    std::memcpy(array->span(), data.data(), data.size());
    return java::nio::ByteBuffer::wrap(array);
}

// Uploads one texture file and draws it as a size x size quad at (x, y), from the bottom left.
void drawTexture(opengles::GL11& gl, opengles::GL11Ext& ext, int format, const std::vector<uint8_t>& file, int side,
    int x, int y, int size)
{
    JavaPtr<JArray<int>, true> name = new JArray<int>(1);
    gl.jglGenTextures(1, name, 0);
    gl.jglBindTexture(GL_TEXTURE_2D, name->span()[0]);
    gl.jglTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.jglTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.jglCompressedTexImage2D(GL_TEXTURE_2D, 0, format, side, side, 0, int(file.size()), bytes(file));
    JavaPtr<JArray<int>, true> crop = new JArray<int>(4);
    crop->span()[2] = side;
    crop->span()[3] = side;
    gl.jglTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, crop, 0);
    ext.jglDrawTexiOES(x, y, 0, size, size);
    gl.jglDeleteTextures(1, name, 0);
}

std::vector<uint8_t> ddsSample()
{
    // 8 x 8 texels: red blocks in the first row of the file, blue ones after (GL shows the first row lowest).
    std::vector<uint8_t> blocks = sample::repeated(sample::dxt1Block(0xF800, 0x0000, 0), 2);
    std::vector<uint8_t> lower = sample::repeated(sample::dxt1Block(0x001F, 0x0000, 0), 2);
    blocks.insert(blocks.end(), lower.begin(), lower.end());
    return sample::ddsFile("DXT1", 8, 8, 1, blocks);
}

std::vector<uint8_t> pvrSample()
{
    // 8 x 8 texels of PVRTC, 4 bits each: every block green (colour A, modulation 0).
    return sample::pvrFile(25, 8, 8, 4, sample::repeated(sample::pvrtcBlock(0, 0, 31, 0, 31, 0, 0), 4));
}

int run(const char* out)
{
    LastFrame frame;
    std::string error;
    std::unique_ptr<host::GlSurface> surface = platform::createLaunchSurface(kWidth, kHeight, frame, error);
    if (!surface) {
        std::fprintf(stderr, "plimsett-gl-probe: no GL surface: %s\n", error.c_str());
        return 1;
    }
    surface->setPresentRate(0);
    platform::shellContext().surface = surface.get();
    egl::jEGL10::jEGL10_staticInit();

    JavaPtr<egl::jEGL10, true> egl = java_cast<egl::jEGL10>(egl::jEGLContext::getEGL());
    egl::DisplayRef display = egl->jeglGetDisplay(egl::jEGL10::jEGL_DEFAULT_DISPLAY);
    egl->jeglInitialize(display, new JArray<int>(2));
    JavaPtr<JArray<int>, true> attributes = new JArray<int>(3);
    attributes->span()[0] = egl::jEGL10::jEGL_DEPTH_SIZE;
    attributes->span()[1] = 24;
    attributes->span()[2] = egl::jEGL10::jEGL_NONE;
    egl::ConfigArray configs = new JArray<egl::ConfigRef>(1);
    egl->jeglChooseConfig(display, attributes, configs, 1, new JArray<int>(1));
    egl::ContextRef context
        = egl->jeglCreateContext(display, configs->span()[0], egl::jEGL10::jEGL_NO_CONTEXT, nullptr);
    egl::SurfaceRef window = egl->jeglCreateWindowSurface(display, configs->span()[0], nullptr, nullptr);
    egl->jeglMakeCurrent(display, window, window, context);

    JavaPtr<opengles::GL, true> binding = context->getGL();
    JavaPtr<opengles::GL11, true> gl = java_cast<opengles::GL11>(binding);
    JavaPtr<opengles::GL11Ext, true> ext = java_cast<opengles::GL11Ext>(binding);
    gl->jglClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    gl->jglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->jglEnable(GL_TEXTURE_2D);
    drawTexture(*gl, *ext, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, ddsSample(), 8, 8, 8, 32);
    drawTexture(*gl, *ext, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, pvrSample(), 8, 56, 8, 32);
    egl->jeglWaitGL();
    egl->jeglDestroySurface(display, window);

    platform::shellContext().surface = nullptr;
    surface.reset();
    if (frame.width != kWidth || frame.height != kHeight) {
        std::fprintf(stderr, "plimsett-gl-probe: no frame was presented\n");
        return 1;
    }
    if (!host::writePng(out, frame.width, frame.height, frame.rgba.data(), error)) {
        std::fprintf(stderr, "plimsett-gl-probe: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plimsett-gl-probe OUT.png\n");
        return 2;
    }
    return run(argv[1]);
}
