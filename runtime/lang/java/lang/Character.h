#pragma once
// The boxed character and the runtime's classification and case mapping: ASCII and Latin-1 only, no tables.
#include "java/lang/String.h"

namespace java::lang {

class Character : public Object {
public:
    unsigned short value = 0;

    static constexpr int MIN_RADIX = 2;
    static constexpr int MAX_RADIX = 36;
    static constexpr unsigned short MIN_VALUE = 0x0000;
    static constexpr unsigned short MAX_VALUE = 0xFFFF;

    ~Character() override;
    bool equals(JavaPtr<Object, true> other) override;
    int hashCode() override;
    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Character, "java.lang.Character", Object)

    Character* TOLVinvokeconstructor(unsigned short v);
    unsigned short charValue() const { return value; }

    static bool isDigit(unsigned short ch) { return ch >= '0' && ch <= '9'; }
    // The radix is not checked against MIN_RADIX or MAX_RADIX.
    static int digit(unsigned short ch, int radix);
    static bool isLowerCase(unsigned short ch)
    {
        return (ch >= 0x61 && ch <= 0x7A) || (ch >= 0xDF && ch <= 0xF6) || (ch >= 0xF8 && ch <= 0xFF);
    }
    static bool isUpperCase(unsigned short ch)
    {
        return (ch >= 0x41 && ch <= 0x5A) || (ch >= 0xC0 && ch <= 0xD6) || (ch >= 0xD8 && ch <= 0xDE);
    }
    // 0xDF and 0xFF have no upper-case form in Latin-1.
    static unsigned short toUpperCase(unsigned short ch)
    {
        return isLowerCase(ch) && ch != 0xDF && ch != 0xFF ? static_cast<unsigned short>(ch - 0x20) : ch;
    }
    static unsigned short toLowerCase(unsigned short ch)
    {
        return isUpperCase(ch) ? static_cast<unsigned short>(ch + 0x20) : ch;
    }
};

} // namespace java::lang
