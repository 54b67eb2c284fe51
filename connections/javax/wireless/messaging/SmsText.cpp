/*
 * Converts a Java UTF-16 string to UTF-8, one code unit or surrogate pair at a time, with
 * appendUtf8 doing the byte encoding.
 */
#include "javax/wireless/messaging/SmsText.h"
#include "javax/microedition/io/Utf8Text.h"

namespace javax::wireless::messaging {

using ::javax::microedition::io::appendUtf8;

namespace {

    bool isHigh(unsigned short u) { return u >= 0xD800 && u <= 0xDBFF; }
    bool isLow(unsigned short u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

std::optional<std::string> smsUtf8(const JavaPtr<::java::lang::String, true>& text)
{
    if (!text)
        return std::nullopt;
    std::string out;
    int n = text->length();
    // Only a lower bound: units above 0x7F take two or three bytes.
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        unsigned short u = text->charAt(i);
        if (u == 0)
            return std::nullopt;
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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
