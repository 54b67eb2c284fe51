// The resource handler over real bundle files in a temporary directory: the map, packs held while referenced,
// loose resources, bundle-file reading, and the refusal of damaged maps.
#include "engine/resources/ResourceHandler.h"
#include "ResourceBundleFixture.h"
#include "java/io/FilePaths.h"
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::ResourceHandler;
using namespace restest;

// Turns a handler byte array into a ByteVec so it can be compared with EXPECT_EQ. A null array
// becomes an empty vector, so a null result and a zero-length result look the same here; callers
// that care check bool(got) separately.
ByteVec bytesOf(const ResourceHandler::Bytes& a)
{
    if (!a)
        return {};
    return ByteVec(
        reinterpret_cast<const uint8_t*>(a->span()), reinterpret_cast<const uint8_t*>(a->span()) + a->length);
}

// Builds the Java string from the C string's bytes, which is how file names are passed to the
// handler.
JavaPtr<java::lang::String> name(const char* s) { return java::io::stringFromBytes(s, strlen(s)); }

// Two packs of three and one blocks, resources in each block and loose ones.
MapSpec standardMap()
{
    MapSpec m;
    m.packs = 2;
    // Block offsets are positions in the pack file. Block 1 runs from 10 to 30, so 30 is the
    // furthest end in pack 0. Block 2 runs from 4 to 12 in pack 1, and block 3 belongs to no pack.
    m.blocks = { { 0, 0, 10 }, { 0, 10, 20 }, { 1, 4, 8 }, { -1, 0, 0 } };
    // Resource offsets count from the start of the resource's block. For example, resource 1 sits
    // at 5 in block 1, which starts at 10, so it covers pack bytes 15..24. Resource 6 covers pack
    // bytes 25..34, which goes past 30.
    m.resources = {
        { 0, 2, 3 }, // 0: pack 0 bytes 2..4
        { 1, 5, 10 }, // 1: pack 0 bytes 15..24
        { 2, 0, 8 }, // 2: pack 1 bytes 4..11
        { -1, 0, 6 }, // 3: loose "ur3"
        { -1, 0, 0 }, // 4: loose, empty
        { -1, 0, 4 }, // 5: loose, file missing
        { 1, 15, 10 }, // 6: runs past the end of pack 0's held bytes
        { 3, 0, 2 }, // 7: a block in no pack
    };
    // The code -6 is stored as the 16 bits 0xFFFA. The handler reads each pair back as two ints,
    // code then flags, so two keys give four ints.
    m.keys = { { -6, 0x40 }, { 53, 0x10 } };
    // The empty middle table is written with a count of 0, and the handler reads it as null.
    m.tables = { { 7, -8 }, {}, { 1 } };
    return m;
}

class ResourceHandlerTest : public ::testing::Test {
protected:
    Bundle bundle;
    ResourceHandler res;

    void SetUp() override
    {
        bundle.write("resmap", standardMap().bytes());
        // The pack file holds 40 bytes, but the handler keeps only up to the furthest block end.
        // Values start at 100, so pack byte n holds 100 + n; resource 0 at bytes 2..4 therefore
        // reads 102, 103, 104.
        ByteVec pack0 = counting(40, 100); // 10 bytes beyond the furthest block end (30)
        bundle.write("pk0", pack0);
        bundle.write("pk1", counting(12, 200));
        // The file has seven bytes while the map gives six, so only the first six are expected
        // back.
        bundle.write("ur3", { 9, 8, 7, 6, 5, 4, 3 });
        bundle.write("ur4", {});
        std::string error;
        // The handler is only usable after the map has been read. ASSERT stops the test here, so
        // no test body runs against a handler without a map.
        ASSERT_TRUE(res.initTolvane(error)) << error;
    }
};

