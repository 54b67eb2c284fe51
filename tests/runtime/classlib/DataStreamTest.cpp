/*
 * Tests the data stream pair. Each `Written` holds a `DataOutputStream` writing into a
 * `ByteArrayOutputStream`. Its bytes are either compared as 0..255 ints or handed through `reader`
 * to a `DataInputStream` over a `ByteArrayInputStream`, so one write path and one read path serve
 * every test. Table-driven cases cover big-endian layout, the modified UTF-8 encoding with its
 * two-byte length prefix and 65535-byte limit, and how the decoder treats malformed or cut input.
 * They also cover when typed reads throw `EOFException`, and how streams built over a null target
 * behave.
 */
#include "ClasslibTestSupport.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "java/io/EOFException.h"
#include "java/io/UTFDataFormatException.h"
#include "java/lang/NullPointerException.h"
#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace java::io;
using classlibtest::bytes;
using classlibtest::units;
using classlibtest::unitsOf;
using classlibtest::unsignedBytes;
using java::lang::String;

namespace {

// Bundles a fresh sink and its writer; the loops build one per case so no bytes carry over between
// cases.
struct Written {
    JavaPtr<ByteArrayOutputStream> sink = jnew<ByteArrayOutputStream>();
    JavaPtr<DataOutputStream> out = jnew<DataOutputStream>(JavaPtr<OutputStream>(sink));
    // Bytes come back unsigned, so expected tables can say 0xFF instead of -1.
    std::vector<int> result() { return unsignedBytes(sink->toByteArray()); }
};

// Wraps a byte array in a `ByteArrayInputStream` so the data reader starts at its first byte.
JavaPtr<DataInputStream> reader(const JavaPtr<JArray<signed char>>& data)
{
    return jnew<DataInputStream>(JavaPtr<InputStream>(jnew<ByteArrayInputStream>(data)));
}

} // namespace

TEST(DataOutputStream, WritesBigEndianValues)
{
    struct Case {
        const char* what;
        std::function<void(DataOutputStream&)> write;
        std::vector<int> expected;
    };
    // Each expectation is the big-endian byte layout, for example 258 = 0x00000102 gives 0,0,1,2.
    // `writeByte(0x1FF)` keeps only the low eight bits, 0xFF. The NaN case checks that a float's
    // bits, payload included, are written unchanged as 7F C0 12 34.
    const Case cases[] = {
        { "writeInt(258)", [](DataOutputStream& o) { o.writeInt(258); }, { 0, 0, 1, 2 } },
        { "writeInt(-2)", [](DataOutputStream& o) { o.writeInt(-2); }, { 0xFF, 0xFF, 0xFF, 0xFE } },
        { "writeShort(-2)", [](DataOutputStream& o) { o.writeShort(-2); }, { 0xFF, 0xFE } },
        { "writeChar(0x20AC)", [](DataOutputStream& o) { o.writeChar(0x20AC); }, { 0x20, 0xAC } },
        { "writeLong(1)", [](DataOutputStream& o) { o.writeLong(1); }, { 0, 0, 0, 0, 0, 0, 0, 1 } },
        { "writeLong(min)", [](DataOutputStream& o) { o.writeLong(INT64_MIN); }, { 0x80, 0, 0, 0, 0, 0, 0, 0 } },
        { "writeBoolean", [](DataOutputStream& o) { o.writeBoolean(true), o.writeBoolean(false); }, { 1, 0 } },
        { "writeByte(0x1FF)", [](DataOutputStream& o) { o.writeByte(0x1FF); }, { 0xFF } },
        { "writeFloat(1.0)", [](DataOutputStream& o) { o.writeFloat(1.0f); }, { 0x3F, 0x80, 0, 0 } },
        { "writeDouble(1.0)", [](DataOutputStream& o) { o.writeDouble(1.0); }, { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 } },
        { "NaN payload", [](DataOutputStream& o) { o.writeFloat(std::bit_cast<float>(0x7FC01234)); },
            { 0x7F, 0xC0, 0x12, 0x34 } },
        { "writeChars",
            [](DataOutputStream& o) {
                // `writeChars` writes each UTF-16 unit as two bytes with no length prefix.
                o.writeChars(units({ 0x41, 0x20AC }));
            },
            { 0, 0x41, 0x20, 0xAC } },
        { "writeUTF empty", [](DataOutputStream& o) { o.writeUTF(units({})); }, { 0, 0 } },
        { "writeUTF A e-acute euro",
            [](DataOutputStream& o) {
                // Modified UTF-8 after a two-byte byte count of 6. 'A' takes one byte, U+00E9
                // becomes C3 A9 (110 00011, 10 101001), and U+20AC becomes E2 82 AC. The U+0000
                // case below expects a single zero byte. The surrogate case expects each unit
                // encoded alone in three bytes, e.g. 0xD83D gives ED A0 BD.
                o.writeUTF(units({ 0x41, 0xE9, 0x20AC }));
            },
            { 0x00, 0x06, 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC } },
        { "writeUTF U+0000", [](DataOutputStream& o) { o.writeUTF(units({ 0 })); }, { 0, 1, 0 } },
        { "writeUTF surrogates",
            [](DataOutputStream& o) {
                o.writeUTF(units({ 0xD83D, 0xDE00 }));
            },
            { 0, 6, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80 } },
    };
    for (const Case& c : cases) {
        Written w;
        c.write(*w.out);
        EXPECT_EQ(w.result(), c.expected) << c.what;
    }
}

