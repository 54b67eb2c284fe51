#include "headless/PngFrameSink.h"
#include "GoldenImage.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(PngFrameSink, WritesOnlyChangedPicturesNumberedByPresentedFrame)
{
    hosttest::TempDir dir;
    host::PngFrameSink sink(dir.path());
    const uint8_t red[2 * 1 * 4] = { 255, 0, 0, 255, 255, 0, 0, 255 };
    const uint8_t blue[2 * 1 * 4] = { 0, 0, 255, 255, 0, 0, 255, 128 };
    // The same bytes in another shape are another picture.
    const host::FrameView frames[] = { { 2, 1, red }, { 2, 1, red }, { 2, 1, blue }, { 2, 1, blue }, { 2, 1, blue },
        { 1, 2, blue }, { 2, 1, red } };
    for (const auto& frame : frames)
        sink.frameReady(frame);

    EXPECT_EQ(sink.framesPresented(), 7);
    EXPECT_EQ(sink.framesWritten(), 4);
    EXPECT_EQ(filesIn(dir.path()),
        (std::vector<std::string> { "frame-000001.png", "frame-000003.png", "frame-000006.png", "frame-000007.png" }));
    golden::Picture image;
    std::string error;
    ASSERT_TRUE(golden::readPng(dir.file("frame-000003.png"), image, error)) << error;
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(blue, blue + 8));
    ASSERT_TRUE(golden::readPng(dir.file("frame-000006.png"), image, error)) << error;
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 2);

    struct Case {
        int presented;
        const char* shows;
    };
    const Case cases[] = { { 0, "" }, { 1, "frame-000001.png" }, { 2, "frame-000001.png" }, { 5, "frame-000003.png" },
        { 7, "frame-000007.png" }, { 100, "frame-000007.png" } };
    for (const Case& c : cases) {
        std::string path = host::PngFrameSink::pathShowing(dir.path(), c.presented);
        EXPECT_EQ(path.empty() ? "" : std::filesystem::path(path).filename().string(), c.shows) << c.presented;
    }
}

// A screen-sized last picture lives in mapped memory: it is compared to its last byte, and replaced when a
// picture of another size comes.
TEST(PngFrameSink, ScreenSizedPicturesAreComparedWhole)
{
    hosttest::TempDir dir;
    host::PngFrameSink sink(dir.path());
    const int w = 640, h = 960;
    std::vector<uint8_t> first(size_t(w) * h * 4, 40);
    std::vector<uint8_t> second = first;
    second.back() = 41;
    const uint8_t dot[4] = { 1, 2, 3, 255 };
    const host::FrameView frames[] = { { w, h, first.data() }, { w, h, first.data() }, { w, h, second.data() },
        { 1, 1, dot }, { w, h, second.data() }, { w, h, second.data() } };
    for (const auto& frame : frames)
        sink.frameReady(frame);
    EXPECT_EQ(filesIn(dir.path()),
        (std::vector<std::string> { "frame-000001.png", "frame-000003.png", "frame-000004.png", "frame-000005.png" }));
    golden::Picture image;
    std::string error;
    ASSERT_TRUE(golden::readPng(dir.file("frame-000005.png"), image, error)) << error;
    EXPECT_EQ(image.rgba, second);
}

TEST(PngFrameSink, AFrameThatCannotBeWrittenIsTriedAgainWhenNextPresented)
{
    hosttest::TempDir dir;
    host::PngFrameSink sink(dir.file("later"));
    const uint8_t grey[4] = { 9, 9, 9, 255 };
    sink.frameReady({ 1, 1, grey });
    EXPECT_EQ(sink.framesWritten(), 0);
    // Once the folder exists, the same picture is written: nothing was written before it to repeat.
    std::filesystem::create_directory(dir.file("later"));
    sink.frameReady({ 1, 1, grey });
    sink.frameReady({ 1, 1, grey });
    EXPECT_EQ(sink.framesWritten(), 1);
    EXPECT_EQ(filesIn(dir.file("later")), (std::vector<std::string> { "frame-000002.png" }));
    EXPECT_EQ(host::PngFrameSink::pathShowing(dir.file("missing"), 5), "");
}