TEST_F(ResourceHandlerTest, MapStructuresAreReadAsStored)
{
    // The block and resource maps are kept as raw entry bytes of 9 each: 1 for the owner and 4
    // each for offset and length. Four blocks give 36 bytes.
    EXPECT_EQ(res.block_pack_mappings->length, 4 * 9);
    EXPECT_EQ(res.res_block_mappings->length, 8 * 9);
    EXPECT_EQ(bytesOf(res.languages), ByteVec({ 'e', 'n', 'f', 'r', 'd', 'e', 'i', 't', 'e', 's' }));
    // The 10 language bytes hold five two-letter codes.
    EXPECT_EQ(res.numLanguagesIncluded(), 5);
    ASSERT_TRUE(res.internal_key_mappings);
    ASSERT_EQ(res.internal_key_mappings->length, 4);
    EXPECT_EQ(res.internal_key_mappings[0], -6) << "key codes are sign-extended from 16 bits";
    EXPECT_EQ(res.internal_key_mappings[1], 0x40);
    EXPECT_EQ(res.internal_key_mappings[2], 53);
    ASSERT_TRUE(res.menu_definitions);
    ASSERT_EQ(res.menu_definitions->length, 3);
    EXPECT_EQ(res.menu_definitions[0]->length, 2);
    EXPECT_EQ(res.menu_definitions[0][1], -8);
    EXPECT_FALSE(res.menu_definitions[1]) << "a table of count 0 is null, not empty";
    EXPECT_EQ(res.menu_definitions[2][0], 1);
    EXPECT_EQ(res.resource_packs->length, 2);
    EXPECT_EQ(res.getResID(name("anything")), -1);
    EXPECT_TRUE(res.getResString(42)->equals(jstr("42")));
    // The owner field answers this. Resource 1 is in block 1, and loose resource 3 has owner -1.
    EXPECT_EQ(res.getBlockOfResource(1), 1);
    EXPECT_EQ(res.getBlockOfResource(3), -1);
}

TEST_F(ResourceHandlerTest, ResourcesComeFromHeldPacksAndLooseFiles)
{
    // Until a block of its pack is loaded, a pack resource has no bytes to copy from, so the
    // getter returns null.
    EXPECT_FALSE(res.getResourceByteArray(0)) << "pack 0 is not held yet";
    // Loading block 0 holds the whole of pack 0 up to byte 30, so resource 1 in block 1 becomes
    // readable too. Its bytes 15..24 read 115..124.
    res.loadResourceBlock(0);
    struct Case {
        int id;
        bool present;
        ByteVec bytes;
    } cases[] = {
        { 0, true, { 102, 103, 104 } },
        { 1, true, counting(10, 115) },
        { 2, false, {} }, // pack 1 not held
        { 3, true, { 9, 8, 7, 6, 5, 4 } },
        { 4, true, {} },
        { 5, true, { 0, 0, 0, 0 } }, // a missing loose file reads as zeros of its mapped length
        { 6, false, {} }, // past the held pack
        { 7, false, {} }, // block in no pack
        { 8, false, {} }, // beyond the map
        { -1, false, {} },
    };
    // Presence and content are checked apart because bytesOf hides the difference between null and
    // empty.
    for (const Case& c : cases) {
        ResourceHandler::Bytes got = res.getResourceByteArray(c.id);
        EXPECT_EQ(bool(got), c.present) << "resource " << c.id;
        EXPECT_EQ(bytesOf(got), c.bytes) << "resource " << c.id;
    }
    // Each request is a fresh copy.
    ResourceHandler::Bytes first = res.getResourceByteArray(0);
    // Writing into the returned array must not reach the held pack: the next request still starts
    // with 102.
    first[0] = 0;
    EXPECT_EQ(res.getResourceByteArray(0)[0], 102);
}

TEST_F(ResourceHandlerTest, APackIsReadToItsFurthestBlockOnceAndHeldWhileCounted)
{
    // The pack is read up to the furthest end of its blocks, 30, not the 40 bytes in the file.
    // Each block load adds one to the pack's count.
    res.loadResourceBlock(1);
    ASSERT_TRUE(res.resource_packs[0]);
    EXPECT_EQ(res.resource_packs[0]->length, 30);
    EXPECT_EQ(res.times_resource_pack_reference[0], 1);

    // The second block of the same pack shares the held copy: the file is not read again.
    bundle.remove("pk0");
    // The file is removed first, so the correct bytes that come back can only come from the copy
    // already held.
    res.loadResourceBlock(0);
    EXPECT_EQ(res.times_resource_pack_reference[0], 2);
    EXPECT_EQ(bytesOf(res.getResourceByteArray(0)), ByteVec({ 102, 103, 104 }));

    // Two loads and two unloads bring the count back to zero, but a zero count alone does not
    // release the pack.
    res.unloadResourceBlock(0);
    res.unloadResourceBlock(1);
    EXPECT_EQ(res.times_resource_pack_reference[0], 0);
    EXPECT_TRUE(res.getResourceByteArray(0)) << "held until unused packs are dropped";
    // Only this call drops packs, and only those whose count is exactly zero.
    res.unloadUnusedResourcePacks();
    EXPECT_FALSE(res.resource_packs[0]);
    EXPECT_FALSE(res.getResourceByteArray(0));

    // More unloads than loads: the count goes negative and the pack is never dropped.
    res.loadResourceBlock(2);
    res.unloadResourceBlock(2);
    res.unloadResourceBlock(2);
    res.unloadUnusedResourcePacks();
    EXPECT_EQ(res.times_resource_pack_reference[1], -1);
    EXPECT_TRUE(res.resource_packs[1]);
    EXPECT_EQ(bytesOf(res.getResourceByteArray(2)), counting(8, 204));

    // Blocks outside the map and blocks in no pack change nothing.
    res.loadResourceBlock(3);
    res.loadResourceBlock(99);
    res.unloadResourceBlock(-1);
}

