#pragma once
// A bundle directory as the quiz's engine reads it: the resource handler over the directory, the image cache
// over its resources, and at each resolution the main and numbers fonts in the two font slots with the line
// breaker measuring through them. The checker asks its questions through these, so it sees what the quiz sees.
#include "JArray.h"
#include "engine/images/ImageCache.h"
#include "engine/resources/ResourceHandler.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextSplitter.h"
#include "java/lang/String.h"

#include <memory>
#include <string>
#include <vector>

namespace bundle {

// The runtime's file layer reads every bundle file relative to one recorded directory, as the program sets it
// at start-up. This makes dir that directory for the scope's life and then puts the previous one back.
class BundleDirectoryScope {
public:
    explicit BundleDirectoryScope(const std::string& dir);
    ~BundleDirectoryScope();
    BundleDirectoryScope(const BundleDirectoryScope&) = delete;
    BundleDirectoryScope& operator=(const BundleDirectoryScope&) = delete;

private:
    std::string m_previous;
};

// The fonts of one resolution: scale 1 for the 320 x 480 screen, 2 for 640 x 960.
struct EngineFonts {
    int scale = 1;
    std::unique_ptr<engine::text::Fonts> fonts;
    std::unique_ptr<engine::text::TextSplitter> splitter;
    int mainSlot = -1;
    int numbersSlot = -1;
};

class EngineReaders {
public:
    using Bytes = engine::ResourceHandler::Bytes;
    using String = java::lang::String;

    // The bundle directory must stay recorded (a BundleDirectoryScope) while the readers are used.
    EngineReaders();
    EngineReaders(const EngineReaders&) = delete;
    EngineReaders& operator=(const EngineReaders&) = delete;

    // Reads the resource map and loads block 0, as start-up does. False with the engine's error text.
    bool open(std::string& error);

    engine::ResourceHandler& resources() { return m_resources; }
    engine::ImageCache& images() { return m_images; }

    // Loads the bitmap fonts of both resolutions into font slots, main font first as the quiz does.
    void loadFonts(int mainLow, int numbersLow, int mainHigh, int numbersHigh);
    EngineFonts& fonts(int scale) { return scale == 1 ? m_low : m_high; }

    // The whole bundle file name ("topics.dat"); empty when missing.
    Bytes file(const std::string& name);

private:
    void loadFontsAt(EngineFonts& f, int scale, int main, int numbers);

    engine::ResourceHandler m_resources;
    engine::ImageCache m_images;
    EngineFonts m_low;
    EngineFonts m_high;
};

// Text between the engine's strings and the checker's messages.
JavaPtr<java::lang::String> javaString(const std::u32string& text);
JavaPtr<java::lang::String> javaStringFromUtf8(const std::string& utf8);
std::string utf8Of(const JavaPtr<java::lang::String>& s);

} // namespace bundle