// 21845 euros at three bytes each make 65535 bytes, the largest count the unsigned 16-bit prefix
// can hold. That gives prefix FF FF plus the payload, 65537 bytes in all.
TEST(DataOutputStream, WriteUTFLengthLimit)
{
    std::vector<unsigned short> euros(21845, 0x20AC);
    Written fits;
    fits.out->writeUTF(new String(euros.data(), int(euros.size())));
    std::vector<int> result = fits.result();
    ASSERT_EQ(result.size(), 65537u);
    EXPECT_EQ(result[0], 0xFF);
    EXPECT_EQ(result[1], 0xFF);

    // One more euro makes 65538 bytes, over the limit; the test expects the throw before any byte,
    // prefix included, reaches the sink.
    euros.push_back(0x20AC);
    Written tooLong;
    EXPECT_THROW(tooLong.out->writeUTF(new String(euros.data(), int(euros.size()))), UTFDataFormatException);
    EXPECT_TRUE(tooLong.result().empty()) << "nothing reaches the target";
}

// Every typed write followed by its read in the same order; since the reader holds no type tags,
// any change of order would misread all later values.
TEST(DataInputStream, ReadsWhatTheWriterWrote)
{
    Written w;
    w.out->writeBoolean(true);
    w.out->writeByte(-3);
    w.out->writeShort(-2);
    // 0xFFFE comes back as an unsigned char, not -2.
    w.out->writeChar(0xFFFE);
    w.out->writeInt(INT32_MIN);
    w.out->writeLong(0x0123456789ABCDEFLL);
    w.out->writeFloat(-1.5f);
    // Exact equality on 0.1 holds only because the double's bits are copied, not printed and
    // parsed.
    w.out->writeDouble(0.1);
    w.out->writeByte(200);
    JavaPtr<DataInputStream> in = reader(w.sink->toByteArray());
    EXPECT_TRUE(in->readBoolean());
    EXPECT_EQ(in->readByte(), -3);
    EXPECT_EQ(in->readShort(), -2);
    EXPECT_EQ(in->readChar(), 0xFFFE);
    EXPECT_EQ(in->readInt(), INT32_MIN);
    EXPECT_EQ(in->readLong(), 0x0123456789ABCDEFLL);
    EXPECT_EQ(in->readFloat(), -1.5f);
    EXPECT_EQ(in->readDouble(), 0.1);
    // 200 was stored as byte 0xC8; `readUnsignedByte` gives it back as 200 rather than -56.
    EXPECT_EQ(in->readUnsignedByte(), 200);
    // At the end `readUnsignedByte` answers -1 rather than throwing, unlike the fixed-width reads
    // below.
    EXPECT_EQ(in->readUnsignedByte(), -1);
}

