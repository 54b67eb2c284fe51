/*
 * Tests PrintStream in two modes. With no target stream, print and println write narrow text to
 * standard output; with a target, each character reaches that stream as two bytes. Standard output
 * is captured through googletest, so each case compares the exact text produced. The tests also
 * cover the error flag, which calls a print stream passes on to the stream it wraps, and System's
 * out and err, which exist only between System_staticInit and System_staticDestroy.
 */
#include "java/io/PrintStream.h"
#include "ClasslibTestSupport.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/lang/System.h"
#include <functional>
#include <gtest/gtest.h>

using namespace java::io;
using classlibtest::units;
using classlibtest::unsignedBytes;
using java::lang::String;

namespace {

// Runs one print call on a stream with a null target and returns what reached standard output.
std::string printed(const std::function<void(PrintStream&)>& print)
{
    JavaPtr<PrintStream> console = jnew<PrintStream>(JavaPtr<OutputStream>());
    testing::internal::CaptureStdout();
    print(*console);
    return testing::internal::GetCapturedStdout();
}

JavaPtr<JArray<unsigned short>> charArray(std::initializer_list<unsigned short> values)
{
    // Copies the values into a new char array of the same length.
    JavaPtr<JArray<unsigned short>> a = new JArray<unsigned short>(int(values.size()));
    int i = 0;
    for (unsigned short v : values)
        a->data[i++] = v;
    return a;
}

// Records what reaches it, to show what a print stream forwards.
struct RecordingStream : OutputStream {
    TOLV_CLASS(RecordingStream, "test.RecordingStream", OutputStream)
    std::string log;
    void write(int b) override { log += "w" + std::to_string(b) + " "; }
    using OutputStream::write;
    void flush() override { log += "flush "; }
    void close() override { log += "close "; }
};

} // namespace

TEST(PrintStream, PrintsNarrowTextToStandardOutput)
{
    struct Case {
        const char* what;
        std::function<void(PrintStream&)> print;
        std::string expected;
    };
    // Each character is cut to its low byte: 0x263A prints ':', 0x20AC prints 0xAC, and a zero low
    // byte prints nothing. A zero unit in a string ends the output there, newline included.
    // Doubles show 17 digits after the point, and a float shows the digits of its exact binary
    // value.
    const Case cases[] = {
        { "println(String)", [](PrintStream& p) { p.println(jstr("abc")); }, "abc\n" },
        { "println(int)", [](PrintStream& p) { p.println(42); }, "42\n" },
        { "print(long)", [](PrintStream& p) { p.print(-9000000000LL); }, "-9000000000" },
        { "println(double)", [](PrintStream& p) { p.println(1.0 / 3.0); }, "0.33333333333333330\n" },
        { "print(float)", [](PrintStream& p) { p.print(2.2f); }, "2.20000004768371582" },
        { "print(bool)", [](PrintStream& p) { p.print(true), p.print(false); }, "truefalse" },
        { "print(char) low byte", [](PrintStream& p) { p.print(static_cast<unsigned short>(0x263A)); }, ":" },
        { "print(char) zero low byte", [](PrintStream& p) { p.print(static_cast<unsigned short>(0x0100)); }, "" },
        { "print(char[])",
            [](PrintStream& p) {
                p.print(charArray({ 'h', 'i' }));
            },
            "hi" },
        { "unit above 0xFF",
            [](PrintStream& p) {
                p.print(units({ 'A', 0x20AC }));
            },
            "A\xAC" },
        { "zero unit ends the text",
            [](PrintStream& p) {
                p.println(units({ 'a', 0, 'b' }));
            },
            "a" },
        { "null string", [](PrintStream& p) { p.println(JavaPtr<String>()); }, "null\n" },
        { "null object", [](PrintStream& p) { p.print(JavaPtr<java::lang::Object>()); }, "null" },
        { "object", [](PrintStream& p) { p.println(JavaPtr<java::lang::Object>(jstr("obj"))); }, "obj\n" },
        { "plain pointer", [](PrintStream& p) { p.println(jstr("ptr").get()); }, "ptr\n" },
        { "raw narrow text", [](PrintStream& p) { p.println(reinterpret_cast<const signed char*>("raw")); }, "raw" },
        { "bytes are dropped", [](PrintStream& p) { p.write(65), p.write(classlibtest::bytes({ 66 })), p.flush(); },
            "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(c.print), c.expected) << c.what;
}

TEST(PrintStream, TargetReceivesTwoBytesPerCharacter)
{
    JavaPtr<ByteArrayOutputStream> sink = jnew<ByteArrayOutputStream>();
    JavaPtr<PrintStream> p = jnew<PrintStream>(JavaPtr<OutputStream>(sink));
    // 'A' reaches the target as 0x00 then 0x41, high byte first.
    p->print(units({ 'A', 0xE9 }));
    EXPECT_EQ(unsignedBytes(sink->toByteArray()), (std::vector<int> { 0x00, 0x41, 0xFF, 0xE9 }));
    EXPECT_FALSE(p->checkError());
    // setError raises the flag that checkError reports, and nothing here lowers it again.
    p->setError();
    EXPECT_TRUE(p->checkError());

    JavaPtr<RecordingStream> recorder = jnew<RecordingStream>();
    JavaPtr<PrintStream> forwarding = jnew<PrintStream>(JavaPtr<OutputStream>(recorder));
    forwarding->write(7);
    forwarding->flush();
    forwarding->close();
    // close reaches the recorder after a flush of its own, so the log shows flush twice.
    EXPECT_EQ(recorder->log, "w7 flush flush close ");
}

TEST(PrintStream, StandardStreams)
{
    // staticInit creates out and err as two separate streams, and staticDestroy at the end resets
    // both to null.
    java::lang::System_staticInit();
    ASSERT_TRUE(java::lang::System::out);
    ASSERT_TRUE(java::lang::System::err);
    EXPECT_NE(java::lang::System::out.get(), java::lang::System::err.get());
    testing::internal::CaptureStdout();
    java::lang::System::out->println(jstr("out"));
    java::lang::System::err->println(jstr("err"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out\nerr\n") << "both print to standard output";
    java::lang::System_staticDestroy();
    EXPECT_FALSE(java::lang::System::out);
    EXPECT_FALSE(java::lang::System::err);
}
