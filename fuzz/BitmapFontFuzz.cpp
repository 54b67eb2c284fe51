// The bitmap font loader over arbitrary bytes. A font that loads must draw every code of its map, plus a
// missing one, into a small target at awkward positions without touching memory outside it.
#include "decode/BitmapFontParser.h"
#include "javax/microedition/lcdui/BitmapFontSystem.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <cstdint>
#include <string>
#include <vector>

using javax::microedition::lcdui::BitmapFontSystem;
using javax::microedition::lcdui::Graphics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fontdata::BitmapFontTables tables;
    std::string error;
    if (!fontdata::parseBitmapFont(data, size, tables, error))
        return 0;
    if (!BitmapFontSystem::initFromBytes(data, size))
        abort();
    std::vector<unsigned short> units;
    for (int32_t entry : tables.charToIndex)
        units.push_back((unsigned short)(entry & 0xFFFF));
    units.push_back(0xFFFF);
    JavaPtr<java::lang::String> text = new java::lang::String(units.data(), int(units.size()));
    std::vector<uint32_t> target(24 * 20, 0xFFFFFFFFu);
    JavaPtr<Graphics> g = jnew<Graphics>();
    g->setSoftwareTarget(target.data(), 24, 20);
    g->drawString(text, -3, -2, Graphics::TOP | Graphics::LEFT);
    g->drawString(text, 24, 20, Graphics::BOTTOM | Graphics::RIGHT);
    g->setClip(5, 5, 7, 3);
    g->drawString(text, 12, 10, Graphics::VCENTER | Graphics::HCENTER);
    BitmapFontSystem::BitmapFontSystem_staticDestroy();
    BitmapFontSystem::m_initialised = false;
    return 0;
}
