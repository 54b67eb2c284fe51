#pragma once

#include "BitmapFont.h"

#include <string>
#include <vector>

namespace bundle {

// The two main fonts a text is drawn with: low resolution, and high resolution at twice the layout.
struct FontPair {
    const BitmapFontReader* low;
    const BitmapFontReader* high;
};

enum class TextPlace { Question, Answer, Explanation, CategoryRow, SubsectionRow };

// Where a text of a place is drawn, in low-resolution pixels (twice as much at high resolution).
struct TextBox {
    const char* what;
    int splitWidth; // width the quiz hands to the line breaker
    int lineRight; // widest line allowed (can be narrower than the split width)
    int height;
    int maxLines;
};
TextBox textBox(TextPlace place);

// Faults of one text in its place, checked at both resolutions with the engine's line breaker: characters
// outside the font, words wider than the box, more lines than the box holds. Appends "where: fault".
void checkText(const FontPair& fonts, TextPlace place, const std::string& utf8, const std::string& where,
    std::vector<std::string>& faults);

// A literal the code draws on one line in a known width.
void checkLiteral(const FontPair& fonts, const std::string& utf8, int width, std::vector<std::string>& faults);

// Characters that need no glyph: the space and the two hard spaces the breaker turns into spaces.
bool needsNoGlyph(char32_t c);

} // namespace bundle
