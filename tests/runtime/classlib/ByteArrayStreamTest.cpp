/*
 * Exercises the byte-array streams and the default bulk methods of InputStream by what callers can
 * observe: unsigned reads and -1 at the end, region clamping, mark and reset, output growth, and
 * which bad ranges throw. Each test builds fresh streams from the helper lists, so no state passes
 * between tests. ScriptedStream supplies only read(), so the base class's bulk read and skip are
 * driven by a script in which -2 makes read() throw.
 */
#include "ClasslibTestSupport.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/IOException.h"
#include "java/lang/NullPointerException.h"
#include <gtest/gtest.h>

using namespace java::io;
using classlibtest::bytes;
using classlibtest::unsignedBytes;
using java::lang::IndexOutOfBoundsException;
using java::lang::NullPointerException;

// Bytes widen as unsigned: 0x80 reads as 128 and 0xFF as 255, never negative, so -1 can only mean
// the end; reading past the end keeps answering -1.
TEST(ByteArrayInputStream, ReadsUnsignedBytesThenEndOfData)
{
    JavaPtr<ByteArrayInputStream> in = jnew<ByteArrayInputStream>(bytes({ 0x01, 0x80, 0xFF }));
    EXPECT_EQ(in->available(), 3);
    EXPECT_EQ(in->read(), 1);
    EXPECT_EQ(in->read(), 128);
    EXPECT_EQ(in->available(), 1);
    EXPECT_EQ(in->read(), 255);
    EXPECT_EQ(in->available(), 0);
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->read(), -1);
}

TEST(ByteArrayInputStream, BulkReadsAndSkips)
{
    JavaPtr<ByteArrayInputStream> in = jnew<ByteArrayInputStream>(bytes({ 1, 2, 3, 4, 5 }));
    JavaPtr<JArray<signed char>> b = new JArray<signed char>(10);
    EXPECT_EQ(in->read(b, 0, 0), -1) << "a request for no bytes answers -1";
    EXPECT_EQ(in->available(), 5);
    // A negative skip moves nothing, so the 5 bytes stay available.
    EXPECT_EQ(in->skip(-5), 0);
    EXPECT_EQ(in->skip(0), 0);
    EXPECT_EQ(in->skip(2), 2);
    // After the skip of 2 only 3, 4 and 5 remain, so a request for 6 bytes at offset 4 fills
    // b[4..6] with 3 bytes and leaves the rest of b at zero.
    EXPECT_EQ(in->read(b, 4, 10 - 4), 3);
    EXPECT_EQ(unsignedBytes(b), (std::vector<int> { 0, 0, 0, 0, 3, 4, 5, 0, 0, 0 }));
    EXPECT_EQ(in->read(b, 0, 10), -1);
    // At the end even a skip of 2^62 answers 0.
    EXPECT_EQ(in->skip(1LL << 62), 0);
}

TEST(ByteArrayInputStream, MarkResetAndClose)
{
    JavaPtr<ByteArrayInputStream> in = jnew<ByteArrayInputStream>(bytes({ 10, 11, 12, 13 }));
    EXPECT_TRUE(in->markSupported());
    in->read();
    // No mark has been set, so reset goes to position 0 and the next read gives 10 again.
    in->reset();
    EXPECT_EQ(in->read(), 10) << "reset without mark returns to the start";
    in->read();
    // The mark lands at position 2, after 10 and 11; a read limit of 0 still lets reset return
    // there after two more reads, so 12 comes next.
    in->mark(0);
    in->read();
    in->read();
    in->reset();
    EXPECT_EQ(in->read(), 12);
    in->close();
    EXPECT_EQ(in->read(), -1) << "a closed stream has no data left";
    EXPECT_EQ(in->read(bytes({ 0, 0 }), 0, 2), -1);
}

