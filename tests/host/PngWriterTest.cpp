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
