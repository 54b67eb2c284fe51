/*
 * Measures each character of an ENC text with the slot's width function. When the text fits and
 * holds no line feed, it comes back as a single line. Otherwise a closing line feed is appended
 * and breakLines decides every line as an index range into the characters. Breaks fall at spaces,
 * line feeds and guideline positions; a hyphen guideline adds a hyphen's width to the fit test and
 * a '-' to the line that ends there. Hard spaces are measured as a space and only pass through
 * replaceHardSpaces when each line becomes a string.
 */
#include "engine/text/TextSplitter.h"
#include <utility>
#include <vector>

namespace engine::text {

namespace {

    constexpr unsigned short kSpace = 0x20;
    constexpr unsigned short kLineFeed = 0x0A;
    constexpr unsigned short kNoBreakSpace = 0x00A0;
    constexpr unsigned short kSecondHardSpace = 0x00AC;

    struct Line {
        int start;
        int end;
        bool hyphen;
    };

    // The position sits in the bits outside the type mask; a type of zero marks a hyphen point.
    int positionOf(int guideline) { return guideline & ~VZ_TEXT_GUIDELINE_TYPE_MASK; }
    bool isHyphenPoint(int guideline) { return (guideline & VZ_TEXT_GUIDELINE_TYPE_MASK) == 0; }

    // The breaker decides every line once; the caller turns the list into strings, so counting and filling can never
    // disagree. chars holds the text plus a closing line feed; widths one entry per character of chars.
    std::vector<Line> breakLines(const std::vector<unsigned short>& chars, const std::vector<int>& widths,
        const std::vector<int>& guides, int width, int spaceW, int hyphenW)
    {
        std::vector<Line> lines;
        // n is the index of the appended line feed, so the loop always reaches it and closes the
        // last line.
        const int n = int(chars.size()) - 1;
        const int guideCount = int(guides.size());
        long long lineWidth = 0, wordWidth = 0;
        int lineStart = 0, since = 0, g = 0;
        for (int i = 0; i <= n; ++i) {
            unsigned short c = chars[size_t(i)];
            // Only the next guideline is compared, so guidelines must come in ascending position
            // order or later ones are never seen.
            bool guide = g < guideCount && positionOf(guides[size_t(g)]) == i;
            int extra = guide && isHyphenPoint(guides[size_t(g)]) ? hyphenW : 0;
            // A character that is not a break point grows the current word; since counts its
            // characters so that i - since finds where the word began.
            if (c != kSpace && c != kLineFeed && !guide) {
                wordWidth += c == kNoBreakSpace || c == kSecondHardSpace ? spaceW : widths[size_t(i)];
                ++since;
                continue;
            }
            if (wordWidth + lineWidth + extra > width) {
                int breakPos = i - since;
                // On an empty line nothing is pushed and lineStart stays put, so a word wider than
                // the width is never split and stays over-wide on its own line.
                if (lineWidth != 0) {
                    int end = breakPos;
                    if (end - 1 >= lineStart && chars[size_t(end - 1)] == kSpace)
                        --end;
                    // The line gets a hyphen when the previous guideline lies exactly at the break
                    // and is a hyphen point, meaning the word was cut there.
                    bool hyphen = g > 0 && positionOf(guides[size_t(g - 1)]) == breakPos
                        && isHyphenPoint(guides[size_t(g - 1)]);
                    lines.push_back({ lineStart, end < lineStart ? lineStart : end, hyphen });
                }
                lineStart = breakPos;
                lineWidth = 0;
            }
            if (c == kSpace)
                lineWidth += spaceW;
            long long pieceWidth = wordWidth;
            // At a guideline the character at i opens the next piece, so its width seeds the word
            // and since starts at 1.
            if (guide) {
                wordWidth = widths[size_t(i)];
                since = 1;
            } else {
                wordWidth = 0;
                since = 0;
            }
            // A line feed ends the line just before it, without the feed itself, and the next line
            // begins after it.
            if (c == kLineFeed) {
                lines.push_back({ lineStart, i < lineStart ? lineStart : i, false });
                lineStart = i + 1;
                lineWidth = 0;
            } else {
                lineWidth += pieceWidth;
            }
            if (guide)
                ++g;
        }
        return lines;
    }

} // namespace

TextSplitter::TextSplitter(CharWidth charWidth)
    : m_charWidth(std::move(charWidth))
{
}

JavaPtr<TextSplitter::StringArray> TextSplitter::splitString(const JavaPtr<String>& text, int font, int width)
{
    return splitENCString(EncString::getENCStringFromString(text), font, width);
}

JavaPtr<TextSplitter::StringArray> TextSplitter::splitENCString(const JavaPtr<ByteArray>& enc, int font, int width)
{
    std::vector<unsigned short> chars;
    std::vector<int> guides;
    if (!EncString::decodeChars(enc, chars) || !EncString::decodeGuidelines(enc, guides))
        return nullptr;
    // Without a width function every character measures 0, so any text without a line feed fits on
    // one line when the width is not negative.
    auto measure = [&](unsigned short c) { return m_charWidth ? m_charWidth(font, c) : 0; };
    const int n = int(chars.size());
    // The extra entry, left at 0, is the width of the line feed appended later.
    std::vector<int> widths(size_t(n) + 1, 0);
    long long total = 0;
    bool hasLineFeed = false;
    for (int i = 0; i < n; ++i) {
        widths[size_t(i)] = measure(chars[size_t(i)]);
        total += widths[size_t(i)];
        hasLineFeed = hasLineFeed || chars[size_t(i)] == kLineFeed;
    }
    // This fast path returns the text whole, so no guideline is ever applied to it.
    if (total <= width && !hasLineFeed) {
        JavaPtr<StringArray> one = new StringArray(1);
        one->span()[0] = EncString::replaceHardSpaces(EncString::makeString(chars.data(), n));
        return one;
    }
    chars.push_back(kLineFeed);
    std::vector<Line> lines = breakLines(chars, widths, guides, width, measure(kSpace), measure('-'));
    JavaPtr<StringArray> out = new StringArray(int(lines.size()));
    for (size_t k = 0; k < lines.size(); ++k) {
        std::vector<unsigned short> text(chars.begin() + lines[k].start, chars.begin() + lines[k].end);
        if (lines[k].hyphen)
            text.push_back('-');
        out->span()[k] = EncString::replaceHardSpaces(EncString::makeString(text.data(), int(text.size())));
    }
    return out;
}

} // namespace engine::text