TEST(ByteArrayInputStream, RejectsCallerRangesAndClampsItsRegion)
{
    JavaPtr<ByteArrayInputStream> in = jnew<ByteArrayInputStream>(bytes({ 1, 2, 3 }));
    JavaPtr<JArray<signed char>> b = new JArray<signed char>(2);
    // Offset 1 plus length 2 reaches past the 2-byte array, so the call throws before any byte is
    // taken.
    EXPECT_THROW(in->read(b, 1, 2), IndexOutOfBoundsException);
    EXPECT_THROW(in->read(b, -1, 1), IndexOutOfBoundsException);
    EXPECT_THROW(in->read(JavaPtr<JArray<signed char>>(), 0, 1), NullPointerException);
    EXPECT_EQ(in->available(), 3) << "a rejected request reads nothing";

    struct Region {
        int off, len, available, first;
    };
    // Each case is offset, length, expected available, expected first read: (1,2) covers bytes 2
    // and 3; (2,100) is clamped to the single byte 3; an offset of 5 past the end and an offset of
    // -4 both give an empty stream.
    for (Region r :
        { Region { 1, 2, 2, 2 }, Region { 2, 100, 1, 3 }, Region { 5, 1, 0, -1 }, Region { -4, 2, 0, -1 } }) {
        JavaPtr<ByteArrayInputStream> part = jnew<ByteArrayInputStream>(bytes({ 1, 2, 3 }), r.off, r.len);
        EXPECT_EQ(part->available(), r.available) << r.off << "," << r.len;
        EXPECT_EQ(part->read(), r.first) << r.off << "," << r.len;
    }
}

