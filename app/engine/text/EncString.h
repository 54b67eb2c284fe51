#pragma once
// The engine's encoded text: a flags byte, a signed 16-bit character count, an optional guideline count, the
// characters (one or two bytes each, big-endian) and the hyphenation guidelines.
#include "JArray.h"
#include "java/lang/String.h"
#include <cstdint>
#include <vector>

namespace engine::text {

using ByteArray = JArray<signed char>;
using String = java::lang::String;

// Where the parts of one ENC string lie. Every reader goes through read(), so a string whose flags carry the
// guideline bit always has its characters at offset 5, whatever its guideline count says.
struct EncLayout {
    static constexpr int TEXTFLAG_CONTAINS_HYPHENATION_GUIDELINES = 4;

    bool valid = false;
    int bytesPerChar = 0;
    int count = 0; // n
    int guidelineCount = 0; // G
    int charsOffset = 0;
    int guidelinesOffset = 0;
    int guidelineWidth = 0; // 2 below 256 characters, else 3
    int size = 0; // bytes the string occupies

    // Not valid when the header is cut short, the character width is neither 1 nor 2, a count is negative or the
    // string runs past `available` bytes.
    static EncLayout read(const signed char* p, int available);
};

// In memory a guideline is one int: position in the low bits, type in bits 24-31.
constexpr int VZ_TEXT_GUIDELINE_TYPE_MASK = int(0xFF000000u);

class EncString {
public:
    // A null or malformed ENC string gives null.
    static JavaPtr<String> getStringFromENCString(const JavaPtr<ByteArray>& enc);
    // Two bytes per character, no guidelines; null for null or for text longer than a count can hold.
    static JavaPtr<ByteArray> getENCStringFromString(const JavaPtr<String>& s);

    // First occurrence of placeholder replaced by value ("null" for a null value); the text itself when absent.
    static JavaPtr<String> insertString(
        const JavaPtr<String>& text, const JavaPtr<String>& placeholder, const JavaPtr<String>& value);
    static JavaPtr<String> insertStringIntoString(
        const JavaPtr<String>& text, const JavaPtr<String>& placeholder, const JavaPtr<String>& value);
    static JavaPtr<String> insertENCStringIntoString(
        const JavaPtr<String>& text, const JavaPtr<String>& placeholder, const JavaPtr<ByteArray>& value);
    // Last occurrence replaced, both strings' guidelines kept; the text's own array when nothing matches or the
    // result cannot be encoded.
    static JavaPtr<ByteArray> insertStringIntoENCString(
        const JavaPtr<ByteArray>& enc, const JavaPtr<String>& placeholder, const JavaPtr<String>& value);
    static JavaPtr<ByteArray> insertENCStringIntoENCString(
        const JavaPtr<ByteArray>& enc, const JavaPtr<String>& placeholder, const JavaPtr<ByteArray>& value);

    // U+00AC and U+00A0 become spaces; the same string when it holds neither.
    static JavaPtr<String> replaceHardSpaces(const JavaPtr<String>& s);

    // Decoding shared with the line breaker; both false for a null or malformed string.
    static bool decodeChars(const JavaPtr<ByteArray>& enc, std::vector<unsigned short>& chars);
    static bool decodeGuidelines(const JavaPtr<ByteArray>& enc, std::vector<int>& guidelines);

    static JavaPtr<String> makeString(const unsigned short* units, int n);
};

} // namespace engine::text