TEST(DataInputStream, UTFRoundTripsEveryUnitKind)
{
    // Covers the empty string, an embedded zero, the 1/2-byte bounds (0x7F, 0x80) and 2/3-byte
    // bounds (0x7FF, 0x800), 0xFFFF, a lone high surrogate, and surrogates in reversed order.
    const std::vector<std::vector<unsigned short>> strings = {
        {},
        { 0x41, 0x00, 0x42 },
        { 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF },
        { 0xD800 },
        { 0xDFFF, 0xD800, 0x41 },
    };
    Written w;
    // Strings go back to back; each length prefix is what lets the reader find where the next one
    // starts.
    for (const auto& s : strings)
        w.out->writeUTF(new String(s.data(), int(s.size())));
    JavaPtr<DataInputStream> in = reader(w.sink->toByteArray());
    for (const auto& s : strings)
        EXPECT_EQ(unitsOf(in->readUTF()), s);
}

TEST(DataInputStream, UTFDecoderStopsAtBadOrCutSequences)
{
    struct Case {
        const char* what;
        std::vector<int> data;
        std::vector<unsigned short> expected;
    };
    // Each entry is a two-byte count, then the payload. The decoder keeps the units decoded before
    // the first bad or cut sequence. C0 80 is accepted as zero; a stray 0x80, a four-byte lead F0,
    // or a lead whose continuation bytes fall beyond the count ends decoding.
    const Case cases[] = {
        { "two-byte zero", { 0, 2, 0xC0, 0x80 }, { 0 } },
        { "stray continuation", { 0, 3, 0x41, 0x80, 0x42 }, { 0x41 } },
        { "four-byte lead", { 0, 2, 0x41, 0xF0 }, { 0x41 } },
        { "two-byte lead last", { 0, 2, 0x41, 0xC3 }, { 0x41 } },
        { "three-byte lead cut", { 0, 3, 0x41, 0xE2, 0x82 }, { 0x41 } },
        { "unchecked continuation", { 0, 2, 0xC3, 0x29 }, { 0xE9 } },
    };
    for (const Case& c : cases) {
        // One extra slot holds a 0x5A sentinel just past the counted bytes.
        JavaPtr<JArray<signed char>> data = new JArray<signed char>(int(c.data.size()) + 1);
        for (size_t i = 0; i < c.data.size(); ++i)
            data->data[i] = static_cast<signed char>(c.data[i]);
        data->data[c.data.size()] = 0x5A;
        JavaPtr<DataInputStream> in = reader(data);
        EXPECT_EQ(unitsOf(in->readUTF()), c.expected) << c.what;
        // Reading the sentinel next proves the decoder skipped the whole count even when it
        // stopped early.
        EXPECT_EQ(in->read(), 0x5A) << c.what << ": every counted byte is consumed";
    }
}

// Typed reads never invent a value for missing bytes: a value one byte short throws.
TEST(DataInputStream, EndOfDataThrows)
{
    struct Case {
        const char* what;
        int width;
        std::function<void(DataInputStream&)> read;
    };
    // `width` is the byte count each read needs. A zero-filled array of exactly that width must
    // succeed; for `readUTF` that is a zero length prefix, giving an empty string.
    const Case cases[] = {
        { "readBoolean", 1, [](DataInputStream& in) { in.readBoolean(); } },
        { "readByte", 1, [](DataInputStream& in) { in.readByte(); } },
        { "readShort", 2, [](DataInputStream& in) { in.readShort(); } },
        { "readUnsignedShort", 2, [](DataInputStream& in) { in.readUnsignedShort(); } },
        { "readChar", 2, [](DataInputStream& in) { in.readChar(); } },
        { "readInt", 4, [](DataInputStream& in) { in.readInt(); } },
        { "readLong", 8, [](DataInputStream& in) { in.readLong(); } },
        { "readFloat", 4, [](DataInputStream& in) { in.readFloat(); } },
        { "readDouble", 8, [](DataInputStream& in) { in.readDouble(); } },
        { "readUTF", 2, [](DataInputStream& in) { in.readUTF(); } },
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.read(*reader(bytes({}))), EOFException) << c.what << " on an empty stream";
        EXPECT_THROW(c.read(*reader(new JArray<signed char>(c.width - 1))), EOFException)
            << c.what << " one byte short";
        EXPECT_NO_THROW(c.read(*reader(new JArray<signed char>(c.width)))) << c.what;
    }
    // Two bytes of a four-byte int: the read throws, and the two bytes are still consumed, so the
    // next `read` sees the end.
    JavaPtr<DataInputStream> cut = reader(bytes({ 0x12, 0x34 }));
    EXPECT_THROW(cut->readInt(), EOFException);
    EXPECT_EQ(cut->read(), -1);
    // The prefix promises five bytes but only one follows.
    EXPECT_THROW(reader(bytes({ 0, 5, 0x41 }))->readUTF(), EOFException) << "a string cut short";
    EXPECT_EQ(reader(bytes({}))->readUnsignedByte(), -1);
}

