// Data streams over plain byte-array streams store and take typed values straight from the array. These tests
// hold that path to the byte-at-a-time one that subclasses get: same bytes, same growth, same position, same
// exceptions; and a subclass still sees every byte through its own slots.
#include "ClasslibTestSupport.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "java/io/EOFException.h"
#include <bit>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace java::io;
using classlibtest::bytes;
using classlibtest::units;
using classlibtest::unitsOf;
using classlibtest::unsignedBytes;
using java::lang::String;

namespace {

// A byte-array sink that counts the single bytes handed to it.
struct CountingSink : ByteArrayOutputStream {
    // Overriding write(int) makes this a subclass, so data streams write to it one byte at a time
    // through that override; the using-declaration keeps the array overloads, which the override
    // would otherwise hide.
    TOLV_CLASS(CountingSink, "test.CountingSink", ByteArrayOutputStream)
    int singles = 0;
    void write(int b) override
    {
        ++singles;
        ByteArrayOutputStream::write(b);
    }
    using ByteArrayOutputStream::write;
};

// A byte-array source that counts the single bytes taken from it.
struct CountingSource : ByteArrayInputStream {
    TOLV_CLASS(CountingSource, "test.CountingSource", ByteArrayInputStream)
    int singles = 0;
    // Overriding read() forces the byte-at-a-time path that the tests compare with the direct one.
    int read() override
    {
        ++singles;
        return ByteArrayInputStream::read();
    }
    using ByteArrayInputStream::read;
};

// A data stream that records every byte passing through its own write(int).
struct RecordingDataOutput : DataOutputStream {
    TOLV_CLASS(RecordingDataOutput, "test.RecordingDataOutput", DataOutputStream)
    std::vector<int> seen;
    // Only the low 8 bits are recorded, which is what a byte stream keeps of the int.
    void write(int b) override
    {
        seen.push_back(b & 0xFF);
        DataOutputStream::write(b);
    }
    using DataOutputStream::write;
};

// A data stream that counts the bytes taken through its own read().
struct CountingDataInput : DataInputStream {
    TOLV_CLASS(CountingDataInput, "test.CountingDataInput", DataInputStream)
    int singles = 0;
    int read() override
    {
        ++singles;
        return DataInputStream::read();
    }
    using DataInputStream::read;
};

// A string of n copies of one unit, used to make writes long enough to cross a growth.
JavaPtr<String> repeated(unsigned short unit, int n)
{
    std::vector<unsigned short> v(size_t(n), unit);
    return new String(v.data(), n);
}

struct Writer {
    const char* what;
    std::function<void(DataOutputStream&)> write;
};

// One case per typed write; the long cases cross a growth, since 130 chars make 260 bytes and 150
// two-byte units make 300 bytes plus the prefix.
const Writer writers[] = {
    { "writeBoolean", [](DataOutputStream& o) { o.writeBoolean(true); } },
    { "writeShort", [](DataOutputStream& o) { o.writeShort(-2); } },
    { "writeChar", [](DataOutputStream& o) { o.writeChar(0x20AC); } },
    { "writeInt", [](DataOutputStream& o) { o.writeInt(0x01020304); } },
    { "writeLong", [](DataOutputStream& o) { o.writeLong(0x0102030405060708LL); } },
    { "writeFloat", [](DataOutputStream& o) { o.writeFloat(-1.5f); } },
    { "writeDouble", [](DataOutputStream& o) { o.writeDouble(0.1); } },
    { "writeChars",
        [](DataOutputStream& o) {
            o.writeChars(units({ 0x41, 0x20AC, 0 }));
        } },
    { "writeChars long", [](DataOutputStream& o) { o.writeChars(repeated(0x41, 130)); } },
    { "writeUTF empty", [](DataOutputStream& o) { o.writeUTF(units({})); } },
    { "writeUTF mixed",
        [](DataOutputStream& o) {
            o.writeUTF(units({ 0x41, 0, 0xE9, 0x20AC, 0xD800 }));
        } },
    { "writeUTF long", [](DataOutputStream& o) { o.writeUTF(repeated(0x7FF, 150)); } },
};

} // namespace

