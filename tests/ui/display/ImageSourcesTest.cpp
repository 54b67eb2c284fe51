// Images from streams (one image's bytes taken by the format's framing), from files, and the launch image the
// shell decoded.
#include "DisplayShellHooks.h"
#include "PngTestEncoder.h"
#include "TempDir.h"
#include "host/DeviceProfile.h"
#include "host/FrameSink.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/FilePaths.h"
#include "java/io/IOException.h"
#include "javax/microedition/lcdui/Image.h"
#include "platform/LaunchImage.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using javax::microedition::lcdui::Image;

std::vector<uint8_t> smallPng()
{
    pngtest::PngSpec s;
    s.width = 2;
    s.height = 1;
    s.colorType = PNG_COLOR_TYPE_RGB;
    s.rows = { { 1, 2, 3, 4, 5, 6 } };
    return pngtest::encode(s);
}

JavaPtr<java::io::ByteArrayInputStream> streamOf(const std::vector<uint8_t>& bytes)
{
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        a->span()[i] = static_cast<signed char>(bytes[i]);
    return jnew<java::io::ByteArrayInputStream>(a);
}

TEST(ImageStream, PngStopsAfterIend)
{
    std::vector<uint8_t> bytes = smallPng();
    bytes.insert(bytes.end(), { 'X', 'Y', 'Z' });
    auto in = streamOf(bytes);
    JavaPtr<Image> img = Image::createImage(JavaPtr<java::io::InputStream>(in));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getWidth(), 2);
    EXPECT_EQ(in->available(), 3);
}

TEST(ImageStream, EndsInsideTheFramingGiveNull)
{
    std::vector<uint8_t> png = smallPng();
    std::vector<std::vector<uint8_t>> cases = {
        std::vector<uint8_t>(png.begin(), png.end() - 6),
        std::vector<uint8_t>(png.begin(), png.begin() + 20),
        { 0x89, 0x50, 0x4E },
        { 0x89 },
        {},
        { 0xFF, 0xD8, 0xFF },
    };
    for (const auto& bytes : cases) {
        auto in = streamOf(bytes);
        EXPECT_FALSE(Image::createImage(JavaPtr<java::io::InputStream>(in))) << bytes.size();
        EXPECT_EQ(in->available(), 0);
    }
    // A chunk claiming two gigabytes is refused at its header.
    std::vector<uint8_t> claim(png.begin(), png.begin() + 8);
    claim.insert(claim.end(), { 0x7F, 0xFF, 0xFF, 0xF0, 'I', 'D', 'A', 'T', 1, 2, 3 });
    EXPECT_FALSE(Image::createImage(JavaPtr<java::io::InputStream>(streamOf(claim))));
}