TEST_F(ResourceHandlerTest, AMissingPackIsHeldAsZeros)
{
    // Without its file, pack 1 is held as zeros to its furthest block end of 12, so resource 2
    // reads eight zeros.
    bundle.remove("pk1");
    res.loadResourceBlock(2);
    EXPECT_EQ(bytesOf(res.getResourceByteArray(2)), ByteVec(8, 0));
}

TEST_F(ResourceHandlerTest, TypedArraysAreBigEndianWholeElements)
{
    MapSpec m;
    m.packs = 1;
    m.blocks = { { 0, 0, 64 } };
    // All four resources share block 0. Resource 1 at 10 and resource 2 at 12 start where resource
    // 0's bytes end.
    m.resources = { { 0, 0, 10 }, { 0, 10, 2 }, { 0, 12, 1 }, { 0, 16, 16 } };
    // The fixture's handler already holds a map; calling initTolvane again replaces it with this
    // one.
    bundle.write("resmap", m.bytes());
    // Two ints at 0, a short at 10, a lone byte at 12, a double and a long at 16; zeros to the block's end.
    const ByteVec head = { 0, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFE, 0xAA, 0xBB, 0xFF, 0xFE, 0x7F, 0, 0, 0 };
    const ByteVec tail = { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD };
    ByteVec pack(64, 0);
    std::copy(head.begin(), head.end(), pack.begin());
    std::copy(tail.begin(), tail.end(), pack.begin() + 16);
    bundle.write("pk0", pack);
    std::string error;
    ASSERT_TRUE(res.initTolvane(error)) << error;
    res.loadResourceBlock(0);

    JavaPtr<JArray<int>> ints = res.getResourceIntArray(0);
    ASSERT_TRUE(ints);
    // 0,0,1,2 gives 0x102, and FF FF FF FE gives -2. The leftover AA BB are too short for a third
    // int.
    ASSERT_EQ(ints->length, 2) << "10 bytes give 2 ints; the last 2 bytes are ignored";
    EXPECT_EQ(ints[0], 0x102);
    EXPECT_EQ(ints[1], -2);
    // The bytes at 10 are FF FE: -2 as a signed short and 65534 as an unsigned char.
    EXPECT_EQ(res.getResourceShortArray(1)[0], -2);
    EXPECT_EQ(res.getResourceCharArray(1)[0], 65534);
    ASSERT_TRUE(res.getResourceShortArray(2));
    // Resource 2 is the single byte 0x7F, which is fewer than the two bytes of one short.
    EXPECT_EQ(res.getResourceShortArray(2)->length, 0) << "1 byte gives an empty array, not null";
    JavaPtr<JArray<double>> doubles = res.getResourceDoubleArray(3);
    ASSERT_EQ(doubles->length, 2);
    EXPECT_EQ(doubles[0], 1.0);
    EXPECT_EQ(res.getResourceLongArray(3)[1], -3);
    JavaPtr<JArray<float>> floats = res.getResourceFloatArray(3);
    ASSERT_EQ(floats->length, 4);
    // The first four bytes, 3F F0 00 00, read as a float: exponent bits 0x7F give 2^0, and
    // mantissa 0x700000 adds 7/8. The result is 1.875.
    EXPECT_EQ(floats[0], 1.875f);

    // Once the pack is dropped, every typed getter returns null, just as the byte getter does.
    res.unloadResourceBlock(0);
    res.unloadUnusedResourcePacks();
    EXPECT_FALSE(res.getResourceIntArray(0));
    EXPECT_FALSE(res.getResourceShortArray(1));
    EXPECT_FALSE(res.getResourceCharArray(1));
    EXPECT_FALSE(res.getResourceLongArray(3));
    EXPECT_FALSE(res.getResourceFloatArray(3));
    EXPECT_FALSE(res.getResourceDoubleArray(3));
}