TEST(ByteArrayOutputStream, GrowsOnlyWhenFullTo100BytesBeyond)
{
    JavaPtr<ByteArrayOutputStream> out = jnew<ByteArrayOutputStream>();
    EXPECT_EQ(out->size(), 0);
    for (int i = 0; i < 31; ++i)
        out->write(i);
    // The growth rule traced: 31 bytes still fit in the default 32, the write that brings the
    // count to 32 grows storage to 32 + 100 = 132, a bulk 40 bytes gives 140, and one byte into
    // capacity 0 gives 101.
    EXPECT_EQ(out->capacity, 32);
    out->write(31);
    EXPECT_EQ(out->capacity, 132);
    EXPECT_EQ(out->buf->length, 132);
    JavaPtr<JArray<signed char>> copy = out->toByteArray();
    ASSERT_EQ(copy->length, 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(copy->data[i], i) << "bytes survive the growth";

    JavaPtr<ByteArrayOutputStream> bulk = jnew<ByteArrayOutputStream>();
    bulk->write(new JArray<signed char>(40), 0, 40);
    EXPECT_EQ(bulk->capacity, 140);

    JavaPtr<ByteArrayOutputStream> empty = jnew<ByteArrayOutputStream>(0);
    empty->write(7);
    EXPECT_EQ(empty->capacity, 101);
}

TEST(ByteArrayOutputStream, ResetCopiesAndText)
{
    JavaPtr<ByteArrayOutputStream> out = jnew<ByteArrayOutputStream>();
    out->write(bytes({ 0x41, 0xE9 }));
    JavaPtr<JArray<signed char>> first = out->toByteArray();
    // toString maps each byte to one unit, so 0xE9 becomes the unit 0xE9 and is not decoded as
    // part of a multibyte sequence.
    EXPECT_EQ(classlibtest::unitsOf(out->toString()), (std::vector<unsigned short> { 0x41, 0xE9 }));
    out->reset();
    EXPECT_EQ(out->toByteArray()->length, 0);
    // reset only sets the count to zero; the capacity is still the default 32.
    EXPECT_EQ(out->capacity, 32);
    out->write(0x42);
    EXPECT_EQ(unsignedBytes(first), (std::vector<int> { 0x41, 0xE9 })) << "an array handed out never changes";
    out->close();
    out->write(0x43);
    EXPECT_EQ(unsignedBytes(out->toByteArray()), (std::vector<int> { 0x42, 0x43 })) << "close changes nothing";
}

TEST(ByteArrayOutputStream, BadRangesNeverLowerTheCount)
{
    JavaPtr<ByteArrayOutputStream> out = jnew<ByteArrayOutputStream>();
    out->write(bytes({ 1, 2, 3 }));
    // A negative length and an offset 1 plus length 2 past a 2-byte array both throw, and the
    // count of 3 stays.
    EXPECT_THROW(out->write(bytes({ 1, 2 }), 0, -5), IndexOutOfBoundsException);
    EXPECT_THROW(out->write(bytes({ 1, 2 }), 1, 2), IndexOutOfBoundsException);
    EXPECT_THROW(out->write(JavaPtr<JArray<signed char>>(), 0, 1), NullPointerException);
    EXPECT_EQ(out->size(), 3);

    // Appending the stream's own storage across a growth copies the bytes from where they now live.
    JavaPtr<ByteArrayOutputStream> self = jnew<ByteArrayOutputStream>(4);
    self->write(bytes({ 5, 6, 7 }));
    // Count 3 in capacity 4: appending 3 more needs 6, so the storage is replaced during this very
    // write while its old array is the source.
    self->write(self->buf, 0, 3);
    EXPECT_EQ(unsignedBytes(self->toByteArray()), (std::vector<int> { 5, 6, 7, 5, 6, 7 }));
}

namespace {

// An input stream that only has read(): it answers a script of values, where -2 stands for an IOException.
struct ScriptedStream : InputStream {
    TOLV_CLASS(ScriptedStream, "test.ScriptedStream", InputStream)
    std::vector<int> script;
    // next indexes script; once past the end read() answers -1, which ends the stream.
    size_t next = 0;
    int read() override
    {
        int v = next < script.size() ? script[next++] : -1;
        if (v == -2)
            throw IOException();
        return v;
    }
    using InputStream::read;
};

} // namespace

TEST(InputStream, DefaultBulkReadAndSkip)
{
    struct Case {
        std::vector<int> script;
        int result;
    };
    JavaPtr<JArray<signed char>> b = new JArray<signed char>(4);
    // Script 0x41, 0xFF, 0x42, -1 reads 3 bytes and stops at -1; a throw after the first byte is
    // absorbed and the 1 byte already read is returned; a stream at its end answers -1.
    for (const Case& c : { Case { { 0x41, 0xFF, 0x42, -1 }, 3 }, Case { { 0x41, -2 }, 1 }, Case { { -1 }, -1 } }) {
        JavaPtr<ScriptedStream> s = jnew<ScriptedStream>();
        s->script = c.script;
        EXPECT_EQ(s->read(b, 0, 4), c.result);
    }
    // b[1] still holds the first case's 0xFF, because the later cases write at most b[0].
    EXPECT_EQ(unsignedBytes(b).at(1), 0xFF) << "the byte 255 is data";

    JavaPtr<ScriptedStream> failing = jnew<ScriptedStream>();
    failing->script = { -2 };
    EXPECT_THROW(failing->read(b, 0, 4), IOException) << "a failure before the first byte reaches the caller";
    // Offset 2 plus length 3 passes the 4-byte array.
    EXPECT_THROW(failing->read(b, 2, 3), IndexOutOfBoundsException);
    // A zero-length default bulk read answers 0, where the byte-array stream answered -1 above.
    EXPECT_EQ(failing->read(b, 0, 0), 0);
    // The default InputStream has no mark, so reset throws.
    EXPECT_THROW(failing->reset(), IOException);

    JavaPtr<ScriptedStream> skipper = jnew<ScriptedStream>();
    skipper->script = { 1, 2, 3 };
    EXPECT_EQ(skipper->skip(0), 0);
    // The default skip counts the bytes read until -1, here 3 of the 10 asked for.
    EXPECT_EQ(skipper->skip(10), 3);
}
