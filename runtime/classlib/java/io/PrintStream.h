#pragma once
#include "java/io/OutputStream.h"

namespace java::lang {
class String;
}

namespace java::io {

// Prints values as text. Without a target stream (the standard streams) the narrow text goes to standard
// output; with one, each character reaches the target as two bytes, its 16-bit big-endian form widened with
// its sign. Exceptions from the target pass to the caller; nothing sets the error flag on its own.
class PrintStream : public OutputStream {
public:
    JavaPtr<OutputStream> out;
    bool errorFlag = false;

    ~PrintStream() override;
    TOLV_CLASS(PrintStream, "java.io.PrintStream", OutputStream)

    PrintStream* TOLVinvokeconstructor(JavaPtr<OutputStream> out);

    void close() override;
    void flush() override;
    void write(JavaPtr<JArray<signed char>> b) override;
    void write(JavaPtr<JArray<signed char>> b, int off, int len) override;
    void write(int b) override;

    virtual bool checkError();
    virtual void print(bool v);
    virtual void print(unsigned short c);
    virtual void print(JavaPtr<JArray<unsigned short>> a);
    virtual void print(double v);
    virtual void print(float v);
    virtual void print(int v);
    virtual void print(long long v);
    virtual void print(JavaPtr<::java::lang::Object> o);
    virtual void print(JavaPtr<::java::lang::String> s);
    virtual void println();
    virtual void println(bool v);
    virtual void println(unsigned short c);
    virtual void println(JavaPtr<JArray<unsigned short>> a);
    virtual void println(double v);
    virtual void println(float v);
    virtual void println(int v);
    virtual void println(long long v);
    virtual void println(JavaPtr<::java::lang::Object> o);
    virtual void println(JavaPtr<::java::lang::String> s);
    virtual void setError();
    virtual void printInternal(const char* text);
    virtual void print(::java::lang::String* s);
    // Writes the text to standard output unchanged, without a line end and whatever the target.
    virtual void println(const signed char* text);
    virtual void println(::java::lang::String* s);

    // A narrow literal would otherwise convert silently to bool; print a String instead.
    void print(const char*) = delete;
    void println(const char*) = delete;

private:
    void printString(::java::lang::String* s, bool lineEnd);
};

} // namespace java::io
