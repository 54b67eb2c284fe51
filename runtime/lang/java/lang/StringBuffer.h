#pragma once
// Growable UTF-16 text. Appending and inserting grow the capacity to exactly the size needed; only
// ensureCapacity doubles. Every index and range is checked: a bad one throws StringIndexOutOfBoundsException.
// The storage behind the capacity may be larger than it (room), so a run of appends copies the text a
// logarithmic number of times; capacity() answers the capacity alone.
//
// The changes that answer the buffer itself answer a reference the buffer keeps to itself and that holds no
// count, so a chain of appends changes no reference count. Copying the answer (into a JavaPtr, or with auto)
// counts as usual; only a reference bound to the answer must not outlive the buffer.
#include "java/lang/String.h"

namespace java::lang {

class StringBuffer : public Object {
public:
    // room + 1 units; the first count are the text.
    unsigned short* units = nullptr;
    int32_t bufferCapacity = 0;
    int32_t count = 0;

    StringBuffer()
    {
        selfRef.smart = JavaPtr<StringBuffer, true>::rootOf(this);
        selfRef.typed = this;
    }
    StringBuffer(const StringBuffer&) = delete;
    StringBuffer& operator=(const StringBuffer&) = delete;
    ~StringBuffer() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(StringBuffer, "java.lang.StringBuffer", Object)

    StringBuffer* TOLVinvokeconstructor();
    StringBuffer* TOLVinvokeconstructor(int capacity);
    StringBuffer* TOLVinvokeconstructor(const JavaPtr<String, true>& s);

    int length() const { return count; }
    int capacity() const { return bufferCapacity; }
    unsigned short charAt(int i);
    void getChars(int srcBegin, int srcEnd, const JavaPtr<JArray<unsigned short>, true>& dst, int dstBegin);
    // The narrow form of the text; valid until the next val() on this buffer or the buffer's end.
    const char* val();

    void setCharAt(int i, unsigned short c);
    void setLength(int n);
    void ensureCapacity(int min);

    const JavaPtr<StringBuffer, true>& append(const JavaPtr<String, true>& s);
    const JavaPtr<StringBuffer, true>& append(const JavaPtr<Object, true>& o);
    const JavaPtr<StringBuffer, true>& append(bool b);
    const JavaPtr<StringBuffer, true>& append(unsigned short c);
    // A negative narrow character is taken modulo 256: 0xE9 appends the unit 0x00E9.
    const JavaPtr<StringBuffer, true>& append(char c);
    const JavaPtr<StringBuffer, true>& append(int v);
    const JavaPtr<StringBuffer, true>& append(long long v);
    const JavaPtr<StringBuffer, true>& append(float v);
    const JavaPtr<StringBuffer, true>& append(double v);
    const JavaPtr<StringBuffer, true>& append(const JavaPtr<JArray<unsigned short>, true>& a);
    const JavaPtr<StringBuffer, true>& append(const JavaPtr<JArray<unsigned short>, true>& a, int off, int n);

    const JavaPtr<StringBuffer, true>& insert(int off, const JavaPtr<String, true>& s);
    const JavaPtr<StringBuffer, true>& insert(int off, const JavaPtr<Object, true>& o);
    const JavaPtr<StringBuffer, true>& insert(int off, bool b);
    const JavaPtr<StringBuffer, true>& insert(int off, unsigned short c);
    const JavaPtr<StringBuffer, true>& insert(int off, int v);
    const JavaPtr<StringBuffer, true>& insert(int off, long long v);
    const JavaPtr<StringBuffer, true>& insert(int off, float v);
    const JavaPtr<StringBuffer, true>& insert(int off, double v);
    const JavaPtr<StringBuffer, true>& insert(int off, const JavaPtr<JArray<unsigned short>, true>& a);

    // The platform's delete(start, end); an end past the text stops at the text's end.
    const JavaPtr<StringBuffer, true>& deleteJ(int start, int end);
    const JavaPtr<StringBuffer, true>& deleteCharAt(int i);
    const JavaPtr<StringBuffer, true>& reverse();

private:
    // Makes room for at least n units (plus the terminator), keeping the text; the capacity is the caller's.
    void ensureRoom(int n);
    // Appends n units after the text, raising the capacity to exactly the new length when it is exceeded.
    void appendUnits(const unsigned short* p, int n);
    // Inserts n units at off (checked), growing the capacity to exactly the new length when off + count + n
    // exceeds it.
    void insertUnits(int off, const unsigned short* p, int n);
    int32_t room = 0;
    JavaPtr<String, true> narrowSource;
    // This buffer, uncounted: what the chaining changes answer. Cleared by the destructor.
    JavaPtr<StringBuffer, true> selfRef;
};

} // namespace java::lang