// A scene keeps the picture on screen when it is named, shrunk by whole blocks to at most 320 across, and
// the sheet lays the scenes out left to right with room for their names below.
TEST(PngFrameSink, ScenesGoOnTheContactSheetAsTheyWereOnScreen)
{
    hosttest::TempDir dir;
    host::PngFrameSink sink(dir.path());
    std::string sheet;
    std::string error;
    EXPECT_EQ(sink.markScene("before any frame"), 0);
    ASSERT_TRUE(sink.writeContactSheet(sheet, error)) << error;
    EXPECT_EQ(sheet, "") << "no scene, no sheet";

    // 640 x 4: a left half white, a right half black; shrunk by 2 to 320 x 2.
    std::vector<uint8_t> frame(640 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 320; ++x)
            std::fill_n(&frame[(size_t(y) * 640 + size_t(x)) * 4], 4, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 320; x < 640; ++x)
            frame[(size_t(y) * 640 + size_t(x)) * 4 + 3] = 255;
    sink.frameReady({ 640, 4, frame.data() });
    sink.frameReady({ 640, 4, frame.data() });
    EXPECT_EQ(sink.markScene("one"), 1) << "the frame that first showed the picture";
    EXPECT_EQ(sink.markScene("two"), 1);
    EXPECT_EQ(sink.scenesMarked(), 2);
    ASSERT_TRUE(sink.writeContactSheet(sheet, error)) << error;
    EXPECT_EQ(sheet, dir.file("contact-sheet.png"));

    golden::Picture image;
    ASSERT_TRUE(golden::readPng(sheet, image, error)) << error;
    // Gaps of 12 around two cells of 320 x (2 + 24 for the name).
    EXPECT_EQ(image.width, 12 + 2 * (320 + 12));
    EXPECT_EQ(image.height, 12 + 26 + 12);
    auto pixel = [&](int x, int y) { return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4]; };
    EXPECT_EQ(pixel(12, 12), 255);
    EXPECT_EQ(pixel(12 + 159, 13), 255) << "the last column of the white half";
    EXPECT_EQ(pixel(12 + 160, 12), 0) << "the right half of the first frame";
    EXPECT_EQ(pixel(12 + 332, 12), 255) << "the second scene starts its own cell";
}

// Scenes beyond what one picture can hold go on further pages, numbered on from the first, none left out.
TEST(PngFrameSink, ScenesBeyondOnePictureGoOnFurtherPages)
{
    hosttest::TempDir dir;
    host::PngFrameSink sink(dir.path());
    // Tall narrow frames, one grey per scene: 15 rows of cells 1000 + 24 high (and 12 apart) fit the side
    // limit of 16384, so 60 scenes fill a page.
    constexpr int kWidth = 8, kHeight = 1000, kScenes = 130, kPerPage = 60, kCellPitch = kHeight + 24 + 12;
    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4);
    for (int i = 0; i < kScenes; ++i) {
        for (size_t p = 0; p < frame.size(); p += 4)
            frame[p] = frame[p + 1] = frame[p + 2] = uint8_t(i), frame[p + 3] = 255;
        sink.frameReady({ kWidth, kHeight, frame.data() });
        sink.markScene("scene " + std::to_string(i + 1));
    }
    std::string sheet;
    std::string error;
    ASSERT_TRUE(sink.writeContactSheet(sheet, error)) << error;
    EXPECT_EQ(sheet,
        dir.file("contact-sheet.png") + ", " + dir.file("contact-sheet-2.png") + ", "
            + dir.file("contact-sheet-3.png"));
    struct Page {
        const char* file;
        int rows;
        int firstScene; // from 0
    } pages[] = { { "contact-sheet.png", 15, 0 }, { "contact-sheet-2.png", 15, kPerPage },
        { "contact-sheet-3.png", 3, 2 * kPerPage } };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        golden::Picture image;
        ASSERT_TRUE(golden::readPng(dir.file(page.file), image, error)) << error;
        EXPECT_LE(image.height, 16384);
        EXPECT_EQ(image.height, 12 + page.rows * kCellPitch);
        EXPECT_EQ(image.width, 12 + 4 * (kWidth + 12));
        auto grey = [&](int x, int y) { return int(image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4]); };
        // The page's first scene in the first cell, its fifth at the start of the second row.
        EXPECT_EQ(grey(12, 12), page.firstScene);
        EXPECT_EQ(grey(12, 12 + kCellPitch), page.firstScene + 4);
    }
    golden::Picture last;
    ASSERT_TRUE(golden::readPng(dir.file("contact-sheet-3.png"), last, error)) << error;
    // Scene 130 is the tenth of the last page: third row, second column.
    EXPECT_EQ(
        int(last.rgba[(size_t(12 + 2 * kCellPitch) * size_t(last.width) + size_t(12 + kWidth + 12)) * 4]), kScenes - 1);
}
