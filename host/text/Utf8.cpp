/*
 * Converts UTF-16 units to UTF-8 bytes and maps the font flags to a pixel size and to one of nine
 * face slots.
 */
#include "host/NativeText.h"

namespace host {

// Each unit is encoded on its own, so a surrogate pair becomes two three-byte sequences, not one
// four-byte sequence.
std::string utf8EncodeUnits(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size() * 3);
    for (char16_t unit : units) {
        if (unit < 0x80) {
            out.push_back(char(unit));
        } else if (unit < 0x800) {
            out.push_back(char(0xC0 | (unit >> 6)));
            out.push_back(char(0x80 | (unit & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (unit >> 12)));
            out.push_back(char(0x80 | ((unit >> 6) & 0x3F)));
            out.push_back(char(0x80 | (unit & 0x3F)));
        }
    }
    return out;
}

// Size field 3 falls through to the default of 18, like 0.
int nativeFontPixelSize(int flags)
{
    switch ((flags >> 3) & 3) {
    case 1:
        return 14;
    case 2:
        return 22;
    default:
        return 18;
    }
}

// Slots go small 0-2, medium 3-5, large 6-8; within each, plain 0, italic 1, bold 2. E.g. flags 9
// gives size field 1, base 0, bold, so slot 2.
int nativeFontSlot(int flags)
{
    int base = 3;
    switch ((flags >> 3) & 3) {
    case 1:
        base = 0;
        break;
    case 2:
        base = 6;
        break;
    }
    int style = (flags & 1) ? 2 : (flags & 2) ? 1 : 0;
    return base + style;
}

} // namespace host