// Every typed write leaves a plain byte-array stream exactly as byte-at-a-time writes leave one: the same bytes,
// count and capacity, whatever the fill level when it starts (below, at and across a growth).
TEST(DataOutputStream, DirectWritesMatchByteWiseWrites)
{
    for (const Writer& w : writers) {
        // Capacities 0, 1 and 32 with fills from 0 to 140 make each write start below, exactly at
        // and past the point where storage grows, including after a growth of 100.
        for (int size : { 0, 1, 32 }) {
            for (int fill = 0; fill <= 140; ++fill) {
                JavaPtr<ByteArrayOutputStream> direct = jnew<ByteArrayOutputStream>(size);
                JavaPtr<CountingSink> byteWise = jnew<CountingSink>(size);
                for (int i = 0; i < fill; ++i) {
                    direct->write(i);
                    byteWise->write(i);
                }
                // direct is a plain ByteArrayOutputStream, so the data stream may write into its
                // array; byteWise is a subclass, so every byte goes through write(int).
                w.write(*jnew<DataOutputStream>(JavaPtr<OutputStream>(direct)));
                w.write(*jnew<DataOutputStream>(JavaPtr<OutputStream>(byteWise)));
                SCOPED_TRACE(std::string(w.what) + " size " + std::to_string(size) + " fill " + std::to_string(fill));
                ASSERT_EQ(direct->count, byteWise->count);
                ASSERT_EQ(direct->capacity, byteWise->capacity);
                // buf's length must stay equal to the capacity field after either path.
                ASSERT_EQ(direct->buf->length, direct->capacity);
                ASSERT_EQ(unsignedBytes(direct->toByteArray()), unsignedBytes(byteWise->toByteArray()));
            }
        }
    }
}

TEST(DataOutputStream, SubclassesSeeEveryByte)
{
    JavaPtr<CountingSink> sink = jnew<CountingSink>();
    JavaPtr<DataOutputStream> out = jnew<DataOutputStream>(JavaPtr<OutputStream>(sink));
    out->writeInt(1);
    out->writeLong(2);
    out->writeChars(units({ 0x41, 0x42 }));
    out->writeUTF(units({ 0x41, 0x42, 0x43 }));
    // 4 + 8 + 2 * 2 bytes go singly, plus the 2-byte UTF prefix, giving 18; the 3 text bytes
    // arrive in one array write, for 21 bytes in all.
    EXPECT_EQ(sink->singles, 4 + 8 + 4 + 2) << "the string's count goes byte by byte, its text as one array";
    EXPECT_EQ(sink->size(), 4 + 8 + 4 + 5);

    JavaPtr<ByteArrayOutputStream> plain = jnew<ByteArrayOutputStream>();
    JavaPtr<RecordingDataOutput> recorder = jnew<RecordingDataOutput>(JavaPtr<OutputStream>(plain));
    recorder->writeShort(0x1234);
    recorder->writeInt(0x56789ABC);
    recorder->writeUTF(units({ 0xE9 }));
    // The recorder sees the prefix 0, 2 but not the two text bytes, which reach the plain sink
    // without passing through the data stream's write(int).
    EXPECT_EQ(recorder->seen, (std::vector<int> { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 2 }));
    EXPECT_EQ(unsignedBytes(plain->toByteArray()),
        (std::vector<int> { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 2, 0xC3, 0xA9 }));
}

