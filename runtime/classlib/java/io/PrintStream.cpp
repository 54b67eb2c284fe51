/*
 * Turns values into narrow text and sends it either to native standard output, when no target
 * stream is set, or as byte pairs to the target. Number, boolean and object overloads go through
 * String::valueOf and print(String). Most println overloads add a separate line feed through
 * println(), while the String ones let printString append the line feed to the text itself. flush,
 * close and the write overrides forward to the target when there is one, and the error flag
 * changes only through setError.
 */
#include "java/io/PrintStream.h"
#include "PrintNative.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include <string>
#include <utility>

using java::lang::Object;
using java::lang::String;

namespace java::io {

PrintStream::~PrintStream() = default;

PrintStream* PrintStream::TOLVinvokeconstructor(JavaPtr<OutputStream> target)
{
    OutputStream::TOLVinvokeconstructor();
    // A null target selects native output for every later print.
    out = target;
    errorFlag = false;
    return this;
}

void PrintStream::printInternal(const char* text)
{
    if (!text)
        return;
    if (!out) {
        print_native(text);
        return;
    }
    for (const char* p = text; *p; ++p) {
        signed char b = static_cast<signed char>(*p);
        // The high byte is the sign extension of the narrow byte: 'A' (65) goes out as 0 then 65,
        // and a byte with value -23 goes out as -1 then -23.
        out->write(b < 0 ? -1 : 0);
        out->write(static_cast<int>(b));
    }
}

// A null string prints "null". With a line end, text and line feed reach the output in one piece, and
// like any narrow text the line ends at a zero unit, the line feed after it included.
void PrintStream::printString(String* s, bool lineEnd)
{
    const char* narrow = s ? s->val() : "null";
    if (!lineEnd) {
        printInternal(narrow);
        return;
    }
    // A null narrow form is treated as empty text.
    std::string line = narrow ? narrow : "";
    // The line feed is added only when the narrow text is as long as the String. A 5-character
    // string whose third unit is zero narrows to 2 bytes, so it prints without the line feed,
    // while a null String prints "null" followed by a line feed.
    if (!s || line.size() == size_t(s->length()))
        line += '\n';
    printInternal(line.c_str());
}

void PrintStream::print(JavaPtr<String> s) { printString(s.get(), false); }

void PrintStream::print(String* s) { printString(s, false); }

void PrintStream::print(unsigned short c)
{
    // Only the low 8 bits are kept, so 0x263A prints the byte 0x3A. A zero character gives empty
    // text, and nothing is printed.
    char text[2] = { static_cast<char>(c & 0xFF), 0 };
    printInternal(text);
}

void PrintStream::print(JavaPtr<JArray<unsigned short>> a)
{
    if (!a)
        throw ::java::lang::NullPointerException();
    for (int i = 0; i < a->length; ++i)
        print(a->data[i]);
}

void PrintStream::print(bool v) { print(String::valueOf(v)); }

void PrintStream::print(int v) { print(String::valueOf(v)); }

void PrintStream::print(long long v) { print(String::valueOf(v)); }

void PrintStream::print(double v) { print(String::valueOf(v)); }

void PrintStream::print(float v) { print(String::valueOf(v)); }

void PrintStream::print(JavaPtr<Object> o) { print(String::valueOf(o)); }

// The line feed goes through print(char), so it takes the same route as the text before it.
void PrintStream::println() { print(static_cast<unsigned short>(0x0A)); }

void PrintStream::println(JavaPtr<String> s) { printString(s.get(), true); }

void PrintStream::println(String* s) { printString(s, true); }

void PrintStream::println(const signed char* text)
{
    // Null text prints nothing.
    if (text)
        print_native(reinterpret_cast<const char*>(text));
}

void PrintStream::println(bool v)
{
    print(v);
    println();
}

void PrintStream::println(unsigned short c)
{
    print(c);
    println();
}

void PrintStream::println(JavaPtr<JArray<unsigned short>> a)
{
    print(a);
    println();
}

void PrintStream::println(double v)
{
    print(v);
    println();
}

void PrintStream::println(float v)
{
    print(v);
    println();
}

void PrintStream::println(int v)
{
    print(v);
    println();
}

void PrintStream::println(long long v)
{
    print(v);
    println();
}

void PrintStream::println(JavaPtr<Object> o)
{
    print(o);
    println();
}

void PrintStream::write(int b)
{
    // Without a target, the byte is dropped.
    if (out)
        out->write(b);
}

// The base version checks for null and then calls the three-argument override, which passes the
// whole array to the target.
void PrintStream::write(JavaPtr<JArray<signed char>> b) { OutputStream::write(std::move(b)); }

void PrintStream::write(JavaPtr<JArray<signed char>> b, int off, int len)
{
    if (out)
        out->write(b, off, len);
}

void PrintStream::flush()
{
    if (out)
        out->flush();
}

void PrintStream::close()
{
    if (!out)
        return;
    // Flushing first means buffered bytes in the target are written before it closes.
    out->flush();
    out->close();
}

bool PrintStream::checkError() { return errorFlag; }

void PrintStream::setError() { errorFlag = true; }

} // namespace java::io
