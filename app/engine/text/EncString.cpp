/*
 * Reads and writes the engine's encoded text arrays and substitutes placeholders in plain and
 * encoded strings. Every decoding goes through EncLayout::read, which checks the header and the
 * total length against the array before decodeChars or decodeGuidelines touch a byte; a malformed
 * array gives false there and null or the unchanged input higher up. Plain substitution replaces
 * the first match of the placeholder, while the encoded form replaces the last match and rebuilds
 * the guideline table, shifting positions past the insertion. Encoded output is always written
 * with two bytes per character.
 */
#include "engine/text/EncString.h"

namespace engine::text {

namespace {

    int u8At(const signed char* p, int i) { return static_cast<unsigned char>(p[i]); }
    // Sign-extends the big-endian 16-bit value, so a high byte of 0x80 or more gives a negative
    // count that read() rejects.
    int s16At(const signed char* p, int i) { return int16_t(uint16_t((u8At(p, i) << 8) | u8At(p, i + 1))); }

    const signed char* bytesOf(const JavaPtr<ByteArray>& a) { return a ? a->span() : nullptr; }

    // The characters of a string as UTF-16 units; empty for null.
    std::vector<unsigned short> unitsOf(const JavaPtr<String>& s)
    {
        if (!s || s->count <= 0 || !s->units)
            return {};
        return std::vector<unsigned short>(s->units, s->units + s->count);
    }

    // A null value is inserted as the four characters n, u, l, l.
    std::vector<unsigned short> unitsOrNullText(const JavaPtr<String>& s)
    {
        if (!s)
            return { 'n', 'u', 'l', 'l' };
        return unitsOf(s);
    }

    // First position where `what` occurs in `in`, -1 when it does not.
    int firstIndexOf(const std::vector<unsigned short>& in, const std::vector<unsigned short>& what)
    {
        // An empty `what` matches at position 0, so plain substitution puts the value in front.
        if (what.size() > in.size())
            return -1;
        for (size_t i = 0; i + what.size() <= in.size(); ++i) {
            size_t k = 0;
            while (k < what.size() && in[i + k] == what[k])
                ++k;
            if (k == what.size())
                return int(i);
        }
        return -1;
    }

    int lastIndexOf(const std::vector<unsigned short>& in, const std::vector<unsigned short>& what)
    {
        if (what.size() > in.size())
            return -1;
        // i is decremented before each test, so the first position tried is in.size() -
        // what.size(); an empty `what` therefore matches at the very end.
        for (size_t i = in.size() - what.size() + 1; i-- > 0;) {
            size_t k = 0;
            while (k < what.size() && in[i + k] == what[k])
                ++k;
            if (k == what.size())
                return int(i);
        }
        return -1;
    }

