// Compressed uploads against a recording function table: how PVR files, DDS files and bare S3TC blocks are
// split into levels, and what is refused when the data does not hold what the header promises.
#include "GlRecorder.h"
#include "MesaView.h"
#include "javax/microedition/khronos/opengles/GLImp.h"
#include "main/SampleTextures.h"
#include <gtest/gtest.h>

using glestest::byteBuffer;
using glrecorder::Call;
using glrecorder::GlRecorder;
using javax::microedition::khronos::opengles::GLImp;

namespace {

// Format constants passed as the `format` argument of `upload`; the tests compare the recorded
// internal format against them.
constexpr int kPvrtc4 = GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG;
constexpr int kDxt1 = GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
constexpr int kDxt5 = 0x83F3;

// One recorded texture upload reduced to its mip level and size; the defaulted == lets whole
// vectors of levels be compared in one EXPECT_EQ.
struct Level {
    int level, width, height;
    bool operator==(const Level&) const = default;
};

// Lets gtest print a Level in failure messages as level:widthxheight, for example 2:64x64.
std::ostream& operator<<(std::ostream& out, const Level& l)
{
    return out << l.level << ":" << l.width << "x" << l.height;
}

// Reads arguments 1, 3 and 4 of each recorded call, which are level, width and height in both
// glTexImage2D and glCompressedTexImage2D, so one helper serves decoded and compressed uploads
// alike.
std::vector<Level> levels(const std::vector<Call>& calls)
{
    std::vector<Level> out;
    for (const Call& c : calls)
        out.push_back({ int(c.number(1)), int(c.number(3)), int(c.number(4)) });
    return out;
}

class CompressedUpload : public ::testing::Test {
protected:
    JavaPtr<GLImp, true> gl = new GLImp();

    // An imageSize of -1 stands for the whole buffer; width and height default to 0, so file
    // uploads get their sizes from the file header, which the expected levels below bear out.
    void upload(GlRecorder& recorder, int format, const std::vector<uint8_t>& data, int imageSize = -1, int level = 0,
        int width = 0, int height = 0)
    {
        // Set before every upload so the size limit is known; the DDS case of 0x40000000 texels a
        // side is refused against this 2048.
        recorder.integers[GL_MAX_TEXTURE_SIZE] = { 2048 };
        gl->jglCompressedTexImage2D(GL_TEXTURE_2D, level, format, width, height, 0,
            imageSize < 0 ? int(data.size()) : imageSize, byteBuffer(data));
    }
};

// A 64 x 64 PVR file with pixel type 25 at 4 bits a texel: 2048 bytes for 64 x 64, 512 for 32 x
// 32, 128 for 16 x 16, then 32 bytes for each of the four smaller levels.
std::vector<uint8_t> pvr64Type25()
{
    return sample::pvrFile(25, 64, 64, 4, std::vector<uint8_t>(2048 + 512 + 128 + 32 * 4, 0));
}

} // namespace

TEST_F(CompressedUpload, PvrtcFileIsSplitIntoSevenLevels)
{
    GlRecorder recorder(true);
    std::vector<uint8_t> file = pvr64Type25();
    // The header takes 52 bytes, ahead of the seven levels.
    ASSERT_EQ(file.size(), 52u + 2048 + 512 + 128 + 32 + 32 + 32 + 32);
    // Uploading at level 2 shifts the whole chain, so the 1 x 1 level lands on level 8.
    upload(recorder, kPvrtc4, file, -1, 2);
    auto calls = recorder.named("glCompressedTexImage2D");
    EXPECT_EQ(levels(calls),
        (std::vector<Level> {
            { 2, 64, 64 }, { 3, 32, 32 }, { 4, 16, 16 }, { 5, 8, 8 }, { 6, 4, 4 }, { 7, 2, 2 }, { 8, 1, 1 } }));
    std::vector<double> sizes;
    for (const Call& c : calls)
        sizes.push_back(c.number(6));
    // Argument 6 of glCompressedTexImage2D is imageSize; the last four levels keep 32 bytes each
    // although 4 x 4 and below hold fewer texels.
    EXPECT_EQ(sizes, (std::vector<double> { 2048, 512, 128, 32, 32, 32, 32 }));
    // The internal format goes to the driver unchanged.
    EXPECT_EQ(calls.at(0).number(2), kPvrtc4);
}

