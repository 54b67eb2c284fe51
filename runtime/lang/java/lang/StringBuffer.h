#pragma once
// Growable UTF-16 text. Appending and inserting grow the capacity to exactly the size needed; only
// ensureCapacity doubles. Every index and range is checked: a bad one throws StringIndexOutOfBoundsException.
// The storage behind the capacity may be larger than it (room), so a run of appends copies the text a
// logarithmic number of times; capacity() answers the capacity alone.
#include "java/lang/String.h"

namespace java::lang {

class StringBuffer : public Object {
public:
    // room + 1 units; the first count are the text.
    unsigned short* units = nullptr;
    int32_t bufferCapacity = 0;
    int32_t count = 0;

    StringBuffer() = default;
    StringBuffer(const StringBuffer&) = delete;
    StringBuffer& operator=(const StringBuffer&) = delete;
    ~StringBuffer() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(StringBuffer, "java.lang.StringBuffer", Object)

    StringBuffer* TOLVinvokeconstructor();
    StringBuffer* TOLVinvokeconstructor(int capacity);
    StringBuffer* TOLVinvokeconstructor(JavaPtr<String, true> s);

    int length() const { return count; }
    int capacity() const { return bufferCapacity; }
    unsigned short charAt(int i);
    void getChars(int srcBegin, int srcEnd, JavaPtr<JArray<unsigned short>, true> dst, int dstBegin);
    // The narrow form of the text; valid until the next val() on this buffer or the buffer's end.
    const char* val();

    void setCharAt(int i, unsigned short c);
    void setLength(int n);
    void ensureCapacity(int min);

    JavaPtr<StringBuffer, true> append(JavaPtr<String, true> s);
    JavaPtr<StringBuffer, true> append(JavaPtr<Object, true> o);
    JavaPtr<StringBuffer, true> append(bool b);
    JavaPtr<StringBuffer, true> append(unsigned short c);
    // A negative narrow character is taken modulo 256: 0xE9 appends the unit 0x00E9.
    JavaPtr<StringBuffer, true> append(char c);
    JavaPtr<StringBuffer, true> append(int v);
    JavaPtr<StringBuffer, true> append(long long v);
    JavaPtr<StringBuffer, true> append(float v);
    JavaPtr<StringBuffer, true> append(double v);
    JavaPtr<StringBuffer, true> append(JavaPtr<JArray<unsigned short>, true> a);
    JavaPtr<StringBuffer, true> append(JavaPtr<JArray<unsigned short>, true> a, int off, int n);

    JavaPtr<StringBuffer, true> insert(int off, JavaPtr<String, true> s);
    JavaPtr<StringBuffer, true> insert(int off, JavaPtr<Object, true> o);
    JavaPtr<StringBuffer, true> insert(int off, bool b);
    JavaPtr<StringBuffer, true> insert(int off, unsigned short c);
    JavaPtr<StringBuffer, true> insert(int off, int v);
    JavaPtr<StringBuffer, true> insert(int off, long long v);
    JavaPtr<StringBuffer, true> insert(int off, float v);
    JavaPtr<StringBuffer, true> insert(int off, double v);
    JavaPtr<StringBuffer, true> insert(int off, JavaPtr<JArray<unsigned short>, true> a);

    // The platform's delete(start, end); an end past the text stops at the text's end.
    JavaPtr<StringBuffer, true> deleteJ(int start, int end);
    JavaPtr<StringBuffer, true> deleteCharAt(int i);
    JavaPtr<StringBuffer, true> reverse();

private:
    // Makes room for at least n units (plus the terminator), keeping the text; the capacity is the caller's.
    void ensureRoom(int n);
    // Appends n units after the text, raising the capacity to exactly the new length when it is exceeded.
    void appendUnits(const unsigned short* p, int n);
    int32_t room = 0;
    JavaPtr<String, true> narrowSource;
};

} // namespace java::lang
