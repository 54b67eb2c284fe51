#include "javax/microedition/io/HttpRequestText.h"

namespace javax::microedition::io {

using ::java::lang::String;

namespace {
    void appendPercentUtf8(std::string& out, unsigned cp)
    {
        unsigned char bytes[4];
        int n;
        if (cp < 0x800) {
            bytes[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
            bytes[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            n = 2;
        } else if (cp < 0x10000) {
            bytes[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
            bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            n = 3;
        } else {
            bytes[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
            bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            n = 4;
        }
        static const char hex[] = "0123456789ABCDEF";
        for (int i = 0; i < n; ++i) {
            out += '%';
            out += hex[bytes[i] >> 4];
            out += hex[bytes[i] & 0xF];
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
            unsigned low = i + 1 < n ? url->units[i + 1] : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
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
    std::optional<std::string> v = value ? headerBytes(*value, false) : std::string();
    if (!n || !v)
        return std::nullopt;
    if (v->empty())
        return *n + ";";
    return *n + ": " + *v;
}

} // namespace javax::microedition::io