// A BMP file's first 18 bytes: its signature and zeros up to the picture's width.
std::vector<uint8_t> bmpStart()
{
    std::vector<uint8_t> bytes(18, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    return bytes;
}

TEST(ImageStream, BmpIsConsumedButNotDecoded)
{
    std::vector<uint8_t> bmp = bmpStart();
    bmp.insert(bmp.end(), { 2, 0, 0, 0, 2, 0, 0, 0 }); // width 2, height 2, little-endian
    bmp.resize(bmp.size() + 2 * (2 + 2) + 1052, 0x11);
    bmp.insert(bmp.end(), { 1, 2, 3, 4, 5 });
    auto in = streamOf(bmp);
    EXPECT_FALSE(Image::createImage(JavaPtr<java::io::InputStream>(in)));
    EXPECT_EQ(in->available(), 5);

    // A header claiming a vast picture on a short stream ends with the stream.
    std::vector<uint8_t> vast = bmpStart();
    vast.insert(vast.end(), { 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 9, 9 });
    auto in2 = streamOf(vast);
    EXPECT_FALSE(Image::createImage(JavaPtr<java::io::InputStream>(in2)));
    EXPECT_EQ(in2->available(), 0);
}

TEST(ImageStream, UnknownDataReadsOnlyTwoBytes)
{
    auto in = streamOf({ 'G', 'I', 'F', '8', '9' });
    EXPECT_FALSE(Image::createImage(JavaPtr<java::io::InputStream>(in)));
    EXPECT_EQ(in->available(), 3);
}

class ImageFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        setAppPathIs(m_dir.path().c_str());
        setSavePathIs(m_dir.path().c_str());
    }
    void TearDown() override
    {
        setAppPathIs("");
        setSavePathIs("");
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(m_dir.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    testsupport::TempDir m_dir { "display-" };
};

TEST_F(ImageFile, ReadsAWholeFileFromTheBundle)
{
    write("pic_png", smallPng());
    JavaPtr<Image> img = Image::createImage(jstr("/pic.png"));
    ASSERT_TRUE(img);
    EXPECT_FALSE(img->isMutable());
    EXPECT_EQ(img->getWidth(), 2);
}

TEST_F(ImageFile, MissingEmptyOrUndecodableFilesThrow)
{
    write("empty_png", {});
    write("junk_png", { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    std::vector<uint8_t> cut = smallPng();
    cut.resize(cut.size() / 2);
    write("cut_png", cut);
    for (const char* name : { "/missing.png", "/empty.png", "/junk.png", "/cut.png" })
        EXPECT_THROW(Image::createImage(jstr(name)), java::io::IOException) << name;
}

class CountingSink : public host::FrameSink {
public:
    void frameReady(const host::FrameView& frame) override
    {
        ++frames;
        width = frame.width;
        height = frame.height;
    }
    int frames = 0;
    int width = 0;
    int height = 0;
};

// width x height RGBA rows, with opaque, translucent and transparent pixels, and the same as ARGB ints.
struct Picture {
    std::vector<uint8_t> png;
    std::vector<int> argb;
};

Picture picture(int width, int height, uint8_t seed)
{
    pngtest::PngSpec s;
    s.width = width;
    s.height = height;
    s.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    Picture p;
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x) {
            uint8_t r = uint8_t(seed + 40 * x), g = uint8_t(seed + 60 * y), b = uint8_t(x * y);
            uint8_t a = x == 0 ? 0 : x == 1 ? 128 : 255;
            row.insert(row.end(), { r, g, b, a });
            p.argb.push_back(int(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b));
        }
        s.rows.push_back(row);
    }
    p.png = pngtest::encode(s);
    return p;
}

// The launch image the shell decodes and shows is the picture the application reads next, as its splash: that
// read takes the shell's pixels instead of decoding the file again, and only that first read by name does.
class LaunchPicture : public ImageFile {
protected:
    void SetUp() override
    {
        ImageFile::SetUp();
        registerDisplayShellHooks();
    }
    void remove(const std::string& name) { std::remove(m_dir.file(name).c_str()); }
    // The plain phone's launch image is "/Default.png".
    bool present(CountingSink& sink, int width, int height)
    {
        return platform::presentLaunchImage(sink, *host::findDeviceProfile("iphone"), false, width, height, 0);
    }
    static std::vector<int> pixelsOf(const JavaPtr<Image>& img)
    {
        JavaPtr<JArray<int>> argb = new JArray<int>(img->getWidth() * img->getHeight());
        img->getRGB(argb, 0, img->getWidth(), 0, 0, img->getWidth(), img->getHeight());
        return std::vector<int>(argb->span(), argb->span() + argb->length);
    }
};

TEST_F(LaunchPicture, TheSplashTakesThePixelsTheShellDecodedOnce)
{
    // Shown at its own size and, on a larger output, scaled: either way the picture kept is the decoded one.
    for (int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        Picture launch = picture(5, 3, uint8_t(scale));
        write("Default_png", launch.png);
        CountingSink sink;
        ASSERT_TRUE(present(sink, 5 * scale, 3 * scale));
        EXPECT_EQ(sink.frames, 1);
        EXPECT_EQ(sink.width, 5 * scale);

        // The file is gone, yet the splash has the picture: it was not read again.
        remove("Default_png");
        JavaPtr<Image> splash = Image::createImage(jstr("/Default.png"));
        ASSERT_TRUE(splash);
        EXPECT_FALSE(splash->isMutable());
        EXPECT_EQ(splash->getWidth(), 5);
        EXPECT_EQ(splash->getHeight(), 3);
        EXPECT_EQ(pixelsOf(splash), launch.argb);
        // Classed for drawing as the file's own decode is.
        JavaPtr<Image> decoded = Image::createImageFromBytes(launch.png.data(), launch.png.size());
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(splash->hasTranslucentPixels);
        EXPECT_EQ(splash->hasTranslucentPixels, decoded->hasTranslucentPixels);
        EXPECT_EQ(splash->hasTransparentPixels, decoded->hasTransparentPixels);
        // Kept for one read only: the next one goes to the bundle, which no longer has the file.
        EXPECT_THROW(Image::createImage(jstr("/Default.png")), java::io::IOException);
    }
}

TEST_F(LaunchPicture, AnotherPictureReadFirstGetsItsOwnPixelsAndEndsTheKeeping)
{
    Picture launch = picture(4, 4, 9);
    Picture other = picture(2, 3, 77);
    write("Default_png", launch.png);
    write("other_png", other.png);
    CountingSink sink;
    ASSERT_TRUE(present(sink, 4, 4));

    JavaPtr<Image> first = Image::createImage(jstr("/other.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(pixelsOf(first), other.argb);
    // The launch picture was let go at that first read: with its file gone, it is not to be had.
    remove("Default_png");
    EXPECT_THROW(Image::createImage(jstr("/Default.png")), java::io::IOException);
}

TEST_F(LaunchPicture, NothingIsKeptWhenTheBundleHasNoLaunchImage)
{
    write("Default_png", { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    CountingSink sink;
    EXPECT_FALSE(present(sink, 4, 4));
    EXPECT_EQ(sink.frames, 0);
    EXPECT_THROW(Image::createImage(jstr("/Default.png")), java::io::IOException);
}

} // namespace
