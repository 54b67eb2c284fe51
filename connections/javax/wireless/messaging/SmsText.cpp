#include "javax/wireless/messaging/SmsText.h"

namespace javax::wireless::messaging {

namespace {

    void appendUtf8(std::string& out, char32_t c)
    {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    bool isHigh(unsigned short u) { return u >= 0xD800 && u <= 0xDBFF; }
    bool isLow(unsigned short u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

std::optional<std::string> smsUtf8(const JavaPtr<::java::lang::String, true>& text)
{
    if (!text)
        return std::nullopt;
    std::string out;
    int n = text->length();
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        unsigned short u = text->charAt(i);
        if (u == 0)
            return std::nullopt;
        if (isHigh(u) && i + 1 < n && isLow(text->charAt(i + 1))) {
            unsigned short low = text->charAt(++i);
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        } else if (isHigh(u) || isLow(u)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace javax::wireless::messaging
