// Image textures: the hand-over of an image's pixels into a power-of-two texture buffer, software drawing into
// that buffer through the image's Graphics, and the registry's release of textures at the next frame start.
#include "JpegTestEncoder.h"
#include "PngTestEncoder.h"
#include "TwoDOverThreeDTestSupport.h"
#include "decode/PngDecoder.h"
#include "gl2d/TextureRegistry.h"
#include "java/util/Vector.h"
#include "javax/microedition/lcdui/Texture2DOver3D.h"
#include <GLES/gl.h>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtimes keep their own heap and count it (their header is not installed with GCC).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using namespace gl2dtest;
using javax::microedition::lcdui::Texture2DOver3D;

Texture2DOver3D& textureOf(const JavaPtr<Image>& img) { return *img->cachedGraphics->targetTexture; }

std::vector<uint32_t> readAll(const JavaPtr<Image>& img)
{
    JavaPtr<JArray<int>> out = new JArray<int>(img->getWidth() * img->getHeight());
    img->getRGB(out, 0, img->getWidth(), 0, 0, img->getWidth(), img->getHeight());
    return { reinterpret_cast<uint32_t*>(out->span()), reinterpret_cast<uint32_t*>(out->span()) + out->length };
}

bool registered(Texture2DOver3D& t)
{
    JavaPtr<java::util::Vector> all = gl2d::allTheTextures();
    for (int i = 0; all && i < all->size(); ++i)
        if (all->elementAt(i).get() == static_cast<java::lang::Object*>(&t))
            return true;
    return false;
}

// Heap bytes in use, as this build's allocator counts them.
long long heapInUse()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

TEST(TextureImage, HandOverToAPowerOfTwoBuffer)
{
    struct Case {
        int w, h, tw, th;
    } cases[] = { { 3, 5, 4, 8 }, { 1, 1, 2, 2 }, { 64, 64, 64, 64 }, { 65, 2, 128, 2 },
        // Buffers of whole huge pages are mapped from the kernel rather than taken from the heap.
        { 512, 1024, 512, 1024 }, { 513, 1024, 1024, 1024 }, { 640, 960, 1024, 1024 } };
    for (const Case& c : cases) {
        JavaPtr<Image> img = Image::createImage(c.w, c.h);
        Texture2DOver3D& t = textureOf(img);
        EXPECT_EQ(t.textureWidth, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(t.textureHeight, c.th) << c.w << "x" << c.h;
        EXPECT_EQ(img->pixels, nullptr);
        EXPECT_TRUE(t.needsUpload.load());
        EXPECT_EQ(t.textureName, -1);
        EXPECT_TRUE(registered(t));
        // The image in the top-left corner, transparent black around it.
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x)
                ASSERT_EQ(t.texturePixels[y * c.tw + x], x < c.w && y < c.h ? 0xFFFFFFFFu : 0u) << x << "," << y;
    }
}

// PNG rows are decoded straight into the texture at its stride: the picture is the one the plain decoder gives,
// the rest of the buffer stays transparent black and the alpha classes are those of the picture.
TEST(TextureImage, APngIsDecodedIntoItsTexture)
{
    enum Alpha { Opaque, Holes, Glass };
    struct Case {
        int w, h;
        Alpha alpha;
        bool interlaced;
    } cases[] = { { 5, 3, Holes, false }, { 7, 9, Glass, true }, { 512, 1024, Opaque, false },
        { 513, 1024, Holes, false }, { 640, 960, Glass, false } };
    for (const Case& c : cases) {
        pngtest::PngSpec spec;
        spec.width = c.w;
        spec.height = c.h;
        spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        spec.interlaced = c.interlaced;
        for (int y = 0; y < c.h; ++y) {
            std::vector<uint8_t> row;
            for (int x = 0; x < c.w; ++x) {
                uint8_t a = 255;
                if (c.alpha == Holes && (x + y) % 3 == 0)
                    a = 0;
                if (c.alpha == Glass && x == c.w - 1 && y == c.h - 1)
                    a = 0x80;
                row.insert(row.end(), { uint8_t(x * 7), uint8_t(y * 3), uint8_t(x ^ y), a });
            }
            spec.rows.push_back(row);
        }
        std::vector<uint8_t> bytes = pngtest::encode(spec);
        imagedecode::DecodedPixels plain;
        ASSERT_TRUE(imagedecode::decodePng(bytes.data(), bytes.size(), plain));
        std::vector<uint32_t> expected(size_t(c.w) * size_t(c.h));
        std::memcpy(expected.data(), plain.rgba, expected.size() * 4);
        std::free(plain.rgba);

        JavaPtr<Image> img = Image::createImageFromBytes(bytes.data(), bytes.size());
        ASSERT_TRUE(img) << c.w << "x" << c.h;
        EXPECT_EQ(img->pixels, nullptr);
        EXPECT_EQ(img->hasTransparentPixels, c.alpha == Holes) << c.w << "x" << c.h;
        EXPECT_EQ(img->hasTranslucentPixels, c.alpha == Glass) << c.w << "x" << c.h;
        Texture2DOver3D& t = textureOf(img);
        EXPECT_EQ(t.uploadsAdjustedAlpha, c.alpha == Glass);
        for (int y = 0; y < t.textureHeight; ++y)
            for (int x = 0; x < t.textureWidth; ++x)
                ASSERT_EQ(t.texturePixels[size_t(y) * size_t(t.textureWidth) + size_t(x)],
                    x < c.w && y < c.h ? expected[size_t(y) * size_t(c.w) + size_t(x)] : 0u)
                    << c.w << "x" << c.h << " at " << x << "," << y;
    }
}