    JavaPtr<String> substitute(
        const JavaPtr<String>& text, const JavaPtr<String>& placeholder, const std::vector<unsigned short>& value)
    {
        if (!text || !placeholder)
            return text;
        std::vector<unsigned short> t = unitsOf(text);
        std::vector<unsigned short> p = unitsOf(placeholder);
        // Example: text "Hi %s!", placeholder "%s" and value "Bo" give at = 3 and the result "Hi
        // Bo!".
        int at = firstIndexOf(t, p);
        // No match returns the text object itself, not a copy.
        if (at < 0)
            return text;
        std::vector<unsigned short> out(t.begin(), t.begin() + at);
        out.insert(out.end(), value.begin(), value.end());
        out.insert(out.end(), t.begin() + at + int(p.size()), t.end());
        return EncString::makeString(out.data(), int(out.size()));
    }

} // namespace

EncLayout EncLayout::read(const signed char* p, int available)
{
    EncLayout l;
    // A default layout is invalid, so a null pointer or fewer than three bytes fails every reader.
    if (!p || available < 3)
        return l;
    int flags = u8At(p, 0);
    l.bytesPerChar = flags & 3;
    // The count is read even when the width later proves bad; valid stays false in that case.
    l.count = s16At(p, 1);
    bool hasGuidelines = (flags & TEXTFLAG_CONTAINS_HYPHENATION_GUIDELINES) != 0;
    if (hasGuidelines) {
        if (available < 5)
            return l;
        l.guidelineCount = s16At(p, 3);
    }
    if ((l.bytesPerChar != 1 && l.bytesPerChar != 2) || l.count < 0 || l.guidelineCount < 0)
        return l;
    // Example: flags 6, count 3 and one guideline give characters at 5, guidelines at 5 + 2 * 3 =
    // 11, width 2 and size 11 + 2 = 13.
    l.charsOffset = hasGuidelines ? 5 : 3;
    l.guidelinesOffset = l.charsOffset + l.bytesPerChar * l.count;
    // Below 256 characters a position fits one byte, else two; one type byte follows either way.
    l.guidelineWidth = l.count < 256 ? 2 : 3;
    l.size = l.guidelinesOffset + l.guidelineCount * l.guidelineWidth;
    // This size check is what keeps decodeChars and decodeGuidelines inside the array.
    l.valid = l.size <= available;
    return l;
}

JavaPtr<String> EncString::makeString(const unsigned short* units, int n)
{
    // An empty or negative count uses a static zero, so the String never gets a null unit pointer.
    static const unsigned short none = 0;
    return JavaPtr<String>(new String(n > 0 ? units : &none, n > 0 ? n : 0));
}

bool EncString::decodeChars(const JavaPtr<ByteArray>& enc, std::vector<unsigned short>& chars)
{
    chars.clear();
    if (!enc)
        return false;
    const signed char* p = bytesOf(enc);
    EncLayout l = EncLayout::read(p, enc->length);
    if (!l.valid)
        return false;
    chars.resize(size_t(l.count));
    for (int i = 0; i < l.count; ++i) {
        // One-byte characters are widened as unsigned bytes, so 0x80 to 0xFF become U+0080 to
        // U+00FF.
        if (l.bytesPerChar == 1)
            chars[size_t(i)] = static_cast<unsigned short>(u8At(p, l.charsOffset + i));
        else
            chars[size_t(i)] = static_cast<unsigned short>(
                (u8At(p, l.charsOffset + 2 * i) << 8) | u8At(p, l.charsOffset + 2 * i + 1));
    }
    return true;
}

bool EncString::decodeGuidelines(const JavaPtr<ByteArray>& enc, std::vector<int>& guidelines)
{
    guidelines.clear();
    if (!enc)
        return false;
    const signed char* p = bytesOf(enc);
    EncLayout l = EncLayout::read(p, enc->length);
    if (!l.valid)
        return false;
    guidelines.reserve(size_t(l.guidelineCount));
    for (int g = 0; g < l.guidelineCount; ++g) {
        int at = l.guidelinesOffset + g * l.guidelineWidth;
        // Example: the two-byte entry 07 01 gives position 7 and type 1, stored as 7 | 1 << 24.
        int position = l.guidelineWidth == 2 ? u8At(p, at) : (u8At(p, at) << 8) | u8At(p, at + 1);
        int type = u8At(p, at + l.guidelineWidth - 1);
        guidelines.push_back(position | (type << 24));
    }
    return true;
}

JavaPtr<String> EncString::getStringFromENCString(const JavaPtr<ByteArray>& enc)
{
    std::vector<unsigned short> chars;
    if (!decodeChars(enc, chars))
        return nullptr;
    return makeString(chars.data(), int(chars.size()));
}

JavaPtr<ByteArray> EncString::getENCStringFromString(const JavaPtr<String>& s)
{
    // A count above 0x7FFF would read back as negative through the signed count field.
    if (!s || s->count > 0x7FFF)
        return nullptr;
    int n = s->count;
    // Example: a two-character string gives 2 * 2 + 3 = 7 bytes, flags 2 and no guideline section.
    JavaPtr<ByteArray> out = new ByteArray(2 * n + 3);
    signed char* p = out->span();
    p[0] = 2;
    p[1] = static_cast<signed char>(n >> 8);
    p[2] = static_cast<signed char>(n);
    for (int i = 0; i < n; ++i) {
        p[3 + 2 * i] = static_cast<signed char>(s->units[i] >> 8);
        p[4 + 2 * i] = static_cast<signed char>(s->units[i]);
    }
    return out;
}

JavaPtr<String> EncString::insertString(
    const JavaPtr<String>& text, const JavaPtr<String>& placeholder, const JavaPtr<String>& value)
{
    return substitute(text, placeholder, unitsOrNullText(value));
}

JavaPtr<String> EncString::insertStringIntoString(
    const JavaPtr<String>& text, const JavaPtr<String>& placeholder, const JavaPtr<String>& value)
{
    return substitute(text, placeholder, unitsOrNullText(value));
}

JavaPtr<String> EncString::insertENCStringIntoString(
    const JavaPtr<String>& text, const JavaPtr<String>& placeholder, const JavaPtr<ByteArray>& value)
{
    return insertStringIntoString(text, placeholder, getStringFromENCString(value));
}

JavaPtr<ByteArray> EncString::insertStringIntoENCString(
    const JavaPtr<ByteArray>& enc, const JavaPtr<String>& placeholder, const JavaPtr<String>& value)
{
    // Text too long to encode gives a null array, which makes the insertion below fail and return
    // enc unchanged.
    JavaPtr<String> text = value ? value : jstr("null");
    return insertENCStringIntoENCString(enc, placeholder, getENCStringFromString(text));
}

JavaPtr<ByteArray> EncString::insertENCStringIntoENCString(
    const JavaPtr<ByteArray>& enc, const JavaPtr<String>& placeholder, const JavaPtr<ByteArray>& value)
{
    std::vector<unsigned short> text, inserted;
    std::vector<int> textGuides, insertedGuides;
    // Any null or malformed input, including a null placeholder, returns the original array.
    if (!placeholder || !decodeChars(enc, text) || !decodeGuidelines(enc, textGuides) || !decodeChars(value, inserted)
        || !decodeGuidelines(value, insertedGuides))
        return enc;
    std::vector<unsigned short> p = unitsOf(placeholder);
    int at = lastIndexOf(text, p);
    if (at < 0)
        return enc;
    int n = int(text.size()), m = int(inserted.size()), pl = int(p.size());
    int resultCount = n - pl + m;
    int resultGuides = int(textGuides.size() + insertedGuides.size());
    // Both counts must fit the signed 16-bit header fields.
    if (resultCount > 0x7FFF || resultGuides > 0x7FFF)
        return enc; // a count this large cannot be stored
    // The width follows the result's count, not either input's.
    int width = resultCount < 256 ? 2 : 3;
    int header = resultGuides > 0 ? 5 : 3;
    JavaPtr<ByteArray> out = new ByteArray(header + 2 * resultCount + resultGuides * width);
    signed char* o = out->span();
    // Flags 6 mean two bytes per character plus the guideline bit; flags 2 leave out the guideline
    // count field.
    o[0] = static_cast<signed char>(resultGuides > 0 ? 6 : 2);
    o[1] = static_cast<signed char>(resultCount >> 8);
    o[2] = static_cast<signed char>(resultCount);
    if (resultGuides > 0) {
        o[3] = static_cast<signed char>(resultGuides >> 8);
        o[4] = static_cast<signed char>(resultGuides);
    }
    std::vector<unsigned short> chars(text.begin(), text.begin() + at);
    chars.insert(chars.end(), inserted.begin(), inserted.end());
    chars.insert(chars.end(), text.begin() + at + pl, text.end());
    int w = header;
    for (unsigned short c : chars) {
        o[w++] = static_cast<signed char>(c >> 8);
        o[w++] = static_cast<signed char>(c);
    }
    auto put = [&](int guideline, int shift) {
        // Only the low 24 bits are position; with width 2 only its low byte is written.
        int position = (guideline & ~VZ_TEXT_GUIDELINE_TYPE_MASK) + shift;
        if (width == 3)
            o[w++] = static_cast<signed char>(position >> 8);
        o[w++] = static_cast<signed char>(position);
        o[w++] = static_cast<signed char>(uint32_t(guideline) >> 24);
    };
    size_t g = 0;
    // Text guidelines before the match keep their positions, inserted ones move by `at` and the
    // rest by m - pl. Example: a two-character placeholder at 4 replaced by five characters moves
    // a text guideline at 7 to 10. The split takes the text's guidelines to be in ascending order.
    while (g < textGuides.size() && (textGuides[g] & ~VZ_TEXT_GUIDELINE_TYPE_MASK) < at)
        put(textGuides[g++], 0);
    for (int guideline : insertedGuides)
        put(guideline, at);
    while (g < textGuides.size())
        put(textGuides[g++], m - pl);
    return out;
}

JavaPtr<String> EncString::replaceHardSpaces(const JavaPtr<String>& s)
{
    if (!s)
        return s;
    std::vector<unsigned short> u = unitsOf(s);
    bool changed = false;
    for (unsigned short& c : u) {
        if (c == 0x00AC || c == 0x00A0) {
            c = ' ';
            changed = true;
        }
    }
    // When nothing changed the same object comes back and no new String is made.
    return changed ? makeString(u.data(), int(u.size())) : s;
}

} // namespace engine::text
