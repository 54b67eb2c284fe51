// Digit-count boundaries of the integer formatter and the character-class edges of the parser, checked against
// independent references (the C++ library's decimal text, a plain repeated-division converter).
#include "StringTestSupport.h"
#include "java/lang/Integer.h"
#include "java/lang/Long.h"
#include "java/lang/NumberFormatException.h"
#include "java/lang/StringBuffer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace java::lang;

namespace {

// Reads the String's narrow text through val(), so results can be compared with std::string values
// from the C++ library.
std::string narrow(const JavaPtr<String>& s) { return s->val(); }

// Every power of ten up to 10^18, the values either side of it, and both signs.
std::vector<long long> decimalBoundaries()
{
    // MIN_VALUE has no positive counterpart, so it and MIN_VALUE + 1 cover both sides of the
    // uneven range. Duplicates such as 0 and -0 from the loop are harmless because they are just
    // checked again.
    std::vector<long long> values = { 0, Long::MIN_VALUE, Long::MAX_VALUE, Long::MIN_VALUE + 1 };
    long long p = 1;
    for (int k = 0; k <= 18; ++k) {
        for (long long v : { p - 1, p, p + 1 }) {
            values.push_back(v);
            values.push_back(-v);
        }
        // p stops at 10^18 because 10^19 would overflow long long. So k = 18 still adds 10^18 - 1,
        // 10^18 and 10^18 + 1, and k = 0 adds 0, 1 and 2.
        if (k < 18)
            p *= 10;
    }
    return values;
}

// Builds the expected digits by repeated division of an unsigned magnitude, so 2^63 (MIN_VALUE's
// magnitude) fits. Each new digit is inserted at the front, and the do-while gives "0" for zero.
// For example, 255 in radix 16 gives 255 % 16 = 15 → "f", then 15 % 16 = 15 → "ff", then m = 0
// stops.
std::string reference(unsigned long long m, int radix, bool negative)
{
    std::string digits;
    do {
        int d = static_cast<int>(m % static_cast<unsigned>(radix));
        // Remainders below ten become '0'-'9' and the rest become lower-case letters, so 35 → 'z'.
        digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
        m /= static_cast<unsigned>(radix);
    } while (m != 0);
    // The sign is the caller's choice, so a zero magnitude can be asked for without "-".
    return negative ? "-" + digits : digits;
}

} // namespace

// Each boundary value goes through Long::toString and back through parseLong. Values that fit in
// an int also go through Integer::toString, String::valueOf and parseInt. Every result is checked
// against std::to_string.
TEST(NumberDigits, DecimalTextAtEveryLength)
{
    for (long long v : decimalBoundaries()) {
        const std::string expected = std::to_string(v);
        EXPECT_EQ(narrow(Long::toString(v)), expected) << v;
        EXPECT_EQ(Long::parseLong(jstr(expected.c_str())), v) << v;
        if (v >= Integer::MIN_VALUE && v <= Integer::MAX_VALUE) {
            int i = static_cast<int>(v);
            EXPECT_EQ(narrow(Integer::toString(i)), expected) << i;
            EXPECT_EQ(narrow(String::valueOf(i)), expected) << i;
            EXPECT_EQ(Integer::parseInt(jstr(expected.c_str())), i) << i;
        }
    }
    // The int extremes and -1 also go through StringBuffer::append(int), which should write the
    // same decimal text.
    for (int i : { Integer::MIN_VALUE, Integer::MAX_VALUE, Integer::MIN_VALUE + 1, -1 }) {
        const std::string expected = std::to_string(i);
        EXPECT_EQ(narrow(Integer::toString(i)), expected);
        EXPECT_EQ(narrow(jnew<StringBuffer>()->append(i)->toString()), expected);
        EXPECT_EQ(Integer::parseInt(jstr(expected.c_str())), i);
    }
}

TEST(NumberDigits, EveryRadixAtEveryLength)
{
    for (int radix = 2; radix <= 36; ++radix) {
        // r^k - 1, r^k and r^k + 1 for every power that fits, then the extremes.
        std::vector<unsigned long long> magnitudes = { 0, 1ull << 63, (1ull << 63) - 1 };
        // Multiplies until one more step could pass 2^63. In radix 2, p reaches 2^63, its three
        // neighbours are added, and then 2^63 > 2^62 ends the loop. In radix 10, the last power is
        // 10^18, since 10^18 > 2^63 / 10.
        for (unsigned long long p = 1;; p *= static_cast<unsigned>(radix)) {
            magnitudes.insert(magnitudes.end(), { p - 1, p, p + 1 });
            if (p > (1ull << 63) / static_cast<unsigned>(radix))
                break;
        }
        for (unsigned long long m : magnitudes) {
            // Magnitudes above 2^63, such as 2^63 + 1 in radix 2, have no long long of either
            // sign.
            if (m > (1ull << 63))
                continue;
            // 2^63 is only reachable as a negative number (MIN_VALUE), so the positive check needs
            // m below it.
            if (m < (1ull << 63)) {
                long long v = static_cast<long long>(m);
                EXPECT_EQ(narrow(Long::toString(v, radix)), reference(m, radix, false)) << m << " radix " << radix;
                EXPECT_EQ(Long::parseLong(Long::toString(v, radix), radix), v) << m << " radix " << radix;
            }
            // 0ull - m wraps modulo 2^64, and the conversion gives -m as a two's-complement long
            // long. m = 2^63 yields MIN_VALUE, and m = 0 yields 0, for which the reference is
            // asked for no sign.
            long long negative = static_cast<long long>(0ull - m);
            EXPECT_EQ(narrow(Long::toString(negative, radix)), reference(m, radix, m != 0))
                << "-" << m << " radix " << radix;
            EXPECT_EQ(Long::parseLong(Long::toString(negative, radix), radix), negative)
                << "-" << m << " radix " << radix;
        }
    }
}

