#pragma once
// Breaks text into lines no wider than a width in a font slot: at spaces, line feeds and hyphenation guidelines.
#include "engine/text/EncString.h"
#include <functional>

namespace engine::text {

class TextSplitter {
public:
    using StringArray = JArray<JavaPtr<String>>;
    // The canvas's getCharWidth(slot, c): the width every measurement of the breaker uses.
    using CharWidth = std::function<int(int slot, unsigned short c)>;

    explicit TextSplitter(CharWidth charWidth);

    // Null for a null (or malformed) input, otherwise at least one line.
    JavaPtr<StringArray> splitENCString(const JavaPtr<ByteArray>& enc, int font, int width);
    JavaPtr<StringArray> splitString(const JavaPtr<String>& text, int font, int width);

private:
    CharWidth m_charWidth;
};

} // namespace engine::text
