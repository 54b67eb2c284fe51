// Compressed textures uploaded through the binding on real headless Mesa, drawn and read back.
#include "MesaView.h"
#include "javax/microedition/khronos/egl/EGLImp.h"
#include "javax/microedition/khronos/opengles/GLImp.h"
#include "main/SampleTextures.h"
#include <GLES/gl.h>
#include <GLES/glext.h>

using namespace javax::microedition::khronos;
using glestest::byteBuffer;

namespace {

class CompressedDraw : public glestest::MesaView {
protected:
    JavaPtr<egl::EGLImp, true> egl = new egl::EGLImp();
    JavaPtr<opengles::GLImp, true> gl = new opengles::GLImp();

    void SetUp() override
    {
        MesaView::SetUp();
        egl->jeglCreateWindowSurface(nullptr, nullptr, nullptr, nullptr);
        gl->jglClearColor(0, 0, 0, 1);
        gl->jglClear(GL_COLOR_BUFFER_BIT);
        gl->jglEnable(GL_TEXTURE_2D);
    }

    // Uploads the data as a side x side texture and draws it as a square of `size` pixels at (x, 0).
    void draw(int format, const std::vector<uint8_t>& data, int side, int x, int size)
    {
        JavaPtr<JArray<int>, true> name = new JArray<int>(1);
        gl->jglGenTextures(1, name, 0);
        gl->jglBindTexture(GL_TEXTURE_2D, name->span()[0]);
        gl->jglTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->jglTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->jglCompressedTexImage2D(GL_TEXTURE_2D, 0, format, side, side, 0, int(data.size()), byteBuffer(data));
        JavaPtr<JArray<int>, true> crop = new JArray<int>(4);
        crop->span()[2] = side;
        crop->span()[3] = side;
        gl->jglTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, crop, 0);
        gl->jglDrawTexiOES(x, 0, 0, size, size);
        EXPECT_EQ(gl->jglGetError(), GL_NO_ERROR);
        gl->jglDeleteTextures(1, name, 0);
    }
};

} // namespace

TEST_F(CompressedDraw, DdsAndPvrTexturesAreDrawn)
{
    // DDS, DXT1 8 x 8: red blocks in the file's first row, blue below. GL puts the first row at the bottom.
    std::vector<uint8_t> blocks = sample::repeated(sample::dxt1Block(0xF800, 0, 0), 2);
    std::vector<uint8_t> blue = sample::repeated(sample::dxt1Block(0x001F, 0, 0), 2);
    blocks.insert(blocks.end(), blue.begin(), blue.end());
    draw(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, sample::ddsFile("DXT1", 8, 8, 1, blocks), 8, 0, 16);
    // PVR, PVRTC 4 bits 8 x 8: every block green.
    draw(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG,
        sample::pvrFile(25, 8, 8, 4, sample::repeated(sample::pvrtcBlock(0, 0, 31, 0, 31, 0, 0), 4)), 8, 16, 16);
    egl->jeglWaitGL();
    ASSERT_EQ(sink.frames(), 1);
    EXPECT_EQ(sink.pixel(4, 15), 0xFB0703FFu); // bottom: red (251, 7, 3)
    EXPECT_EQ(sink.pixel(4, 0), 0x0307FBFFu); // top: blue
    EXPECT_EQ(sink.pixel(20, 0), 0x00FF00FFu);
    EXPECT_EQ(sink.pixel(31, 15), 0x00FF00FFu);
}

TEST_F(CompressedDraw, UncompressedPvrRowsAreReadUnpadded)
{
    // 2 x 2 RGB texels in rows of 6 bytes, then the 1 x 1 level: GL's default row alignment of 4 would
    // shift the second row.
    std::vector<uint8_t> texels = { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 9, 9, 9 };
    draw(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, sample::pvrFile(21, 2, 2, 24, texels), 2, 0, 16);
    // The caller's alignment is given back.
    JavaPtr<JArray<int>, true> alignment = new JArray<int>(1);
    gl->jglGetIntegerv(GL_UNPACK_ALIGNMENT, alignment, 0);
    EXPECT_EQ(alignment->span()[0], 4);
    egl->jeglWaitGL();
    EXPECT_EQ(sink.pixel(2, 12), 0xFF0000FFu);
    EXPECT_EQ(sink.pixel(12, 12), 0x00FF00FFu);
    EXPECT_EQ(sink.pixel(2, 2), 0x0000FFFFu);
    EXPECT_EQ(sink.pixel(12, 2), 0xFFFFFFFFu);
}
