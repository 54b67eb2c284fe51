/*
 * Turns Java strings into the narrow bytes libcurl takes. The URL keeps ASCII as it is and writes
 * anything above it as percent-encoded UTF-8. Header names and values must fit ISO-8859-1, one
 * unit per byte. A character that cannot be carried faithfully makes the whole result empty,
 * rather than being replaced or dropped.
 */
#include "javax/microedition/io/HttpRequestText.h"
#include "javax/microedition/io/Utf8Text.h"

namespace javax::microedition::io {

using ::java::lang::String;

namespace {
    void appendPercentUtf8(std::string& out, unsigned cp)
    {
        std::string bytes;
        appendUtf8(bytes, cp);
        static const char hex[] = "0123456789ABCDEF";
        // Each UTF-8 byte becomes % and two uppercase hex digits, so U+00E9 becomes "%C3%A9".
        for (unsigned char b : bytes) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }

    bool isControl(unsigned u) { return u < 0x20 || u == 0x7F; }

    // ISO-8859-1 bytes of s, or nothing when a character does not fit or breaks a header line.
    std::optional<std::string> headerBytes(String& s, bool isName)
    {
        std::string out;
        out.reserve(size_t(s.length()));
        for (int i = 0; i < s.length(); ++i) {
            unsigned u = s.units[i];
            if (u > 0xFF || u == '\r' || u == '\n' || u == 0)
                return std::nullopt;
            if (isName && (u == ':' || u == ' ' || isControl(u)))
                return std::nullopt;
            out += static_cast<char>(u);
        }
        return out;
    }
}

std::optional<std::string> requestUrlText(const JavaPtr<String, true>& url)
{
    std::string out;
    int n = url->length();
    for (int i = 0; i < n; ++i) {
        unsigned u = url->units[i];
        if (u < 0x80) {
            if (isControl(u))
                return std::nullopt;
            out += static_cast<char>(u);
            continue;
        }
        unsigned cp = u;
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate at the end of the string gets 0 as its partner, and so is refused.
            unsigned low = i + 1 < n ? url->units[i + 1] : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            // Example: the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is
            // written as four percent-encoded bytes.
            cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            // A low surrogate with no high one before it is refused.
            return std::nullopt;
        }
        appendPercentUtf8(out, cp);
    }
    return out;
}

std::optional<std::string> requestHeaderText(const JavaPtr<String, true>& name, const JavaPtr<String, true>& value)
{
    if (!name || name->length() == 0)
        return std::nullopt;
    std::optional<std::string> n = headerBytes(*name, true);
    // A null value counts as empty and so yields "Name;".
    std::optional<std::string> v = value ? headerBytes(*value, false) : std::string();
    if (!n || !v)
        return std::nullopt;
    if (v->empty())
        return *n + ";";
    return *n + ": " + *v;
}

} // namespace javax::microedition::io