// toString(int, radix) keeps a minus sign even for MIN_VALUE, and radix 0 falls back to decimal.
// The hex, octal and binary forms below instead print MIN_VALUE's 32 bits with no sign.
TEST(NumberDigits, IntegerUnsignedFormsAndRadixText)
{
    struct Case {
        int v;
        int radix;
        const char* text;
    };
    const Case cases[] = {
        { Integer::MIN_VALUE, 2, "-10000000000000000000000000000000" },
        { Integer::MIN_VALUE, 16, "-80000000" },
        { Integer::MAX_VALUE, 36, "zik0zj" },
        { -36, 36, "-10" },
        { 255, 0, "255" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(narrow(Integer::toString(c.v, c.radix)), c.text) << c.v << " radix " << c.radix;
    EXPECT_EQ(narrow(Integer::toHexString(Integer::MIN_VALUE)), "80000000");
    EXPECT_EQ(narrow(Integer::toOctalString(Integer::MIN_VALUE)), "20000000000");
    EXPECT_EQ(narrow(Integer::toBinaryString(Integer::MIN_VALUE)), "1" + std::string(31, '0'));
}

// Each text parses as the longest prefix of valid digits. '/' and ':' sit either side of '0'-'9',
// '@' and '[' either side of 'A'-'Z', and '`' and '{' either side of 'a'-'z', so each of them must
// end the parse. Letters match in either case, so "aZ" is 10 × 36 + 35 = 395. A digit too large
// for the radix, such as '2' in binary, also ends the parse.
TEST(NumberDigits, ParserCharacterEdges)
{
    struct Case {
        const char* text;
        int radix;
        long long value;
    };
    const Case cases[] = {
        // The neighbours of the digit and letter ranges end the parse.
        { "1/", 36, 1 },
        { "1:", 36, 1 },
        { "1@", 36, 1 },
        { "1[", 36, 1 },
        { "1`", 36, 1 },
        { "1{", 36, 1 },
        { "aZ", 36, 10 * 36 + 35 },
        { "Az", 36, 10 * 36 + 35 },
        { "fg", 16, 15 },
        { "FG", 16, 15 },
        { "9a", 10, 9 },
        { "12", 2, 1 },
        { "\\u00e0", 36, 0 }, // Latin-1 letters are never digits, in either case
        { "\\u00c0", 36, 0 },
        { "1\\u0131", 36, 1 },
        { "-\\5", 10, 0 }, // a backslash after the sign only ends the parse
        { "-z", 36, -35 },
        { "-", 36, 0 },
        { "+z", 36, 0 },
        // 64-bit wrap without a check, in a radix above ten as well.
        { "ffffffffffffffff", 16, -1 },
        { "10000000000000000", 16, 0 },
        { "-ffffffffffffffff", 16, 1 },
        { "18446744073709551617", 10, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Long::parseLong(jstr(c.text), c.radix), c.value) << c.text << " radix " << c.radix;
    // A backslash as the very first character throws. After a sign or a digit it only ends the
    // parse, as the "-\5" case shows.
    EXPECT_THROW(Long::parseLong(jstr("\\z"), 36), NumberFormatException);
    EXPECT_THROW(Integer::parseInt(jstr("\\1"), 2), NumberFormatException);
    // The empty text without storage parses like the empty text.
    EXPECT_EQ(Integer::parseInt(JavaPtr<String>(new String(static_cast<const unsigned short*>(nullptr), 0))), 0);
}

TEST(NumberDigits, IntegerParseRangeInEveryRadix)
{
    // -2^31 in hex is accepted. 2^31 and 4294967295 are rejected, so parseInt does not read hex as
    // raw 32-bit patterns the way toHexString writes them.
    EXPECT_EQ(Integer::parseInt(jstr("-80000000"), 16), Integer::MIN_VALUE);
    EXPECT_EQ(Integer::parseInt(jstr("7FFFFFFF"), 16), Integer::MAX_VALUE);
    EXPECT_THROW(Integer::parseInt(jstr("80000000"), 16), NumberFormatException);
    EXPECT_THROW(Integer::parseInt(jstr("ffffffff"), 16), NumberFormatException);
    // A 64-bit wrap that lands back inside the 32-bit range is accepted.
    EXPECT_EQ(Integer::parseInt(jstr("18446744073709551617")), 1);
    // "zik0zj" is MAX_VALUE in radix 36, so "-zik0zk" is -(MAX_VALUE + 1), which equals MIN_VALUE.
    EXPECT_EQ(Integer::valueOf(jstr("-zik0zk"), 36)->intValue(), Integer::MIN_VALUE);
    // A null String makes valueOf throw NumberFormatException, the same as a bad text.
    EXPECT_THROW(Integer::valueOf(JavaPtr<String>(), 36), NumberFormatException);
}
