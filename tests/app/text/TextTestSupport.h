/*
 * Helpers shared by the text tests: they build byte arrays from ints and ENC strings in the byte
 * layout the language parser and the splitter read. They also turn strings and byte arrays back
 * into standard values that compare directly, so the tests can state expected results as plain
 * literals.
 */
#pragma once
// Building ENC strings and byte arrays for the text tests.
#include "engine/text/EncString.h"
#include <initializer_list>
#include <string>
#include <vector>

namespace texttest {

using engine::text::ByteArray;

inline JavaPtr<ByteArray> bytes(const std::vector<int>& values)
{
    JavaPtr<ByteArray> a = new ByteArray(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        a->span()[i] = static_cast<signed char>(values[i]);
    return a;
}

// A break point inside the text: position counts characters from the start, type 0 breaks with a
// hyphen and type 1 breaks without one, as the splitter tests use them.
struct Guide {
    int position;
    int type;
};

// An ENC string as the bundle tool writes it: 1 or 2 bytes per character, guidelines when given.
inline std::vector<int> enc(const std::u16string& text, int bytesPerChar = 2, std::vector<Guide> guides = {})
{
    int n = int(text.size());
    // The flag byte is the bytes per character plus 4 when guidelines follow, then a 16-bit
    // big-endian character count; for example enc(u"b", 1) is {1, 0, 1, 'b'}.
    std::vector<int> out { bytesPerChar | (guides.empty() ? 0 : 4), (n >> 8) & 0xFF, n & 0xFF };
    if (!guides.empty()) {
        out.push_back((int(guides.size()) >> 8) & 0xFF);
        out.push_back(int(guides.size()) & 0xFF);
    }
    for (char16_t c : text) {
        if (bytesPerChar == 2)
            out.push_back((c >> 8) & 0xFF);
        out.push_back(c & 0xFF);
    }
    for (const Guide& g : guides) {
        // A position takes two bytes only when the text has 256 characters or more, and one byte
        // otherwise.
        if (n >= 256)
            out.push_back((g.position >> 8) & 0xFF);
        out.push_back(g.position & 0xFF);
        out.push_back(g.type);
    }
    return out;
}

inline JavaPtr<ByteArray> encArray(const std::u16string& text, int bytesPerChar = 2, std::vector<Guide> guides = {})
{
    return bytes(enc(text, bytesPerChar, std::move(guides)));
}

inline std::u16string u16(const JavaPtr<java::lang::String>& s)
{
    // A null string becomes u"<null>", so lists of expected texts can hold it next to real ones.
    if (!s)
        return u"<null>";
    return std::u16string(reinterpret_cast<const char16_t*>(s->units), size_t(s->count));
}

inline JavaPtr<java::lang::String> str(const std::u16string& s)
{
    return engine::text::EncString::makeString(reinterpret_cast<const unsigned short*>(s.data()), int(s.size()));
}

inline std::vector<int> toVector(const JavaPtr<ByteArray>& a)
{
    std::vector<int> out;
    for (int i = 0; i < a->length; ++i)
        out.push_back(static_cast<unsigned char>(a->span()[i]));
    return out;
}

} // namespace texttest