TEST(TextureImage, ReadBackAndGraphicsAfterTheHandOver)
{
    JavaPtr<Image> img = patternImage(5, 3, 0x80);
    EXPECT_TRUE(img->hasTranslucentPixels);
    std::vector<uint32_t> px = readAll(img);
    EXPECT_EQ(px[0], 0x80281E00u);
    EXPECT_EQ(px[5 + 2], 0x8050371Bu); // (2, 1)
    EXPECT_TRUE(img->getGraphics() == img->getGraphics());
    img->getGraphics()->setColor(0x123456);
    EXPECT_EQ(img->getGraphics()->getColor(), 0x123456);
    EXPECT_EQ(img->getGraphics()->getClipWidth(), 5);
    EXPECT_EQ(img->getGraphics()->getClipHeight(), 3);
}

// Each operation draws in software into the buffer and marks it for upload.
TEST(TextureImage, DrawingIntoAnImage)
{
    JavaPtr<Image> img = Image::createImage(6, 4);
    Texture2DOver3D& t = textureOf(img);
    JavaPtr<Graphics> g = img->getGraphics();
    auto drawn = [&]() {
        std::string out;
        for (uint32_t p : readAll(img))
            out += p == 0xFFFFFFFFu ? '.' : '#';
        return out;
    };
    t.needsUpload.store(false);
    g->setColor(0);
    g->drawLine(0, 0, 3, 1);
    EXPECT_TRUE(t.needsUpload.load());
    EXPECT_EQ(drawn(),
        "##...."
        "..##.."
        "......"
        "......");
    g->setColor(0xFFFFFF);
    g->fillRect(0, 0, 6, 4);
    g->setColor(0);
    g->drawLine(2, 0, 0, 2);
    EXPECT_EQ(drawn(),
        "..#..."
        ".#...."
        "#....."
        "......");
    g->fillRect(4, 2, 5, 5); // clipped to the image
    EXPECT_EQ(drawn().substr(12),
        "#...##"
        "....##");
    // Nothing lands outside the image part of the buffer.
    for (int y = 0; y < t.textureHeight; ++y) {
        for (int x = 0; x < t.textureWidth; ++x) {
            if (x >= 6 || y >= 4) {
                ASSERT_EQ(t.texturePixels[y * t.textureWidth + x], 0u);
            }
        }
    }
}

TEST(TextureImage, ImagesAndArgbIntoAnImage)
{
    JavaPtr<Image> img = Image::createImage(4, 3);
    JavaPtr<Graphics> g = img->getGraphics();
    JavaPtr<Image> stamp = Image::createRGBImage(argbArray({ 0x00000000u, 0xFFFF0000u }), 2, 1, true);
    ASSERT_TRUE(stamp->hasTransparentPixels);
    g->drawImage(stamp, 0, 0, 0);
    g->setColor(200, 0, 0);
    g->fillRect(0, 1, 1, 1);
    JavaPtr<Image> glass = Image::createRGBImage(argbArray({ 0x7F000000u }), 1, 1, true);
    g->drawImage(glass, 0, 1, 0);
    g->drawRGB(argbArray({ 0x00123456u, 0x00123456u }), 0, 2, 0, 2, 1, 1, true);
    g->drawRGB(argbArray({ 0x00123456u }), 0, 1, 1, 2, 1, 1, false);
    g->drawRegion(Image::createRGBImage(argbArray({ 0xFF0000FFu, 0xFF00FF00u }), 2, 1, false), 0, 0, 2, 1, 5, 3, 0, 0);
    std::vector<uint32_t> px = readAll(img);
    EXPECT_EQ(px[0], 0xFFFFFFFFu); // transparent source pixel: unchanged
    EXPECT_EQ(px[1], 0xFFFF0000u);
    EXPECT_EQ(px[4], 0xFF640000u); // alpha 127, red 0 over red 200
    EXPECT_EQ(px[8], 0xFFFFFFFFu); // processAlpha, alpha 0: unchanged
    EXPECT_EQ(px[9], 0xFF123456u); // without processAlpha: opaque
    EXPECT_EQ(px[3], 0xFF0000FFu); // rotated a quarter turn: the region's left pixel on top
    EXPECT_EQ(px[7], 0xFF00FF00u);
}

