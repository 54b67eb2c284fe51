/*
 * Checks bundle texts with the engine's own fonts and line breaker, after static_asserts tie the
 * builder's box sizes to the quiz's build parameters. check() runs its tests in a fixed order:
 * empty text, control characters, missing glyphs, then for each resolution the split, the line
 * widths and the line count. It stops at the first fault, so each text yields at most one message.
 * checkLiteral only looks up glyphs and measures one line.
 */
#include "EngineTextChecks.h"

#include "Roles.h"

#include "engine/BuildParameters.h"

#include <algorithm>
#include <cstdio>

namespace bundle {

// The boxes the builder fits text to must be the ones the quiz splits at.
static_assert(
    kQuestionWidth == BuildParameters::PARAM_QUESTION_BOX_WIDTH - 2 * BuildParameters::PARAM_QUESTION_BOX_BORDER,
    "question split width differs from the quiz's");
static_assert(kQuestionHeight == BuildParameters::PARAM_QUESTION_BOX_HEIGHT, "question box height differs");
static_assert(kAnswerWidth == BuildParameters::PARAM_ANSWER_SPLIT_TEXT_LIMIT, "answer split width differs");
static_assert(kInfoWidth == BuildParameters::PARAM_INFOBOX_WIDTH - 2 * BuildParameters::PARAM_INFOBOX_BORDER,
    "explanation split width differs");
static_assert(kInfoHeight == BuildParameters::PARAM_INFOBOX_HEIGHT - 2 * BuildParameters::PARAM_INFOBOX_BORDER,
    "explanation box height differs");

namespace {

    // e.g. 9 gives "U+0009"; the code point always has at least four hex digits.
    std::string hex(unsigned c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", c);
        return buf;
    }

    // Covers the C0 controls, DEL and the C1 range 0x80 to 0x9F.
    bool isControl(unsigned c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

} // namespace

EngineTextChecker::EngineTextChecker(EngineReaders& readers)
    : m_readers(readers)
{
}

int EngineTextChecker::missingCharacter(const java::lang::String& text)
{
    for (int i = 0; i < text.count; ++i) {
        unsigned short c = text.units[i];
        // Characters for which needsNoGlyph holds are skipped; every other code unit, surrogate
        // halves included, must be in the main font at both scales.
        if (needsNoGlyph(c))
            continue;
        for (int scale = 1; scale <= 2; ++scale) {
            EngineFonts& f = m_readers.fonts(scale);
            if (f.fonts->getBitmapFontCharacterIndex(f.mainSlot, c) < 0)
                return c;
        }
    }
    return -1;
}

void EngineTextChecker::check(TextPlace place, const JavaPtr<java::lang::String>& text, const std::string& where,
    std::vector<std::string>& faults)
{
    TextBox box = textBox(place);
    // A null string counts as empty.
    if (!text || text->count == 0) {
        faults.push_back(where + ": empty " + box.what);
        return;
    }
    for (int i = 0; i < text->count; ++i)
        if (isControl(text->units[i])) {
            faults.push_back(where + ": " + box.what + " holds control character " + hex(text->units[i]));
            return;
        }
    int missing = missingCharacter(*text);
    if (missing >= 0) {
        faults.push_back(
            where + ": character " + hex(unsigned(missing)) + " of the " + box.what + " is not in the main font");
        return;
    }
    for (int scale = 1; scale <= 2; ++scale) {
        EngineFonts& f = m_readers.fonts(scale);
        const char* res = scale == 1 ? "low" : "high";
        JavaPtr<engine::text::TextSplitter::StringArray> lines
            = f.splitter->splitString(text, f.mainSlot, box.splitWidth * scale);
        if (!lines) {
            faults.push_back(where + ": the engine's line breaker refuses the " + box.what);
            return;
        }
        for (int i = 0; i < lines->length; ++i) {
            int w = f.fonts->getStringWidth(f.mainSlot, lines->span()[i]);
            // Each split line is measured against lineRight, not splitWidth.
            if (w > box.lineRight * scale) {
                faults.push_back(where + ": a line of the " + box.what + " is " + std::to_string(w) + " px wide at "
                    + res + " resolution; room for " + std::to_string(box.lineRight * scale)
                    + " (a word too long to break?)");
                return;
            }
        }
        int n = lines->length;
        int lineHeight = f.fonts->getFontHeight(f.mainSlot);
        // Either limit fails the text. The reported room is the smaller of the two: with maxLines
        // 6, height 100 and a 24 px line at scale 2, 200 / 24 = 8, so room is 6.
        if (n > box.maxLines || n * lineHeight > box.height * scale) {
            int room = std::min(box.maxLines, lineHeight > 0 ? box.height * scale / lineHeight : 0);
            faults.push_back(where + ": the " + box.what + " takes " + std::to_string(n) + " lines at " + res
                + " resolution; its box holds " + std::to_string(room));
            return;
        }
    }
}

void EngineTextChecker::checkLiteral(const std::string& utf8, int width, std::vector<std::string>& faults)
{
    JavaPtr<java::lang::String> text = javaStringFromUtf8(utf8);
    // Unlike check(), this has no empty or control test, and it reports the width at both
    // resolutions instead of stopping at the first.
    int missing = missingCharacter(*text);
    if (missing >= 0) {
        faults.push_back("main font: character " + hex(unsigned(missing)) + " of \"" + utf8 + "\" is missing");
        return;
    }
    for (int scale = 1; scale <= 2; ++scale) {
        EngineFonts& f = m_readers.fonts(scale);
        int w = f.fonts->getStringWidth(f.mainSlot, text);
        if (w > width * scale)
            faults.push_back("main font: \"" + utf8 + "\" is " + std::to_string(w) + " px wide; its place holds "
                + std::to_string(width * scale));
    }
}

} // namespace bundle
