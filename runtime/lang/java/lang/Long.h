#pragma once
// The boxed 64-bit integer, home of the runtime's one integer formatter and one integer parser.
#include "java/lang/String.h"

namespace java::lang {

class Long : public Object {
public:
    long long value = 0;

    static constexpr long long MIN_VALUE = -9223372036854775807LL - 1;
    static constexpr long long MAX_VALUE = 9223372036854775807LL;

    ~Long() override;
    bool equals(JavaPtr<Object, true> other) override;
    // The low 32 bits only.
    int hashCode() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Long, "java.lang.Long", Object)

    Long* TOLVinvokeconstructor(long long v);
    long long longValue() const { return value; }
    float floatValue() const { return static_cast<float>(value); }
    double doubleValue() const { return static_cast<double>(value); }

    static JavaPtr<String, true> toString(long long v);
    // Lower-case digits; a radix outside 2 to 36 means 10.
    static JavaPtr<String, true> toString(long long v, int radix);
    // The digits of toString(v, radix) written to text, which holds MAX_FORMATTED_UNITS; answers their count.
    static constexpr int MAX_FORMATTED_UNITS = 65;
    static int formatUnits(long long v, int radix, unsigned short* text);
    static long long parseLong(const JavaPtr<String, true>& s);
    // Reads the longest accepted prefix and wraps on overflow; fails only for null or a leading backslash.
    static long long parseLong(const JavaPtr<String, true>& s, int radix);
    // parseLong on units of a string already known not to be null.
    static long long parseUnits(const unsigned short* units, int n, int radix);
};

} // namespace java::lang