namespace {

struct Reader {
    const char* what;
    std::function<std::string(DataInputStream&)> read;
};

// Turns EOFException into the text EOF, so an end of data on both paths compares equal like any
// value.
template <class F> std::string outcome(F f)
{
    try {
        return f();
    } catch (EOFException&) {
        return "EOF";
    }
}

const Reader readers[] = {
    { "readBoolean", [](DataInputStream& in) { return std::to_string(in.readBoolean()); } },
    { "readByte", [](DataInputStream& in) { return std::to_string(in.readByte()); } },
    { "readUnsignedByte", [](DataInputStream& in) { return std::to_string(in.readUnsignedByte()); } },
    { "readShort", [](DataInputStream& in) { return std::to_string(in.readShort()); } },
    { "readUnsignedShort", [](DataInputStream& in) { return std::to_string(in.readUnsignedShort()); } },
    { "readChar", [](DataInputStream& in) { return std::to_string(in.readChar()); } },
    { "readInt", [](DataInputStream& in) { return std::to_string(in.readInt()); } },
    { "readLong", [](DataInputStream& in) { return std::to_string(in.readLong()); } },
    { "readFloat", [](DataInputStream& in) { return std::to_string(std::bit_cast<uint32_t>(in.readFloat())); } },
    { "readDouble", [](DataInputStream& in) { return std::to_string(std::bit_cast<uint64_t>(in.readDouble())); } },
    { "readUTF",
        [](DataInputStream& in) {
            std::string s;
            for (unsigned short u : unitsOf(in.readUTF()))
                s += std::to_string(u) + ",";
            return s;
        } },
};

JavaPtr<DataInputStream> over(const JavaPtr<InputStream>& source) { return jnew<DataInputStream>(source); }

} // namespace

// Every typed read from a plain byte-array stream answers what byte-at-a-time reads answer, and leaves the
// stream at the same place, for every cut of the data: whole values, values cut short, strings cut short.
TEST(DataInputStream, DirectReadsMatchByteWiseReads)
{
    // Every start and end cut of these 12 bytes is tried, 91 windows per reader, so values and
    // strings are read whole and cut short.
    const std::vector<int> data = { 0x00, 0x06, 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0x80, 0xFF, 0x7F, 0x01 };
    for (const Reader& r : readers) {
        for (size_t start = 0; start <= data.size(); ++start) {
            for (size_t end = start; end <= data.size(); ++end) {
                JavaPtr<JArray<signed char>> array = new JArray<signed char>(int(data.size()));
                for (size_t i = 0; i < data.size(); ++i)
                    array->data[i] = static_cast<signed char>(data[i]);
                JavaPtr<ByteArrayInputStream> direct = jnew<ByteArrayInputStream>(array);
                JavaPtr<CountingSource> byteWise = jnew<CountingSource>(array);
                for (ByteArrayInputStream* s : { direct.get(), static_cast<ByteArrayInputStream*>(byteWise.get()) }) {
                    // pos and count are set directly to cut the shared array to the window; both
                    // streams get the same cut.
                    s->pos = int(start);
                    s->count = int(end);
                }
                std::string got = outcome([&] { return r.read(*over(JavaPtr<InputStream>(direct))); });
                std::string expected = outcome([&] { return r.read(*over(JavaPtr<InputStream>(byteWise))); });
                SCOPED_TRACE(std::string(r.what) + " bytes " + std::to_string(start) + ".." + std::to_string(end));
                ASSERT_EQ(got, expected);
                // The position must match too, including after an end of data.
                ASSERT_EQ(direct->pos, byteWise->pos);
            }
        }
    }
}

TEST(DataInputStream, SubclassesSeeEveryByte)
{
    JavaPtr<JArray<signed char>> data = bytes({ 1, 2, 3, 4, 5, 6, 7, 8, 0, 2, 0x41, 0x42 });
    JavaPtr<CountingSource> source = jnew<CountingSource>(data);
    JavaPtr<DataInputStream> in = over(JavaPtr<InputStream>(source));
    EXPECT_EQ(in->readInt(), 0x01020304);
    EXPECT_EQ(in->readShort(), 0x0506);
    // readInt and readShort take 4 + 2 bytes, each through the subclass's read().
    EXPECT_EQ(source->singles, 6);

    JavaPtr<CountingDataInput> counting
        = jnew<CountingDataInput>(JavaPtr<InputStream>(jnew<ByteArrayInputStream>(data)));
    EXPECT_EQ(counting->readLong(), 0x0102030405060708LL);
    EXPECT_EQ(counting->singles, 8);
    EXPECT_EQ(classlibtest::text(counting->readUTF()), "AB");
    // readLong took 8 single bytes and the UTF prefix 2 more, while the text AB came in one bulk
    // read.
    EXPECT_EQ(counting->singles, 10) << "the count byte by byte, the text as one array";
}

