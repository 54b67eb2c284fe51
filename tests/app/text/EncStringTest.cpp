// ENC strings: decoding, encoding, the two kinds of substitution and hard spaces.
#include "engine/text/EncString.h"
#include "TextTestSupport.h"
#include <gtest/gtest.h>

namespace {

using engine::text::EncString;
using namespace texttest;

TEST(EncString, DecodesOneAndTwoByteCharacters)
{
    // One byte per character is enough for é; € needs two.
    EXPECT_EQ(u16(EncString::getStringFromENCString(encArray(u"caf\u00e9", 1))), u"caf\u00e9");
    EXPECT_EQ(u16(EncString::getStringFromENCString(encArray(u"\u20ac1", 2))), u"\u20ac1");
    // Guidelines are skipped over, whatever their width.
    EXPECT_EQ(u16(EncString::getStringFromENCString(encArray(u"ab", 2, { { 1, 0 } }))), u"ab");
    // 300 characters with a guideline at position 280, past what one byte holds.
    EXPECT_EQ(u16(EncString::getStringFromENCString(encArray(std::u16string(300, u'x'), 1, { { 280, 1 } }))),
        std::u16string(300, u'x'));
}

TEST(EncString, EmptyStringEncodesAsThreeBytes)
{
    // The layout is a flags byte, here 2 for two bytes per character, then the character count in
    // two bytes, high byte first.
    JavaPtr<ByteArray> e = EncString::getENCStringFromString(str(u""));
    EXPECT_EQ(toVector(e), (std::vector<int> { 2, 0, 0 }));
    EXPECT_EQ(u16(EncString::getStringFromENCString(e)), u"");
    EXPECT_EQ(
        toVector(EncString::getENCStringFromString(str(u"A\u00e9"))), (std::vector<int> { 2, 0, 2, 0, 0x41, 0, 0xE9 }));
}

TEST(EncString, GuidelineFlagWithoutGuidelinesKeepsCharactersAtOffsetFive)
{
    // Flags 6 with G = 0: the count field is there, so the characters follow it.
    EXPECT_EQ(u16(EncString::getStringFromENCString(bytes({ 6, 0, 2, 0, 0, 0, 'h', 0, 'i' }))), u"hi");
}

TEST(EncString, MalformedStringsDecodeToNull)
{
    struct Case {
        const char* name;
        std::vector<int> data;
    } cases[] = {
        { "header cut short", { 2, 0 } },
        { "guideline count cut short", { 6, 0, 0, 0 } },
        { "characters past the end", { 2, 0, 3, 0, 'a', 0, 'b' } },
        { "guidelines past the end", { 5, 0, 1, 0, 1, 'a', 0 } },
        { "zero bytes per character", { 0, 0, 1, 'a' } },
        { "three bytes per character", { 3, 0, 1, 'a', 'b', 'c' } },
        { "negative count", { 1, 0x80, 0, 'a' } },
    };
    // Widths other than 1 or 2 are rejected. A high count byte of 0x80 makes the count negative.
    for (const Case& c : cases)
        EXPECT_EQ(EncString::getStringFromENCString(bytes(c.data)), nullptr) << c.name;
    EXPECT_EQ(EncString::getStringFromENCString(nullptr), nullptr);
}

TEST(EncString, PlainSubstitutionReplacesFirstOccurrence)
{
    JavaPtr<java::lang::String> text = str(u"%N and %N");
    // Only the first "%N" is replaced.
    EXPECT_EQ(u16(EncString::insertStringIntoString(text, str(u"%N"), str(u"Ann"))), u"Ann and %N");
    EXPECT_EQ(u16(EncString::insertString(str(u"end %N"), str(u"%N"), str(u"X"))), u"end X");
    // A null value is inserted as the text "null".
    EXPECT_EQ(u16(EncString::insertStringIntoString(str(u"a %N b"), str(u"%N"), nullptr)), u"a null b");
    // With no match, the very same string object comes back, not a copy.
    EXPECT_EQ(EncString::insertStringIntoString(text, str(u"%Q"), str(u"x")).get(), text.get());
    // The value is an ENC array, decoded before it is inserted.
    EXPECT_EQ(u16(EncString::insertENCStringIntoString(str(u"[%V]"), str(u"%V"), encArray(u"\u00e9", 1))), u"[\u00e9]");
}

TEST(EncString, EncSubstitutionReplacesLastOccurrence)
{
    JavaPtr<ByteArray> r = EncString::insertStringIntoENCString(encArray(u"%N and %N", 1), str(u"%N"), str(u"Bo"));
    EXPECT_EQ(u16(EncString::getStringFromENCString(r)), u"%N and Bo");
    JavaPtr<ByteArray> text = encArray(u"abc", 1);
    // With no match, the very same array comes back.
    EXPECT_EQ(EncString::insertStringIntoENCString(text, str(u"zz"), str(u"x")).get(), text.get());
    // An empty placeholder matches last at the end: the value is appended.
    EXPECT_EQ(u16(EncString::getStringFromENCString(EncString::insertStringIntoENCString(text, str(u""), str(u"d")))),
        u"abcd");
}

TEST(EncString, EncSubstitutionMovesGuidelines)
{
    // Placeholder "%V" (2 characters) at 5; value of 3 characters with a hyphenation point at 1.
    JavaPtr<ByteArray> text = encArray(u"abcde%Vfgh", 1, { { 3, 0 }, { 5, 1 }, { 8, 0 } });
    JavaPtr<ByteArray> value = encArray(u"xyz", 2, { { 1, 0 } });
    JavaPtr<ByteArray> r = EncString::insertENCStringIntoENCString(text, str(u"%V"), value);
    EXPECT_EQ(u16(EncString::getStringFromENCString(r)), u"abcdexyzfgh");
    std::vector<int> guides;
    ASSERT_TRUE(EncString::decodeGuidelines(r, guides));
    // Guideline 3, before the placeholder, stays where it is. Guideline 8, after it, moves to 9,
    // since the value is one character longer than the placeholder (3 − 2). A decoded guideline
    // carries the second number of its pair from bit 24 up.
    EXPECT_EQ(guides, (std::vector<int> { 3, 6, 6 | (1 << 24), 9 }));
    EXPECT_EQ(toVector(r)[0], 6); // two bytes per character, guidelines present
}

TEST(EncString, ResultOf256CharactersWritesWideGuidelines)
{
    // 250 'a's and a '#' with a guideline at 10; the value is six 'b's with a guideline at 2 of
    // kind 7.
    JavaPtr<ByteArray> text = encArray(std::u16string(250, u'a') + u"#", 1, { { 10, 0 } });
    JavaPtr<ByteArray> value = encArray(std::u16string(6, u'b'), 1, { { 2, 7 } });
    JavaPtr<ByteArray> r = EncString::insertENCStringIntoENCString(text, str(u"#"), value);
    std::vector<int> v = toVector(r);
    // The result has 250 + 6 = 256 characters, laid out as five header bytes, two bytes per
    // character, and three bytes for each of the two guidelines.
    ASSERT_EQ(v.size(), size_t(5 + 2 * 256 + 2 * 3));
    EXPECT_EQ((v[1] << 8) | v[2], 256);
    // Each guideline is two position bytes, high first, and a kind byte: the text's at 10 with
    // kind 0, and the value's at 250 + 2 = 252 with kind 7.
    EXPECT_EQ(std::vector<int>(v.end() - 6, v.end()), (std::vector<int> { 0, 10, 0, 0, 252, 7 }));
}

TEST(EncString, HardSpacesBecomeSpaces)
{
    EXPECT_EQ(u16(EncString::replaceHardSpaces(str(u"a\u00a0b\u00acc\u00a0"))), u"a b c ");
    JavaPtr<java::lang::String> plain = str(u"plain");
    // With nothing to replace, the very same object comes back.
    EXPECT_EQ(EncString::replaceHardSpaces(plain).get(), plain.get());
}

} // namespace
