#pragma once
// The boxed 32-bit integer. Its texts and its parser go through Long's formatter and parser.
#include "java/lang/String.h"

namespace java::lang {

class Integer : public Object {
public:
    int32_t value = 0;

    static constexpr int MIN_VALUE = -2147483647 - 1;
    static constexpr int MAX_VALUE = 2147483647;

    ~Integer() override;
    bool equals(JavaPtr<Object, true> other) override;
    int hashCode() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Integer, "java.lang.Integer", Object)

    Integer* TOLVinvokeconstructor(int v);
    int intValue() const { return value; }
    signed char byteValue() const { return static_cast<signed char>(value); }
    short shortValue() const { return static_cast<short>(value); }
    long long longValue() const { return value; }
    float floatValue() const { return static_cast<float>(value); }
    double doubleValue() const { return value; }

    static JavaPtr<String, true> toString(int i);
    static JavaPtr<String, true> toString(int i, int radix);
    // The three take i as unsigned: -1 gives ffffffff.
    static JavaPtr<String, true> toHexString(int i);
    static JavaPtr<String, true> toOctalString(int i);
    static JavaPtr<String, true> toBinaryString(int i);
    // Long's parser, then NumberFormatException for a value outside the 32-bit range.
    static int parseInt(const JavaPtr<String, true>& s, int radix);
    static int parseInt(const JavaPtr<String, true>& s);
    static JavaPtr<Integer, true> valueOf(const JavaPtr<String, true>& s, int radix);
    static JavaPtr<Integer, true> valueOf(const JavaPtr<String, true>& s);
};

} // namespace java::lang
