/*
 * Reads and writes PNGs as 8-bit RGBA through libpng's simplified API, and compares a picture
 * channel by channel with its golden file in the source tree. It reports the first difference and
 * a count of all of them. On a mismatch it either rewrites the golden file, when updating is on,
 * or saves the actual picture beside it.
 */
#include "GoldenImage.h"
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace golden {

std::string goldenPath(const std::string& name)
{
    // PLIMSETT_SOURCE_DIR is a build-time macro, so golden files are read from and written to the
    // source tree, not the build directory.
    return std::string(PLIMSETT_SOURCE_DIR) + "/tests/golden/" + name + ".png";
}

bool readPng(const std::string& path, Picture& out, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Set after begin, so libpng converts whatever the file holds into four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    // A row stride of 0 below means packed rows of width times 4 bytes, which is the size
    // PNG_IMAGE_SIZE gives here.
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const Picture& picture, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // picture.rgba must hold width * height * 4 bytes; a stride of 0 reads it as packed rows.
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    return true;
}

::testing::AssertionResult matchesGolden(const std::string& name, const Picture& actual, int tolerance)
{
    std::string path = goldenPath(name);
    // Updating is on only when the variable is exactly "1"; any other value compares as usual.
    bool update = std::getenv("PLIMSETT_UPDATE_GOLDEN") && std::string(std::getenv("PLIMSETT_UPDATE_GOLDEN")) == "1";
    Picture expected;
    std::string error;
    bool have = readPng(path, expected, error);

    std::string mismatch;
    if (!have) {
        mismatch = error;
    } else if (expected.width != actual.width || expected.height != actual.height) {
        mismatch = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", golden "
            + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    } else {
        int bad = 0;
        for (size_t i = 0; i < actual.rgba.size(); ++i) {
            if (std::abs(int(actual.rgba[i]) - int(expected.rgba[i])) > tolerance) {
                if (bad++ == 0) {
                    // Channel i belongs to pixel i / 4; with width 10, i = 45 gives pixel 11,
                    // reported as (1, 1) channel 1.
                    size_t p = i / 4;
                    mismatch = "first difference at (" + std::to_string(p % size_t(actual.width)) + ", "
                        + std::to_string(p / size_t(actual.width)) + ") channel " + std::to_string(i % 4) + ": "
                        + std::to_string(actual.rgba[i]) + " vs golden " + std::to_string(expected.rgba[i]);
                }
            }
        }
        if (bad)
            mismatch += " (" + std::to_string(bad) + " channels beyond tolerance " + std::to_string(tolerance) + ")";
    }
    if (mismatch.empty())
        return ::testing::AssertionSuccess();

    // Reached only on a mismatch, so an update never rewrites a golden file that already matches.
    if (update) {
        if (!writePng(path, actual, error))
            return ::testing::AssertionFailure() << "cannot write golden image: " << error;
        return ::testing::AssertionSuccess();
    }
    // On failure the actual picture goes beside the golden one so it can be inspected.
    std::string actualPath = std::string(PLIMSETT_SOURCE_DIR) + "/tests/golden/" + name + ".actual.png";
    writePng(actualPath, actual, error);
    return ::testing::AssertionFailure() << name << ": " << mismatch << "; actual picture written to " << actualPath;
}

} // namespace golden
