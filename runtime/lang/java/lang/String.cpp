#include "java/lang/String.h"
#include "java/lang/IndexOutOfBoundsException.h"
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace java::lang {

String::String()
{
    units = static_cast<unsigned short*>(calloc(1, sizeof(unsigned short)));
}

String::String(const char* s)
{
    if (!s)
        s = "null";
    else
        fromLiteral = true;
    size_t len = strlen(s);
    units = static_cast<unsigned short*>(calloc(len + 1, sizeof(unsigned short)));
    for (size_t i = 0; i < len; ++i)
        units[count++] = static_cast<unsigned char>(s[i]);
}

String::String(const unsigned short* p, int n)
{
    if (n < 0)
        n = 0;
    units = static_cast<unsigned short*>(calloc(size_t(n) + 1, sizeof(unsigned short)));
    if (p && n)
        memcpy(units, p, size_t(n) * sizeof(unsigned short));
    count = n;
}

String::~String()
{
    free(narrowForm);
    free(units);
    units = nullptr;
    count = 0;
}

bool String::equals(JavaPtr<Object, true> other)
{
    JavaPtr<String, true> s = java_cast<String>(other);
    if (!s)
        return false;
    return s->count == count && (count == 0 || memcmp(s->units, units, size_t(count) * 2) == 0);
}

int String::hashCode()
{
    uint32_t h = 0;
    for (int i = 0; i < count; ++i)
        h = 31u * h + units[i];
    return static_cast<int32_t>(h);
}

JavaPtr<String, true> String::toString() { return this; }

unsigned short String::charAt(int i)
{
    if (!units)
        return 0;
    if (i < 0 || i >= count)
        throw IndexOutOfBoundsException();
    return units[i];
}

const char* String::val()
{
    if (!units)
        return nullptr;
    static std::mutex narrowLock;
    std::lock_guard<std::mutex> lock(narrowLock);
    if (!narrowForm) {
        narrowForm = static_cast<char*>(malloc(size_t(count) + 1));
        for (int i = 0; i < count; ++i)
            narrowForm[i] = static_cast<char>(units[i] & 0xFF);
        narrowForm[count] = 0;
    }
    return narrowForm;
}

} // namespace java::lang

using java::lang::String;

static JavaPtr<String, true> concatUnits(const JavaPtr<String, true>& a, const unsigned short* p, int n)
{
    JavaPtr<String, true> left = a ? a : jstr(nullptr);
    String* s = new String(left->units, left->count);
    unsigned short* u = static_cast<unsigned short*>(calloc(size_t(s->count) + n + 1, 2));
    memcpy(u, s->units, size_t(s->count) * 2);
    memcpy(u + s->count, p, size_t(n) * 2);
    free(s->units);
    s->units = u;
    s->count += n;
    return s;
}

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, const JavaPtr<java::lang::Object, true>& o)
{
    JavaPtr<String, true> t = o ? o->toString() : jstr(nullptr);
    return concatUnits(a, t->units, t->count);
}

JavaPtr<String, true> operator+(const JavaPtr<String, true>& a, long long v)
{
    char buf[24];
    int n = 0;
    unsigned long long m = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        buf[n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m);
    if (v < 0)
        buf[n++] = '-';
    unsigned short u[24];
    for (int i = 0; i < n; ++i)
        u[i] = static_cast<unsigned char>(buf[n - 1 - i]);
    return concatUnits(a, u, n);
}
