#include "png/PngWriter.h"
#include "GoldenImage.h"
#include "HostTestSupport.h"
#include "host/ImageCodecs.h"

#include <gtest/gtest.h>

TEST(PngWriter, WritesAFileThatLibpngReadsBack)
{
    hosttest::TempDir dir;
    const int width = 5;
    const int height = 3;
    std::vector<uint8_t> pixels(width * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 7);
    std::string error;
    ASSERT_TRUE(host::writePng(dir.file("a.png"), width, height, pixels.data(), error)) << error;
    golden::Picture image;
    ASSERT_TRUE(golden::readPng(dir.file("a.png"), image, error)) << error;
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.rgba, pixels);
}

TEST(PngWriter, ReportsFailures)
{
    hosttest::TempDir dir;
    uint8_t pixel[4] = {};
    std::string error;
    EXPECT_FALSE(host::writePng(dir.file("missing/a.png"), 1, 1, pixel, error));
    EXPECT_NE(error.find("missing/a.png"), std::string::npos);
    EXPECT_FALSE(host::writePng(dir.file("b.png"), 0, 1, pixel, error));
    EXPECT_FALSE(host::writePng(dir.file("c.png"), 1, 1, nullptr, error));
    // A full disk shows up as a failed write, not as a good file.
    if (std::filesystem::exists("/dev/full")) {
        std::vector<uint8_t> big(256 * 256 * 4, 0x5A);
        for (size_t i = 0; i < big.size(); ++i)
            big[i] = uint8_t(i * 2654435761u >> 13);
        EXPECT_FALSE(host::writePng("/dev/full", 256, 256, big.data(), error));
    }
}

// Pictures deflated in strips on helper threads read back whole, whatever the split: strips of unequal
// height, more helpers than a small picture gets, and one writer reused for pictures of other sizes.
TEST(PngWriter, StripsDeflatedAtOnceMakeOnePicture)
{
    struct Case {
        int width;
        int height;
        int helpers;
    };
    const Case cases[] = {
        { 640, 960, 3 }, // a screen's frame: four strips
        { 333, 1001, 3 }, // rows not shared out evenly
        { 1, 3000, 2 }, // too little picture for more than one strip
        { 2048, 70, 5 }, // wide rows: each strip's dictionary starts inside a row
        { 640, 960, 0 },
    };
    hosttest::TempDir dir;
    for (const Case& c : cases) {
        host::PngWriter writer(c.helpers);
        for (int round = 0; round < 2; ++round) {
            const int height = c.height - round * 7;
            std::vector<uint8_t> pixels(size_t(c.width) * size_t(height) * 4);
            // Flat runs with noise between them, as interface pictures are, so matches cross strip borders.
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = (i / 4096) % 3 == 0 ? uint8_t((i * 2654435761u) >> 24) : uint8_t(i / 997 + round);
            const std::string path = dir.file("strips.png");
            std::string error;
            ASSERT_TRUE(writer.write(path, c.width, height, pixels.data(), error)) << error;
            golden::Picture image;
            ASSERT_TRUE(golden::readPng(path, image, error)) << error << " " << c.width << "x" << height;
            EXPECT_EQ(image.width, c.width);
            EXPECT_EQ(image.height, height);
            EXPECT_TRUE(image.rgba == pixels) << c.width << "x" << height << " with " << c.helpers << " helpers";
        }
    }
}
