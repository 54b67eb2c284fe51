// The driver's own cost of a first frame: a program that does nothing but what the quiz's first GL frame needs
// from EGL and GL ES 1.1. It opens the display the quiz opens (surfaceless), makes the same kind of context,
// pbuffer and framebuffer (RGBA 8888 with a 16-bit depth buffer, 640 x 960), clears it, draws one quad textured
// with a screen-sized picture, reads the frame back and writes it, unencoded, as DIR/frame-000000.rgba. Started
// under plimsett_bench_first_frames, the closing of that file is its first frame, timed from the spawn.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The frame's size, which the colour and depth renderbuffers, the viewport and the projection all
// share. The file written at the end is 640 * 960 * 4 = 2,457,600 bytes.
constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kTextureSide = 1024; // the power of two the quiz's full-screen pictures are kept in

// Names the step that failed along with the pending EGL and GL error codes, and returns 1 so main
// can return it as its exit status.
int fail(const char* what)
{
    std::fprintf(stderr, "bare first frame: %s failed (EGL 0x%04x, GL 0x%04x)\n", what, unsigned(eglGetError()),
        unsigned(glGetError()));
    return 1;
}

// Takes the pointer type from the variable passed in. Returning false on an unresolved name lets
// the caller chain loads with || and stop at the first missing one.
template <class Function> bool load(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(eglGetProcAddress(name));
    return function != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means misuse and 1 means a failed step.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    // The extension entry point may be absent; then, or when the surfaceless platform gives no
    // display, the default display is tried.
    auto getPlatformDisplay
        = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay
        ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
        : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
        return fail("eglInitialize");
    // The API must be bound before eglCreateContext, since a context is created for the API bound
    // on the thread.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return fail("eglBindAPI");

    // eglChooseConfig treats sizes as minimums, so a config with more bits can match. The loop
    // below keeps only one with exactly 8-bit red, 8-bit alpha and 16-bit depth. The pbuffer bit
    // is needed for the surface made further down.
    const EGLint wanted[] = { EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE,
        16, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE };
    EGLint count = 0;
    // A null array with size 0 only counts the matches, so the vector can be sized; zero matches
    // fails here.
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0)
        return fail("eglChooseConfig");
    std::vector<EGLConfig> configs(static_cast<size_t>(count), nullptr);
    eglChooseConfig(display, wanted, configs.data(), count, &count);
    EGLConfig config = nullptr;
    for (EGLConfig c : configs) {
        EGLint red = 0, alpha = 0, depth = 0;
        eglGetConfigAttrib(display, c, EGL_RED_SIZE, &red);
        eglGetConfigAttrib(display, c, EGL_ALPHA_SIZE, &alpha);
        eglGetConfigAttrib(display, c, EGL_DEPTH_SIZE, &depth);
        // Green and blue are not compared. The first config in EGL's returned order that matches
        // exactly wins.
        if (red == 8 && alpha == 8 && depth == 16) {
            config = c;
            break;
        }
    }
    if (!config)
        return fail("choosing an RGBA 8888 config with a 16-bit depth buffer");
    // Client version 1 asks for a GL ES 1.x context, the one the fixed-function calls below need.
    const EGLint contextAttributes[] = { EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE };
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    // The 1 x 1 pbuffer only lets the context be made current. Drawing goes to the full-size
    // framebuffer object built below.
    const EGLint pbufferAttributes[] = { EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE };
    EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE || !eglMakeCurrent(display, surface, surface, context))
        return fail("making the context current");

    // GL ES 1.1 reaches framebuffer objects through the OES extension, whose functions must be
    // fetched at run time.
    PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers;
    PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer;
    PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers;
    PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus;
    if (!load(genFramebuffers, "glGenFramebuffersOES") || !load(bindFramebuffer, "glBindFramebufferOES")
        || !load(genRenderbuffers, "glGenRenderbuffersOES") || !load(bindRenderbuffer, "glBindRenderbufferOES")
        || !load(renderbufferStorage, "glRenderbufferStorageOES")
        || !load(framebufferRenderbuffer, "glFramebufferRenderbufferOES")
        || !load(checkFramebufferStatus, "glCheckFramebufferStatusOES"))
        return fail("loading the framebuffer functions");
    // The framebuffer is bound before anything is attached, and each renderbuffer is bound before
    // its storage is set, because both calls act on the bound object.
    GLuint framebuffer = 0, colour = 0, depth = 0;
    genFramebuffers(1, &framebuffer);
    bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
    genRenderbuffers(1, &colour);
    bindRenderbuffer(GL_RENDERBUFFER_OES, colour);
    renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, kWidth, kHeight);
    framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colour);
    genRenderbuffers(1, &depth);
    bindRenderbuffer(GL_RENDERBUFFER_OES, depth);
    renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, kWidth, kHeight);
    framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depth);
    if (checkFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES)
        return fail("completing the framebuffer");
    // The viewport starts out at the 1 x 1 pbuffer's size, so without this only one pixel would be
    // drawn.
    glViewport(0, 0, kWidth, kHeight);

    // A picture with some detail, in the power-of-two texture a full-screen picture takes.
    std::vector<uint8_t> picture(size_t(kTextureSide) * kTextureSide * 4);
    // Texel (300, 5) gets red 300 & 255 = 44, green 5, and blue (300 ^ 5) & 255 = 41.
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            uint8_t* p = &picture[(size_t(y) * kTextureSide + size_t(x)) * 4];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x ^ y);
            p[3] = 255;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minification filter needs mipmap levels, and none are uploaded; with it the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top is 0 and bottom is kHeight, so y grows downward and the quad's corners are given in
    // pixels.
    glOrthof(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    // Only the top-left 640 x 960 of the 1024 x 1024 texture is shown: s = 0.625 and t = 0.9375.
    const GLfloat s = GLfloat(kWidth) / kTextureSide, t = GLfloat(kHeight) / kTextureSide;
    // The strip order is top-left, top-right, bottom-left, bottom-right, which gives two triangles
    // covering the frame.
    const GLfloat corners[] = { 0, 0, GLfloat(kWidth), 0, 0, GLfloat(kHeight), GLfloat(kWidth), GLfloat(kHeight) };
    const GLfloat coordinates[] = { 0, 0, s, 0, 0, t, s, t };
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4);
    // Each row is 2,560 bytes, a multiple of 4, so the rows are packed with no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Rows come back starting from the framebuffer's lowest row and are written in that order.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    // One check catches an error recorded by any earlier GL call, the texture upload and the draw
    // included.
    if (glGetError() != GL_NO_ERROR)
        return fail("drawing and reading back");

    // The name has the "frame-" prefix and ".rgba" suffix that isFrameFile in FirstFrames.cc
    // accepts.
    std::string path = std::string(argv[1]) + "/frame-000000.rgba";
    FILE* out = std::fopen(path.c_str(), "wb");
    // fclose is checked as well because the file's close is the moment being timed, and a failed
    // close means the frame was not fully written.
    if (!out || std::fwrite(frame.data(), 1, frame.size(), out) != frame.size() || std::fclose(out) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    // The process ends without tearing the context down, as a program that has shown its frame goes on.
    return 0;
}