TEST_F(CompressedUpload, PvrtcFileIsDecodedWhereTheDriverLacksPvrtc)
{
    // A recorder built with false produces no compressed calls here: every level is decoded and
    // sent through glTexImage2D as RGBA unsigned bytes, starting at level 0 so the chain ends at
    // 6:1x1.
    GlRecorder recorder(false);
    upload(recorder, kPvrtc4, pvr64Type25());
    auto calls = recorder.named("glTexImage2D");
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(levels(calls).back(), (Level { 6, 1, 1 }));
    for (const Call& c : calls) {
        EXPECT_EQ(c.number(2), GL_RGBA);
        EXPECT_EQ(c.number(7), GL_UNSIGNED_BYTE);
    }
    EXPECT_TRUE(recorder.named("glCompressedTexImage2D").empty());
}

// Pixel type 18 at 32 bits a texel: 4 x 4 takes 64 bytes, 2 x 2 takes 16 and 1 x 1 takes 4, 84 in
// all, filled with their own offsets so any shift shows.
TEST_F(CompressedUpload, UncompressedPvrLevelsAreUploadedUnpadded)
{
    GlRecorder recorder;
    // The recorder reports an unpack alignment of 4, which the upload must restore afterwards.
    recorder.integers[GL_UNPACK_ALIGNMENT] = { 4 };
    std::vector<uint8_t> texels(64 + 16 + 4);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = uint8_t(i);
    upload(recorder, kPvrtc4, sample::pvrFile(18, 4, 4, 32, texels));
    auto calls = recorder.named("glTexImage2D");
    EXPECT_EQ(levels(calls), (std::vector<Level> { { 0, 4, 4 }, { 1, 2, 2 }, { 2, 1, 1 } }));
    ASSERT_EQ(calls.size(), 3u);
    // The second level is bytes 64 to 80 exactly, with no padding between levels.
    EXPECT_EQ(calls[1].data, std::vector<uint8_t>(texels.begin() + 64, texels.begin() + 80));
    EXPECT_EQ(calls[2].number(6), GL_RGBA);
    auto alignments = recorder.named("glPixelStorei");
    ASSERT_EQ(alignments.size(), 2u);
    // Alignment is set to 1 before the levels and then back to the reported 4.
    EXPECT_EQ(alignments[0].number(1), 1);
    EXPECT_EQ(alignments[1].number(1), 4);
}

// A 16 x 8 DXT1 DDS: 64 bytes for the first level, 16 for 8 x 4, then 8 for each smaller level.
// The 112 bytes supplied cover all five possible levels.
TEST_F(CompressedUpload, DdsLevelsFollowTheMipmapCount)
{
    const struct {
        int count;
        std::vector<Level> expected;
    } cases[] = {
        { 0, { { 5, 16, 8 } } },
        { 3, { { 5, 16, 8 }, { 6, 8, 4 }, { 7, 4, 2 } } },
        // Sides stop at 1 and the chain at the 1 x 1 level.
        { 40, { { 5, 16, 8 }, { 6, 8, 4 }, { 7, 4, 2 }, { 8, 2, 1 }, { 9, 1, 1 } } },
    };
    for (const auto& c : cases) {
        GlRecorder recorder;
        std::vector<uint8_t> blocks(8 * 8 + 8 * 2 + 8 * 4, 0);
        upload(recorder, kDxt1, sample::ddsFile("DXT1", 16, 8, c.count, blocks), -1, 5);
        EXPECT_EQ(levels(recorder.named("glTexImage2D")), c.expected) << c.count;
    }
}

// A lone 8-byte DXT1 block with no header is decoded as one 4 x 4 level at the caller's level and
// size; its first texel comes out as RGBA 251, 7, 3, 255.
TEST_F(CompressedUpload, BareBlocksAreOneDecodedLevel)
{
    GlRecorder recorder;
    auto block = sample::dxt1Block(0xF800, 0x001F, 0);
    upload(recorder, kDxt1, std::vector<uint8_t>(block.begin(), block.end()), -1, 1, 4, 4);
    auto calls = recorder.named("glTexImage2D");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(levels(calls)[0], (Level { 1, 4, 4 }));
    EXPECT_EQ(std::vector<uint8_t>(calls[0].data.begin(), calls[0].data.begin() + 4),
        (std::vector<uint8_t> { 251, 7, 3, 255 }));
}

// ETC1 is never parsed, even when its bytes are a PVR file. PVRTC data of 51 bytes is too short
// for a PVR header and goes through raw. The 52-byte header alone yields no call at all.
TEST_F(CompressedUpload, OtherFormatsAndShortPvrtcPassThrough)
{
    const struct {
        const char* what;
        int format;
        int imageSize;
        size_t compressedCalls;
    } cases[] = {
        { "ETC1 with a PVR header", GL_ETC1_RGB8_OES, 0, 1 },
        { "PVRTC of 51 bytes", kPvrtc4, 51, 1 },
        { "PVRTC file of 52 bytes", kPvrtc4, 52, 0 },
    };
    std::vector<uint8_t> file = pvr64Type25();
    for (const auto& c : cases) {
        GlRecorder recorder(true);
        // An imageSize of 0 in the table means the whole file.
        upload(recorder, c.format, file, c.imageSize ? c.imageSize : int(file.size()), 0, 64, 64);
        auto calls = recorder.named("glCompressedTexImage2D");
        EXPECT_EQ(calls.size(), c.compressedCalls) << c.what;
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].number(2), c.format) << c.what;
            EXPECT_EQ(calls[0].number(3), 64) << c.what;
        }
        EXPECT_TRUE(recorder.named("glTexImage2D").empty()) << c.what;
    }
}

