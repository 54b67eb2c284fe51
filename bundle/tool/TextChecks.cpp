/*
 * Checks one text against the main fonts and the box of the place it is drawn in. textBox turns a
 * place into a split width, widest line, height and line cap; checkText decodes the UTF-8, rejects
 * control characters and glyphs absent from either font, then breaks the text with splitText at
 * each resolution and measures the lines. checkLiteral measures one unbroken line. Both append to
 * faults, and checkText stops at its first.
 */
#include "TextChecks.h"

#include "Content.h"
#include "Roles.h"

namespace bundle {

namespace {

    std::string hex(char32_t c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
        return buf;
    }

} // namespace

// A question splits at and may fill 239 - 22 = 217 pixels, 100 high, at most 6 lines; a category
// row splits at 300 - 26 = 274 yet a line may reach only 241 - 18 = 223, so a line the breaker
// allows can still be too wide.
TextBox textBox(TextPlace place)
{
    switch (place) {
    case TextPlace::Question:
        return { "question", kQuestionWidth, kQuestionWidth, kQuestionHeight - 8, 6 };
    case TextPlace::Answer:
        return { "answer", kAnswerWidth, kAnswerWidth, kAnswerButtonHeight - 4, 4 };
    case TextPlace::Explanation:
        return { "explanation", kInfoWidth, kInfoWidth, kInfoHeight, 100 };
    case TextPlace::CategoryRow:
        return { "category name", kRowWidth - kRowTextMargin, kCategoryTextRight - kRowTextLeft, kRowHeight - 8, 2 };
    case TextPlace::SubsectionRow:
        return { "subsection name", kRowWidth - kRowTextMargin, kSubsectionTextRight - kRowTextLeft, kRowHeight - 8,
            2 };
    }
    return { "text", 0, 0, 0, 0 };
}

bool needsNoGlyph(char32_t c) { return c == U' ' || c == 0xA0 || c == 0xAC; }

void checkText(const FontPair& fonts, TextPlace place, const std::string& utf8, const std::string& where,
    std::vector<std::string>& faults)
{
    TextBox box = textBox(place);
    std::u32string text;
    size_t bad = 0;
    if (!decodeUtf8(utf8, text, &bad)) {
        faults.push_back(where + ": " + box.what + " is not UTF-8 (byte " + std::to_string(bad) + ")");
        return;
    }
    if (text.empty()) {
        faults.push_back(where + ": empty " + box.what);
        return;
    }
    for (char32_t c : text) {
        // C0 controls, DEL and the C1 range 0x80 to 0x9F.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            faults.push_back(where + ": " + box.what + " holds control character " + hex(c));
            return;
        }
        if (!needsNoGlyph(c) && (!fonts.low->has(c) || !fonts.high->has(c))) {
            faults.push_back(where + ": character " + hex(c) + " of the " + box.what + " is not in the main font");
            return;
        }
    }
    for (int scale = 1; scale <= 2; ++scale) {
        const BitmapFontReader& font = scale == 1 ? *fonts.low : *fonts.high;
        const char* res = scale == 1 ? "low" : "high";
        // Box sizes double at high resolution: the question's 217 becomes 434.
        std::vector<std::u32string> lines = splitText(text, font, box.splitWidth * scale);
        for (const std::u32string& line : lines) {
            int w = lineWidth(line, font);
            if (w > box.lineRight * scale) {
                faults.push_back(where + ": a line of the " + box.what + " is " + std::to_string(w) + " px wide at "
                    + res + " resolution; room for " + std::to_string(box.lineRight * scale)
                    + " (a word too long to break?)");
                return;
            }
        }
        int n = int(lines.size());
        // Count and pixel height both bind: with a 14-pixel font a 100-pixel question box fits 7
        // lines by height, so the cap of 6 decides and the message reports 6.
        if (n > box.maxLines || n * font.height() > box.height * scale) {
            faults.push_back(where + ": the " + box.what + " takes " + std::to_string(n) + " lines at " + res
                + " resolution; its box holds "
                + std::to_string(std::min(box.maxLines, box.height * scale / font.height())));
            return;
        }
    }
}

void checkLiteral(const FontPair& fonts, const std::string& utf8, int width, std::vector<std::string>& faults)
{
    std::u32string text;
    // No breaking here: the literal must fit one line. A width fault does not return, so one
    // literal can fault at both resolutions.
    decodeUtf8(utf8, text);
    for (int scale = 1; scale <= 2; ++scale) {
        const BitmapFontReader& font = scale == 1 ? *fonts.low : *fonts.high;
        for (char32_t c : text)
            if (!needsNoGlyph(c) && !font.has(c)) {
                faults.push_back("main font: character " + hex(c) + " of \"" + utf8 + "\" is missing");
                return;
            }
        if (lineWidth(text, font) > width * scale)
            faults.push_back("main font: \"" + utf8 + "\" is " + std::to_string(lineWidth(text, font))
                + " px wide; its place holds " + std::to_string(width * scale));
    }
}

} // namespace bundle
