#pragma once
// Immutable UTF-16 text. The text never changes once a constructor or an operation has handed the string out;
// the in-place steps (_setToConcat, _rtrim, _ltrim) only ever run on the fresh copy an operation is building.
//
// Two empty forms exist and stay distinct: with storage (units holds the zero unit) and without (units null).
// They answer differently in charAt, val, startsWith, indexOf and toCharArray.
//
// The narrow form is made by the first val() and kept for the string's life, so any number of threads may call
// val() on a shared string and every pointer it answers stays valid while the string lives.
//
// Short text is kept inside the string (inlineUnits), so making one takes a single allocation; units then points
// there. Every step that frees or replaces units goes through freeStorage, which knows that case.
#include "java/lang/Object.h"
#include <atomic>

template <class T> class JArray;

namespace java::lang {

class StringBuffer;
class Throwable;

class String : public Object {
public:
    std::atomic<char*> narrowForm { nullptr };
    unsigned short* units = nullptr;
    int32_t count = 0;
    // Set only for a string decoded from a non-null narrow literal; see operator==.
    bool fromLiteral = false;
    // Room for 16 units and the terminator: any int's text fits, and the string fills its allocator size class
    // (128 bytes with mimalloc) without going into the next one. Not cleared: only the units in use are written.
    static constexpr int INLINE_UNITS = 17;
    unsigned short inlineUnits[INLINE_UNITS];

    String();
    explicit String(unsigned short c);
    // The narrow character is widened with its sign: 0xE9 gives the unit 0xFFE9.
    explicit String(char c);
    String(const unsigned short* p, int n);
    // A string of n units (n >= 0) that its maker writes before handing it out; the terminator is written here.
    // The formatters put their digits straight into the string's own storage this way.
    struct Unwritten {
        explicit Unwritten() = default;
    };
    String(Unwritten, int n)
        : units(storageFor(n))
        , count(n)
    {
        units[n] = 0;
    }
    // Decodes backslash-u escapes; a null s gives "null".
    String(const char* s);
    explicit String(JavaPtr<String, true> s);
    explicit String(int v);
    explicit String(long long v);
    explicit String(float v);
    explicit String(double v);
    explicit String(JavaPtr<StringBuffer, true> b);
    explicit String(JavaPtr<JArray<signed char>, true> b);
    String(JavaPtr<JArray<signed char>, true> b, int off, int len);
    String(JavaPtr<JArray<signed char>, true> b, JavaPtr<String, true> enc);
    String(JavaPtr<JArray<signed char>, true> b, int off, int len, JavaPtr<String, true> enc);
    explicit String(JavaPtr<JArray<unsigned short>, true> a);
    String(JavaPtr<JArray<unsigned short>, true> a, int off, int n);

    String(const String&) = delete;
    String& operator=(const String&) = delete;
    ~String() override;

    bool equals(JavaPtr<Object, true> other) override;
    int hashCode() override;
    // The string hash of n units, h = 31 h + unit in wrapping 32-bit arithmetic: 0 for no units. Four units a
    // step, weighted by their powers of 31, so the sum waits on one multiplication per four units, not per unit.
    static int32_t hashOf(const unsigned short* u, int n)
    {
        constexpr uint32_t p1 = 31, p2 = p1 * 31, p3 = p2 * 31, p4 = p3 * 31;
        uint32_t h = 0;
        int i = 0;
        for (; i + 4 <= n; i += 4)
            h = h * p4 + (u[i] * p3 + u[i + 1] * p2) + (u[i + 2] * p1 + u[i + 3]);
        for (; i < n; ++i)
            h = h * p1 + u[i];
        return static_cast<int32_t>(h);
    }
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(String, "java.lang.String", Object)

    // Conversions.
    const char* val();
    JavaPtr<JArray<signed char>, true> getBytes();
    JavaPtr<JArray<signed char>, true> getBytes(JavaPtr<String, true> enc);
    JavaPtr<JArray<unsigned short>, true> toCharArray();
    void getChars(int srcBegin, int srcEnd, JavaPtr<JArray<unsigned short>, true> dst, int dstBegin);

    // Access.
    int length() const { return count; }
    unsigned short charAt(int i);
    JavaPtr<String, true> intern();