TEST(DataInputStream, ReadFullyAndSkipBytes)
{
    // A 10-byte zero array that the reads below fill from the front.
    JavaPtr<JArray<signed char>> b = new JArray<signed char>(10);
    JavaPtr<DataInputStream> in = reader(bytes({ 1, 2, 3, 4 }));
    // A zero-length `readFully` reads nothing and does not throw.
    in->readFully(b, 0, 0);
    EXPECT_THROW(in->readFully(b, 0, -1), java::lang::IndexOutOfBoundsException);
    // Offset 8 plus length 3 passes the array's end of 10.
    EXPECT_THROW(in->readFully(b, 8, 3), java::lang::IndexOutOfBoundsException);
    // Ten bytes wanted, four available: the read throws, but the four bytes it got stay in `b`.
    EXPECT_THROW(in->readFully(b, 0, 10), EOFException);
    EXPECT_EQ(unsignedBytes(b), (std::vector<int> { 1, 2, 3, 4, 0, 0, 0, 0, 0, 0 })) << "bytes that arrived are kept";

    // `skipBytes` reports how many bytes it really skipped, 4, not the 10 asked.
    EXPECT_EQ(reader(bytes({ 1, 2, 3, 4 }))->skipBytes(10), 4);
}

// Opening a missing resource answers null, and callers wrap that in a data stream unchecked.
TEST(DataInputStream, OverNoStreamBehavesAsEmpty)
{
    // Over a null stream every input method acts as on an empty stream: `close` does not throw,
    // plain reads give -1, skips give 0, and typed reads throw `EOFException`.
    JavaPtr<DataInputStream> in = jnew<DataInputStream>(JavaPtr<InputStream>());
    EXPECT_EQ(in->available(), 0);
    in->close();
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->read(bytes({ 0 })), -1);
    EXPECT_EQ(in->skip(5), 0);
    EXPECT_EQ(in->skipBytes(5), 0);
    EXPECT_FALSE(in->markSupported());
    EXPECT_EQ(in->readUnsignedByte(), -1);
    EXPECT_THROW(in->readInt(), EOFException);
    EXPECT_THROW(in->readUTF(), EOFException);
    EXPECT_THROW(in->readFully(bytes({ 0, 0 })), EOFException);
}

TEST(DataStreams, InterfaceViews)
{
    // Bytes 0, 1, 'A' are a one-byte string through the static `readUTF` that takes any
    // `DataInput`.
    JavaPtr<DataInputStream> in = reader(bytes({ 0, 1, 0x41 }));
    JavaPtr<DataInput> view = java_cast<DataInput>(in);
    ASSERT_TRUE(view);
    EXPECT_EQ(classlibtest::text(DataInputStream::readUTF(view)), "A");
    EXPECT_TRUE(java_cast<InputStream>(JavaPtr<java::lang::Object>(in)));

    Written w;
    JavaPtr<DataOutput> out = java_cast<DataOutput>(w.out);
    ASSERT_TRUE(out);
    out->write(7);
    EXPECT_EQ(w.result(), std::vector<int> { 7 });

    // Unlike the input side, a writer over a null stream does not act as empty: a write throws
    // `NullPointerException`.
    JavaPtr<DataOutputStream> nowhere = jnew<DataOutputStream>(JavaPtr<OutputStream>());
    EXPECT_THROW(nowhere->writeInt(1), java::lang::NullPointerException);
}
