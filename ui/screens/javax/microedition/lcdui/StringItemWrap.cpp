/*
 * Breaks text into lines that fit a pixel width, for StringItem's lines and, through the static
 * wrapTextLine, for TextField's rows. Each call of wrapTextLine returns one line and where the
 * next begins; wrapTextLines calls it until nothing is left and places each line by the item's
 * horizontal layout.
 */
#include "javax/microedition/lcdui/Font.h"
#include "javax/microedition/lcdui/StringItem.h"

namespace javax::microedition::lcdui {

using java::lang::String;

namespace {
    constexpr unsigned short LF = 0x0A;

    // Blanks end a word and are skipped before the next line; a line feed is not one of them.
    bool isBlank(unsigned short c) { return c == ' ' || c == '\t' || c == '\r'; }
}

JavaPtr<String> StringItem::wrapTextLine(
    int start, int maxWidth, int* nextStart, bool* hyphenated, JavaPtr<String> text, JavaPtr<Font> font)
{
    if (!text || !font)
        return nullptr;
    int length = text->length();
    if (length == 0) {
        if (nextStart)
            *nextStart = -1;
        if (hyphenated)
            *hyphenated = false;
        // An empty text is its own single line, with nothing after it.
        return text;
    }
    int hyphenWidth = font->charWidth('-');
    int split = -1;
    bool hyphen = false;
    if (text->charAt(start) == LF) {
        split = start;
    } else {
        // fitEnd marks the last non-blank character that still leaves room for a hyphen, wordEnd
        // the last character of the latest word that a blank followed.
        int width = 0;
        int wordEnd = -1;
        int fitEnd = -1;
        bool inWord = true;
        for (int i = start; i < length; ++i) {
            unsigned short c = text->charAt(i);
            if (c == LF) {
                split = i;
                break;
            }
            if (isBlank(c)) {
                if (inWord)
                    wordEnd = i - 1;
                width += font->charWidth(c);
                inWord = false;
            } else {
                width += font->charWidth(c);
                if (width + hyphenWidth <= maxWidth)
                    fitEnd = i;
                inWord = true;
            }
            if (width > maxWidth) {
                // On overflow a word break wins, then a hyphenated cut. With 6-pixel characters
                // and width 30, "hello world" overflows at the blank and gives "hello" with next
                // start 6; "abcdefgh" gives "abcd-" with next start 4.
                if (wordEnd != -1) {
                    split = wordEnd;
                } else if (fitEnd != -1) {
                    split = fitEnd;
                    hyphen = true;
                } else {
                    // At least the overflowing character goes on the line, so every call moves on.
                    split = i;
                }
                break;
            }
        }
    }
    JavaPtr<String> line;
    int next = -1;
    if (split == -1) {
        line = text->substring(start);
    } else {
        line = text->substring(start, split + 1);
        // The next line begins at the first non-blank after the split, so blanks there are
        // dropped; -1 if only blanks remain.
        for (int i = split + 1; i < length; ++i) {
            if (!isBlank(text->charAt(i))) {
                next = i;
                break;
            }
        }
    }
    int lineLength = line->length();
    // A line that was only a line feed becomes empty, so each further line feed yields an empty
    // line.
    if (lineLength == 1 && line->charAt(0) == LF)
        line = jstr("");
    else if (lineLength > 0 && line->charAt(lineLength - 1) == LF)
        line = line->substring(0, lineLength - 1);
    if (hyphen)
        line = line + jstr("-");
    if (nextStart)
        *nextStart = next;
    if (hyphenated)
        *hyphenated = hyphen;
    return line;
}

void StringItem::wrapTextLines(int width)
{
    if (!text)
        return;
    if (width == -1)
        width = usableFormWidth();
    lines = new JArray<JavaPtr<String>>();
    lineX = new JArray<int>();
    lineY = new JArray<int>();
    int wrapWidth = widthLocked ? preferredWidth : usableFormWidth();
    JavaPtr<Font> measure = measuringFont();
    int start = 0;
    int top = 0;
    for (;;) {
        int next = -1;
        JavaPtr<String> line = wrapTextLine(start, wrapWidth, &next, nullptr, text, measure);
        int lineWidth = measure->stringWidth(line);
        int left = 0;
        switch (getLayout() & 3) {
        case LAYOUT_RIGHT:
            // Right and centre alignment shift by the free width: a 40-pixel line in width 100
            // starts at 60 or 30.
            left = width - lineWidth;
            break;
        case LAYOUT_CENTER:
            left = (width - lineWidth) / 2;
            break;
        default:
            break;
        }
        lines->append(line);
        lineX->append(left);
        lineY->append(top);
        if (next == -1)
            break;
        start = next;
        top += measure->getHeight();
    }
}

} // namespace javax::microedition::lcdui
