#pragma once
#include "java/lang/Object.h"

namespace java::lang {

// Immutable UTF-16 text with a narrow form for the C library.
class String : public Object {
public:
    char* narrowForm = nullptr;
    unsigned short* units = nullptr;
    int32_t count = 0;
    bool fromLiteral = false;

    String();
    String(const char* s);
    String(const unsigned short* p, int n);
    ~String() override;

    bool equals(JavaPtr<Object, true> other) override;
    int hashCode() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(String, "java.lang.String", Object)

    int length() const { return count; }
    unsigned short charAt(int i);
    const char* val();
};

} // namespace java::lang

inline JavaPtr<java::lang::String, true> jstr(const char* s) { return new java::lang::String(s); }

JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a,
    const JavaPtr<java::lang::Object, true>& o);
JavaPtr<java::lang::String, true> operator+(const JavaPtr<java::lang::String, true>& a, long long v);