    // Comparison.
    bool equals(const JavaPtr<String, true>& s);
    bool equalsIgnoreCase(const JavaPtr<String, true>& s);
    int compareTo(const JavaPtr<String, true>& s);
    bool regionMatches(bool ignoreCase, int toffset, const JavaPtr<String, true>& other, int ooffset, int len);
    bool startsWith(const JavaPtr<String, true>& p);
    bool startsWith(const JavaPtr<String, true>& p, int off);
    bool endsWith(const JavaPtr<String, true>& s);
    // The platform's reference comparison of two strings as the translated classes carry it out: true only when
    // both strings were built from narrow literals and hold the same text; false otherwise, also for a string
    // compared with itself. Write it `*a == b` (with a not null). Comparing two JavaPtr with == stays identity.
    bool operator==(const JavaPtr<String, true>& other) const;

    // Search. A unit given as an int is taken modulo 256 when negative, modulo 65536 otherwise.
    int indexOf(int ch);
    int indexOf(int ch, int from);
    int lastIndexOf(int ch);
    int lastIndexOf(int ch, int from);
    int indexOf(const JavaPtr<String, true>& s);
    int indexOf(const JavaPtr<String, true>& s, int from);

    // Derived strings.
    JavaPtr<String, true> substring(int begin);
    JavaPtr<String, true> substring(int begin, int end);
    JavaPtr<String, true> replace(unsigned short from, unsigned short to);
    JavaPtr<String, true> toUpperCase();
    JavaPtr<String, true> toLowerCase();
    JavaPtr<String, true> trim();
    JavaPtr<String, true> concat(const JavaPtr<String, true>& s);

    // Value conversions.
    static JavaPtr<String, true> valueOf(JavaPtr<Object, true> o);
    static JavaPtr<String, true> valueOf(bool b);
    static JavaPtr<String, true> valueOf(unsigned short c);
    static JavaPtr<String, true> valueOf(int v);
    static JavaPtr<String, true> valueOf(long long v);
    static JavaPtr<String, true> valueOf(float v);
    static JavaPtr<String, true> valueOf(double v);
    static JavaPtr<String, true> valueOf(JavaPtr<JArray<unsigned short>, true> a);
    static JavaPtr<String, true> valueOf(JavaPtr<JArray<unsigned short>, true> a, int off, int n);

    // Internal steps shared by the string operations and StringBuffer. Storage blocks come from new[].
    static void decodeStringFromByteArray(unsigned short** units, int* count, JavaPtr<JArray<signed char>, true> bytes,
        int off, int len, JavaPtr<String, true> enc);
    static unsigned short* make_new_string_copy(const char* s, int max, int n);
    static unsigned short* make_new_string_copy_from_jchars(const unsigned short* p, int off, int n);
    static unsigned short* append_strings(const unsigned short* a, int na, const unsigned short* b, int nb);
    static bool isUtf8Name(const JavaPtr<String, true>& enc);
    void _setToConcat(const unsigned short* p, int n);
    void _rtrim();
    void _ltrim();
    static bool myisspace(int c) { return c <= 32; }

    // Moves another string's storage into this one, leaving the other without storage.
    void takeStorage(String* from);
    void dropNarrowForm();
    // Room for n units and the terminator: the inline buffer when they fit, a new[] block otherwise. The caller
    // stores the result in units.
    unsigned short* storageFor(int n) { return n < INLINE_UNITS ? inlineUnits : new unsigned short[size_t(n) + 1]; }
    // Frees units when they are a block of their own; the caller clears or replaces them.
    void freeStorage()
    {
        if (units != inlineUnits)
            delete[] units;
    }
    // Sets the text of a string now without storage to a copy of n units (n >= 0), with the terminator.
    void setUnits(const unsigned short* p, int n);
    // Sets the text of a string now without storage as append_strings joins a and b.
    void setJoined(const unsigned short* a, int na, const unsigned short* b, int nb);
};

} // namespace java::lang

// Shorthand for a literal: new String(s).
inline JavaPtr<java::lang::String, true> jstr(const char* s) { return new java::lang::String(s); }

// Concatenation: a new string holding the left text, then the operand's text. A null left operand reads as
// "null", so these are free functions that never call through the left reference.
JavaPtr<java::lang::String, true> operator+(
    const JavaPtr<java::lang::String, true>& a, const JavaPtr<java::lang::Object, true>& o);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, java::lang::Throwable* t);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, long long v);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, int v);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, short v);
// A signed char is a number, never a character.
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, signed char v);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, unsigned short c);
// A narrow char is one unit widened with its sign, as in String(char).
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, char c);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, float v);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, double v);
JavaPtr<java::lang::String, true>& operator+=(
    JavaPtr<java::lang::String, true>& a, const JavaPtr<java::lang::String, true>& s);