TEST_F(ResourceHandlerTest, AMapWithoutKeysOrTablesKeepsThePreviousOnes)
{
    JavaPtr<JArray<int>> keys = res.internal_key_mappings;
    JavaPtr<JArray<JavaPtr<JArray<int>>>> tables = res.menu_definitions;
    MapSpec bare;
    // The bare map has no packs, no blocks and one loose resource, and it writes key and table
    // counts of zero.
    bare.resources = { { -1, 0, 1 } };
    bundle.write("resmap", bare.bytes());
    std::string error;
    ASSERT_TRUE(res.initTolvane(error)) << error;
    // A zero count leaves the earlier arrays in place, so these are the same objects and not
    // copies.
    EXPECT_TRUE(res.internal_key_mappings == keys);
    EXPECT_TRUE(res.menu_definitions == tables);
    EXPECT_EQ(res.resource_packs->length, 0);
    // The single resource entry makes 9 bytes.
    EXPECT_EQ(res.res_block_mappings->length, 9);
}

TEST(ResourceFiles, BundleFilesAreReadWholeOrToAFixedLength)
{
    Bundle bundle;
    ResourceHandler res;
    // Three thousand counting bytes wrap modulo 256, so any cut or shift in the data would be
    // visible.
    ByteVec big = counting(3000, 7);
    bundle.write("big.dat", big);
    // A length of -1 reads the whole file. A positive length gives exactly that many bytes: it
    // truncates a longer file and pads a shorter one with zeros.
    EXPECT_EQ(bytesOf(res.loadFileFromJar(name("big.dat"), -1)), big);
    ByteVec head(big.begin(), big.begin() + 100);
    EXPECT_EQ(bytesOf(res.loadFileFromJar(name("big.dat"), 100)), head);
    EXPECT_EQ(bytesOf(res.loadFileFromJar(name("big.dat"), 3000)), big) << "a length that is the whole file";
    // A length of 0 gives a zero-length array, not null.
    EXPECT_EQ(res.loadFileFromJar(name("big.dat"), 0)->length, 0);
    ByteVec padded = big;
    padded.resize(3010, 0);
    EXPECT_EQ(bytesOf(res.loadFileFromJar(name("big.dat"), 3010)), padded) << "zeros beyond a shorter file";

    // A missing file read whole gives an empty array that is not null. With a length of 3 it gives
    // three zeros.
    ResourceHandler::Bytes missing = res.loadFileFromJar(name("nothing"), -1);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->length, 0);
    EXPECT_EQ(bytesOf(res.loadFileFromJar(name("nothing"), 3)), ByteVec(3, 0));

    JavaPtr<java::io::DataInputStream> in = res.getFileFromJarAsDataInputStream(name("nothing"));
    ASSERT_TRUE(in);
    // A stream over a missing file is at its end at once, so read() returns -1.
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(res.getFileFromJarAsDataInputStream(name("big.dat"))->readUnsignedByte(), 7);
}