// A loading phase: images decoded and dropped while no frame is drawn. Their pixel buffers go with them, and
// the registry sweeps itself, so memory stays near what the live images hold (10,000 kept buffers of 64 x 64
// would take 160 MB).
TEST(TextureImage, ImagesDroppedWithoutFramesGiveTheirMemoryBack)
{
    const int side = 64;
    std::vector<uint8_t> rgb(size_t(side) * side * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(i * 7);
    pngtest::PngSpec spec;
    spec.width = side;
    spec.height = side;
    for (int y = 0; y < side; ++y)
        spec.rows.emplace_back(rgb.begin() + y * side * 3, rgb.begin() + (y + 1) * side * 3);
    const std::vector<uint8_t> sources[]
        = { pngtest::encode(spec), testsupport::encodeJpeg(side, side, JCS_RGB, 3, rgb) };

    std::deque<JavaPtr<Image>> live;
    auto decodeMany = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::vector<uint8_t>& bytes = sources[i % 2];
            live.push_back(Image::createImageFromBytes(bytes.data(), bytes.size()));
            ASSERT_TRUE(live.back());
            if (live.size() > 8)
                live.pop_front();
        }
    };
    decodeMany(600); // the registry and the decoders reach their working sizes
    const long long before = heapInUse();
    const int registeredBefore = gl2d::registeredTextureCount();
    decodeMany(10000);
    const long long grown = heapInUse() - before;
    EXPECT_LT(grown, 1ll << 20);
    EXPECT_LE(gl2d::registeredTextureCount(), std::max(registeredBefore, 512) + 8);
}

TEST_F(TwoDOverThreeDFixture, ReleasedTexturesLiveUntilTheNextFrameStart)
{
    JavaPtr<Image> img = patternImage(4, 4);
    drawFrame([&](Graphics& g) { g.drawImage(img, 0, 0, 0); });
    JavaPtr<Texture2DOver3D> texture = img->cachedGraphics->targetTexture;
    GLuint name = GLuint(texture->textureName);
    ASSERT_NE(texture->textureName, -1);

    img = nullptr;
    EXPECT_TRUE(texture->markedForRelease.load());
    EXPECT_TRUE(registered(*texture));
    EXPECT_EQ(texture->texturePixels, nullptr); // only the GL side waits for the frame start
    surface->makeCurrent();
    EXPECT_TRUE(glIsTexture(name));

    texture = nullptr; // the registry keeps it
    gl2d::setGlCallLog(&log);
    drawEmptyFrame();
    EXPECT_FALSE(glIsTexture(name));
    ASSERT_EQ(log.named("glDeleteTextures").size(), 1u);
    EXPECT_EQ(log.named("glDeleteTextures")[0].args[1], double(name));
}

// An image's Graphics can outlive the image and the sweep; its texture then dies on whatever thread drops the
// Graphics, and its GL name is deleted at the next frame start on the drawing thread.
TEST_F(TwoDOverThreeDFixture, ATextureDroppedOnAnotherThreadIsDeletedByTheDrawingThread)
{
    JavaPtr<Image> img = patternImage(4, 4);
    JavaPtr<Graphics> kept = img->getGraphics();
    drawFrame([&](Graphics& g) { g.drawImage(img, 0, 0, 0); });
    GLuint name = GLuint(kept->targetTexture->textureName);
    img = nullptr;
    kept->fillRect(0, 0, 2, 2); // the kept Graphics still draws into the buffer
    EXPECT_NE(kept->targetTexture->texturePixels, nullptr);
    drawEmptyFrame(); // swept: out of the registry, alive through kept
    surface->makeCurrent();
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_FALSE(registered(*kept->targetTexture));
    std::thread([&] { kept = nullptr; }).join();
    EXPECT_TRUE(glIsTexture(name));
    drawEmptyFrame();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TwoDOverThreeDFixture, DrawRgbTexturesLastOneFrame)
{
    int before = gl2d::registeredTextureCount();
    drawFrame([](Graphics& g) {
        g.drawRGB(argbArray({ 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu }), 0, 3, 5, 5, 3, 1, false);
    });
    EXPECT_EQ(gl2d::registeredTextureCount(), before + 1);
    EXPECT_EQ(capture.last.rgb(6, 5), 0x00FF00u);
    drawEmptyFrame();
    EXPECT_EQ(gl2d::registeredTextureCount(), before);
}

} // namespace