// The source's array and count are taken afresh on every read: they may grow under the reader, or go away.
TEST(DataInputStream, FollowsTheSourceAsItChanges)
{
    JavaPtr<ByteArrayInputStream> source = jnew<ByteArrayInputStream>(bytes({ 0, 0, 0, 7 }));
    JavaPtr<DataInputStream> in = over(JavaPtr<InputStream>(source));
    // With count lowered to 2 only two bytes remain; readInt takes them, so pos is 2, then throws.
    source->count = 2;
    EXPECT_THROW(in->readInt(), EOFException);
    EXPECT_EQ(source->pos, 2) << "the bytes there were are consumed";

    // A new array is swapped in; reading from pos 2, readShort takes 0, 0 and readUTF takes the
    // prefix 0, 3 then ABC, which shows buf and count are read afresh.
    source->buf = bytes({ 0, 0, 0, 0, 0, 3, 0x41, 0x42, 0x43 });
    source->count = 9;
    source->pos = 2;
    EXPECT_EQ(in->readShort(), 0);
    EXPECT_EQ(classlibtest::text(in->readUTF()), "ABC");

    source->pos = 0;
    // After close both typed reads throw EOF, while readUnsignedByte answers -1 without throwing.
    source->close();
    EXPECT_THROW(in->readInt(), EOFException);
    EXPECT_THROW(in->readUTF(), EOFException);
    EXPECT_EQ(in->readUnsignedByte(), -1);
}

// Plain ASCII is encoded and decoded in runs: a run of any length must hand over to the general coding at the
// exact unit where it ends.
TEST(DataStreams, AsciiRunsOfEveryLength)
{
    struct Tail {
        unsigned short unit;
        std::vector<int> bytes;
    };
    // Each tail unit is listed with the bytes it must encode to; unit 0 becomes a single 0 byte.
    const Tail tails[] = { { 0x80, { 0xC2, 0x80 } }, { 0x7FF, { 0xDF, 0xBF } }, { 0x800, { 0xE0, 0xA0, 0x80 } },
        { 0xFFFF, { 0xEF, 0xBF, 0xBF } }, { 0, { 0 } } };
    for (int run = 0; run <= 20; ++run) {
        for (const Tail& t : tails) {
            std::vector<unsigned short> text(size_t(run), 'a');
            text.push_back(t.unit);
            const std::string after = "then more";
            text.insert(text.end(), after.begin(), after.end());
            // The two-byte length prefix has high byte 0, and the low byte counts all encoded
            // bytes: run 3 with tail 0x800 gives 3 + 3 + 9 = 15.
            std::vector<int> expected = { 0, run + int(t.bytes.size() + after.size()) };
            expected.insert(expected.end(), size_t(run), 'a');
            expected.insert(expected.end(), t.bytes.begin(), t.bytes.end());
            expected.insert(expected.end(), after.begin(), after.end());

            JavaPtr<ByteArrayOutputStream> sink = jnew<ByteArrayOutputStream>();
            jnew<DataOutputStream>(JavaPtr<OutputStream>(sink))->writeUTF(new String(text.data(), int(text.size())));
            SCOPED_TRACE("run " + std::to_string(run) + " then " + std::to_string(t.unit));
            ASSERT_EQ(unsignedBytes(sink->toByteArray()), expected);
            EXPECT_EQ(
                unitsOf(over(JavaPtr<InputStream>(jnew<ByteArrayInputStream>(sink->toByteArray())))->readUTF()), text);
        }
        // A byte that cannot lead a character ends the text right after the run.
        JavaPtr<JArray<signed char>> bad = new JArray<signed char>(run + 12);
        // Byte 0 of a new array is already 0, so the prefix claims run + 10 bytes.
        bad->data[1] = static_cast<signed char>(run + 10);
        for (int i = 0; i < run + 10; ++i)
            bad->data[2 + i] = 'a';
        // The 0x80 overwrites the a right after the run, so decoding must stop there with exactly
        // run units.
        bad->data[2 + run] = static_cast<signed char>(0x80);
        EXPECT_EQ(unitsOf(over(JavaPtr<InputStream>(jnew<ByteArrayInputStream>(bad)))->readUTF()),
            std::vector<unsigned short>(size_t(run), 'a'));
    }
}
