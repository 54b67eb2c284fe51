/*
 * Connects the checker to the quiz engine. It holds a scope that swaps the runtime's recorded
 * bundle directory, builds the engine's resource, image and font readers, and converts between
 * UTF-8 and the engine's UTF-16 strings.
 */
#include "EngineReaders.h"

#include "Content.h"

#include "java/io/FilePaths.h"
#include "javax/microedition/io/Utf8Text.h"

namespace bundle {

BundleDirectoryScope::BundleDirectoryScope(const std::string& dir)
    : m_previous(appPathIs())
{
    setAppPathIs(dir.c_str());
}

BundleDirectoryScope::~BundleDirectoryScope() { setAppPathIs(m_previous.c_str()); }

// The image cache reads through m_resources, which is declared before m_images and so is built
// first.
EngineReaders::EngineReaders()
    : m_images([this](int id) { return m_resources.getResourceByteArray(id); })
{
}

bool EngineReaders::open(std::string& error)
{
    if (!m_resources.initTolvane(error))
        return false;
    m_resources.loadResourceBlock(engine::ResourceHandler::RESBLOCKID_RESOURCES);
    return true;
}

void EngineReaders::loadFonts(int mainLow, int numbersLow, int mainHigh, int numbersHigh)
{
    loadFontsAt(m_low, 1, mainLow, numbersLow);
    loadFontsAt(m_high, 2, mainHigh, numbersHigh);
}

void EngineReaders::loadFontsAt(EngineFonts& f, int scale, int main, int numbers)
{
    f.scale = scale;
    f.fonts = std::make_unique<engine::text::Fonts>(
        m_images, [this](int id) { return m_resources.getResourceShortArray(id); }, [scale] { return 480 * scale; });
    engine::text::Fonts* fonts = f.fonts.get();
    // The splitter measures through a raw pointer to this Fonts; it is declared after fonts in
    // EngineFonts, so it is destroyed first.
    f.splitter = std::make_unique<engine::text::TextSplitter>(
        [fonts](int slot, unsigned short c) { return fonts->getCharWidth(slot, c); });
    f.mainSlot = fonts->loadBitmapFont(main, -1);
    f.numbersSlot = fonts->loadBitmapFont(numbers, -1);
}

EngineReaders::Bytes EngineReaders::file(const std::string& name)
{
    return m_resources.loadFileFromJar(java::io::stringFromBytes(name), -1);
}

JavaPtr<java::lang::String> javaString(const std::u32string& text)
{
    std::vector<unsigned short> units;
    for (char32_t c : text) {
        // Characters above U+FFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<unsigned short>(0xD800 + (c >> 10)));
            units.push_back(static_cast<unsigned short>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<unsigned short>(c));
        }
    }
    return new java::lang::String(units.data(), int(units.size()));
}

JavaPtr<java::lang::String> javaStringFromUtf8(const std::string& utf8)
{
    std::u32string text;
    // The result is ignored, so malformed UTF-8 yields only the characters decoded before the bad
    // byte.
    decodeUtf8(utf8, text);
    return javaString(text);
}

std::string utf8Of(const JavaPtr<java::lang::String>& s)
{
    std::string out;
    if (!s)
        return out;
    for (int i = 0; i < s->count; ++i) {
        char32_t c = s->units[i];
        // A high surrogate followed by a low one is joined back into one code point; an unpaired
        // surrogate goes to appendUtf8 unchanged.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s->count && s->units[i + 1] >= 0xDC00 && s->units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (s->units[++i] - 0xDC00);
        javax::microedition::io::appendUtf8(out, c);
    }
    return out;
}

} // namespace bundle