// Every damaged map is refused as a whole, with the file's path in the message, and leaves the handler empty.
TEST(ResourceMapChecks, DamagedMapsAreRefusedWithTheirPath)
{
    ByteVec good = standardMap().bytes();
    // The header is 16 bytes: pack count 1, block count 1, resource count 4 and languages 10. Ten
    // bytes cannot hold it.
    ByteVec truncatedHeader(good.begin(), good.begin() + 10);
    // This is 16 header bytes plus 36 block bytes plus 20 more. The 20 bytes are two whole
    // resource entries and 2 bytes of the third.
    ByteVec truncatedEntries(good.begin(), good.begin() + 16 + 9 * 4 + 20);
    // The last table is a 4-byte count and one 4-byte value. Cutting 3 bytes leaves that value
    // short.
    ByteVec truncatedTables(good.begin(), good.end() - 3);
    MapSpec badPack = standardMap();
    // Two packs means owners 0 and 1 only; owner -1 is the one allowed negative.
    badPack.blocks[1].owner = 2;
    MapSpec badBlock = standardMap();
    // There are blocks 0..3, so 4 names none of them.
    badBlock.resources[0].owner = 4;
    MapSpec negativeOwner = standardMap();
    negativeOwner.resources[0].owner = -2;
    MapSpec negativeLength = standardMap();
    negativeLength.resources[2].length = -1;
    MapSpec endBeyond = standardMap();
    // 0x7FFFFFF0 + 0x20 = 0x80000010, which is past the largest int32.
    endBeyond.blocks[0] = { 0, 0x7FFFFFF0, 0x20 };
    ByteVec hugeResourceCount = good;
    // Bytes 2..5 hold the resource count. 0xFFFFFFFF claims far more entries than the file holds.
    hugeResourceCount[2] = hugeResourceCount[3] = hugeResourceCount[4] = hugeResourceCount[5] = 0xFF;
    MapSpec negativeCount = standardMap();
    ByteVec negativeTable = negativeCount.bytes();
    // The last table is "count 1, value 1": make its count negative.
    negativeTable[negativeTable.size() - 8] = 0x80;

    struct Case {
        const char* what;
        ByteVec bytes;
        const char* fault;
    } cases[] = {
        { "missing", {}, "missing" },
        { "short header", truncatedHeader, "header" },
        { "short entries", truncatedEntries, "resource entries" },
        { "short tables", truncatedTables, "int table 2" },
        { "unknown pack", badPack.bytes(), "block 1" },
        { "unknown block", badBlock.bytes(), "resource 0" },
        { "negative block", negativeOwner.bytes(), "resource 0" },
        { "negative length", negativeLength.bytes(), "resource 2" },
        { "end beyond 2^31", endBeyond.bytes(), "block 0" },
        { "huge resource count", hugeResourceCount, "resource entries" },
        { "negative table count", negativeTable, "int table 2" },
    };
    for (const Case& c : cases) {
        Bundle bundle;
        // The "missing" case writes no map file at all.
        if (std::string(c.what) != "missing")
            bundle.write("resmap", c.bytes);
        ResourceHandler res;
        std::string error;
        EXPECT_FALSE(res.initTolvane(error)) << c.what;
        EXPECT_NE(error.find(bundle.path() + "/resmap"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
        // A refused map must leave nothing half-read behind: no map, no packs, no resources.
        EXPECT_FALSE(res.res_block_mappings) << c.what;
        EXPECT_FALSE(res.resource_packs) << c.what;
        EXPECT_FALSE(res.getResourceByteArray(0)) << c.what;
    }
}

TEST(ResourceMapChecks, TrailingBytesAfterTheTablesAreIgnored)
{
    Bundle bundle;
    ByteVec bytes = standardMap().bytes();
    // This extra byte comes after the last table, where the reader has stopped reading.
    bytes.push_back(0xEE);
    bundle.write("resmap", bytes);
    ResourceHandler res;
    std::string error;
    EXPECT_TRUE(res.initTolvane(error)) << error;
}

} // namespace

namespace {

// With the file check, every entry must lie inside the real file behind it before anything is read; each
// fault names that file. The good bundle: pack 0 of 30 bytes, pack 1 of 12, loose ur2 of 6.
TEST(ResourceMapChecks, EveryEntryMustFitTheRealSizeOfItsFile)
{
    MapSpec good;
    good.packs = 2;
    good.blocks = { { 0, 0, 10 }, { 0, 10, 20 }, { 1, 4, 8 }, { -1, 0, 0 } };
    // Resource 1 lies in block 2, at 0 with length 8, which fills that block exactly. Resource 3
    // lies in the pack-less block 3 with length 0.
    good.resources = { { 0, 2, 3 }, { 2, 0, 8 }, { -1, 0, 6 }, { 3, 0, 0 } };
    struct Case {
        const char* what;
        std::function<void(MapSpec&, Bundle&)> damage;
        const char* file; // empty: the bundle passes
        const char* fault;
    } cases[] = {
        { "sound", [](MapSpec&, Bundle&) {}, "", "" },
        { "pack missing", [](MapSpec&, Bundle& b) { b.remove("pk1"); }, "/pk1\"", "is missing; block 2" },
        { "pack cut", [](MapSpec&, Bundle& b) { b.write("pk0", counting(29)); }, "/pk0\"",
            "holds 29 bytes, but block 1 reaches byte 30" },
        { "block length of 2 GiB", [](MapSpec& m, Bundle&) { m.blocks[2].length = 0x7FFFFFF0; }, "/pk1\"",
            "reaches byte 2147483636" },
        { "resource past its block", [](MapSpec& m, Bundle&) { m.resources[1].length = 9; }, "/resmap\"",
            "resource 1 reaches byte 9 of block 2" },
        { "loose file missing", [](MapSpec&, Bundle& b) { b.remove("ur2"); }, "/ur2\"", "is missing; resource 2" },
        { "loose file short", [](MapSpec& m, Bundle&) { m.resources[2].length = 0x7FFFFFFF; }, "/ur2\"",
            "holds 6 bytes, but resource 2 needs 2147483647" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bundle bundle;
        MapSpec m = good;
        bundle.write("pk0", counting(30));
        bundle.write("pk1", counting(12));
        bundle.write("ur2", counting(6));
        c.damage(m, bundle);
        bundle.write("resmap", m.bytes());
        ResourceHandler res;
        std::string error;
        // Each damage keeps the map's own fields consistent, so parsing alone accepts every case.
        EXPECT_TRUE(res.initTolvane(error)) << "without the check the map itself reads: " << error;
        ResourceHandler checked;
        // The second argument turns on the check against the real sizes of the files.
        bool passes = checked.initTolvane(error, true);
        // A case should pass exactly when it names no file.
        EXPECT_EQ(passes, *c.file == 0) << error;
        if (passes)
            continue;
        EXPECT_NE(error.find(bundle.path() + c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_FALSE(checked.res_block_mappings) << "nothing is kept from a map that fails";
    }
}

} // namespace

namespace {

// Held to the bundle's table, every read is judged against its file's entry before a byte is read: the reader
// gets nothing from a file of another kind or size, and the one fault is said; an unlisted name reads as a
// missing file. Each file was built as 12 bytes; the sparse one is a terabyte of holes after its own bytes.
TEST(ResourceHandlerHeldToTheTable, AFileNotAsBuiltIsRefusedBeforeAByteOfItIsRead)
{
    Bundle bundle;
    const ByteVec twelve = counting(12, 1);
    engine::BundleChecksums table;
    for (const char* f : { "whole", "fifo", "folder", "huge", "cut", "missing", "pic_png" }) {
        bundle.write(f, twelve);
        engine::BundleChecksums::Entry e;
        // Each entry is measured while all seven files hold the same twelve bytes; each file is
        // then changed after the table is made.
        ASSERT_TRUE(engine::BundleChecksums::measure(bundle.path(), f, e));
        table.entries.push_back(e);
    }
    const std::string dir = bundle.path();
    bundle.remove("fifo");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    bundle.remove("folder");
    std::filesystem::create_directory(dir + "/folder");
    int fd = open((dir + "/huge").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The file is extended sparsely to 2^40 bytes. If the file system refuses that, it is extended
    // to 2^36 instead. Either size is far more than twelve.
    if (ftruncate(fd, off_t(1) << 40) != 0) {
        ASSERT_EQ(ftruncate(fd, off_t(1) << 36), 0);
    }
    close(fd);
    bundle.write("cut", counting(5, 1));
    bundle.remove("missing");
    bundle.write("unlisted", twelve);

    ResourceHandler res;
    std::vector<std::string> said;
    // Each refusal reaches the test through this callback, where it can be counted.
    res.holdReadsTo(table, [&](const std::string& fault) { said.push_back(fault); });
    struct Case {
        const char* file;
        int length;
        const char* fault; // empty: read
        ByteVec bytes;
    };
    // The test expects a read of pic.png to return the bytes written as pic_png. It also expects
    // an unlisted name to read like a missing file, giving empty bytes with no fault.
    const Case cases[] = {
        { "whole", -1, "", twelve },
        { "whole", 5, "", counting(5, 1) },
        { "fifo", -1, "is a FIFO, not a regular file", {} },
        { "folder", 4, "is a directory, not a regular file", {} },
        { "huge", -1, "more than the 12 it was built with", {} },
        { "huge", 12, "more than the 12 it was built with", {} },
        { "cut", -1, "is cut short: it holds 5 of the 12 bytes", {} },
        { "missing", -1, "is missing", {} },
        { "unlisted", -1, "", {} },
        { "pic.png", -1, "", twelve },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.length));
        said.clear();
        ResourceHandler::Bytes got = res.loadFileFromJar(name(c.file), c.length);
        // An empty fault string marks a read that should succeed.
        if (!*c.fault) {
            EXPECT_TRUE(said.empty()) << said[0];
            ASSERT_TRUE(got);
            EXPECT_EQ(bytesOf(got), c.bytes);
            continue;
        }
        // A refused read returns null and reports exactly one fault. The fault starts with the
        // quoted full path.
        EXPECT_FALSE(got);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("bundle file \"" + dir + "/" + c.file + "\" ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.fault), std::string::npos) << said[0];
        // After a refusal, the handler also reports that it does not admit the name.
        EXPECT_FALSE(res.admits(name(c.file)));
    }
}

} // namespace
