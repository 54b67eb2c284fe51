// Images from streams (one image's bytes taken by the format's framing) and from files.
#include "PngTestEncoder.h"
#include "TempDir.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/FilePaths.h"
#include "java/io/IOException.h"
#include "javax/microedition/lcdui/Image.h"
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

TEST(ImageStream, BmpIsConsumedButNotDecoded)
{
    std::vector<uint8_t> bmp = { 'B', 'M' };
    bmp.resize(18, 0);
    bmp.insert(bmp.end(), { 2, 0, 0, 0, 2, 0, 0, 0 }); // width 2, height 2, little-endian
    bmp.resize(bmp.size() + 2 * (2 + 2) + 1052, 0x11);
    bmp.insert(bmp.end(), { 1, 2, 3, 4, 5 });
    auto in = streamOf(bmp);
    EXPECT_FALSE(Image::createImage(JavaPtr<java::io::InputStream>(in)));
    EXPECT_EQ(in->available(), 5);

    // A header claiming a vast picture on a short stream ends with the stream.
    std::vector<uint8_t> vast = { 'B', 'M' };
    vast.resize(18, 0);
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

} // namespace