TEST_F(CompressedUpload, DataThatDoesNotHoldWhatItPromisesUploadsOnlyWhatFits)
{
    // Blocks of a 16 x 8 DXT1 texture: 64 bytes, then 16, then 8 for the third level, 4 of which are missing.
    std::vector<uint8_t> dxt1Blocks(64 + 16 + 4, 0);
    std::vector<uint8_t> dds = sample::ddsFile("DXT1", 16, 8, 3, dxt1Blocks);
    std::vector<uint8_t> rgbDds = dds;
    // Setting bit 0x40 of header byte 80 makes the copy what the case list calls an uncompressed
    // DDS, which uploads nothing.
    rgbDds[80] |= 0x40;
    std::vector<uint8_t> negativeCount = sample::ddsFile("DXT1", 16, 8, -2, dxt1Blocks);
    std::vector<uint8_t> unknown = sample::ddsFile("DXT9", 16, 8, 1, dxt1Blocks);
    std::vector<uint8_t> huge = sample::ddsFile("DXT5", 0x40000000, 0x40000000, 1, dxt1Blocks);
    std::vector<uint8_t> flat = sample::ddsFile("DXT1", 16, 0, 1, dxt1Blocks);
    std::vector<uint8_t> pvr = pvr64Type25();
    // At 32 bits a texel, a row of 0x7FFFFFFF texels needs more bytes than an int holds.
    std::vector<uint8_t> widePvr = sample::pvrFile(18, 0x7FFFFFFF, 4, 32, std::vector<uint8_t>(256));
    std::vector<uint8_t> negativeBpp = sample::pvrFile(18, 4, 4, -32, std::vector<uint8_t>(84));
    // 21 bytes is 4 x 4, 2 x 2 and 1 x 1 at 8 bits a texel, while GL reads 32 bits a texel for
    // this pixel type.
    std::vector<uint8_t> thinBpp = sample::pvrFile(18, 4, 4, 8, std::vector<uint8_t>(21));
    std::vector<uint8_t> type20 = sample::pvrFile(20, 4, 4, 32, std::vector<uint8_t>(84));
    const struct {
        const char* what;
        int format;
        const std::vector<uint8_t>& data;
        int imageSize;
        size_t levels;
    } cases[] = {
        { "DDS holding two of three levels", kDxt1, dds, -1, 2 },
        { "DDS cut by the image size", kDxt1, dds, 128 + 64 + 8, 1 },
        { "uncompressed DDS", kDxt1, rgbDds, -1, 0 },
        { "negative DDS level count", kDxt1, negativeCount, -1, 0 },
        { "unknown FourCC", kDxt1, unknown, -1, 0 },
        { "DDS beyond the largest texture", kDxt5, huge, -1, 0 },
        { "DDS with no rows", kDxt1, flat, -1, 0 },
        { "DDS header cut short", kDxt1, dds, 80, 0 },
        { "PVR image size beyond the buffer", kPvrtc4, pvr, 1 << 30, 7 },
        { "PVR cut inside its second level", kPvrtc4, pvr, 52 + 2048 + 100, 1 },
        { "PVR of 2^31 texels a row", kPvrtc4, widePvr, -1, 0 },
        { "PVR with negative bits per texel", kPvrtc4, negativeBpp, -1, 0 },
        { "PVR claiming fewer bits than GL reads", kPvrtc4, thinBpp, -1, 0 },
        { "PVR pixel type 20", kPvrtc4, type20, -1, 0 },
        { "bare DXT5 shorter than its blocks", kDxt5, dxt1Blocks, 63, 0 },
    };
    for (const auto& c : cases) {
        GlRecorder recorder(true);
        // The caller's 8 x 8 matters only where no header gives a size: bare DXT5 data at 8 x 8
        // needs four 16-byte blocks, one more byte than the 63 given.
        upload(recorder, c.format, c.data, c.imageSize, 0, 8, 8);
        // Both kinds of call are counted, so a case holds whether levels are decoded or passed on
        // compressed.
        size_t uploads = recorder.named("glTexImage2D").size() + recorder.named("glCompressedTexImage2D").size();
        EXPECT_EQ(uploads, c.levels) << c.what;
    }
}
