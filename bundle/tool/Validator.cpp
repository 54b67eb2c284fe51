/*
 * Runs a bundle directory through the engine's and the quiz's own readers and collects faults and
 * notes in a CheckReport. checkBundle makes one Checker, whose run calls the checks in a fixed
 * order: the checksums, then the resource map; only when the map parses do the pack, id, font,
 * picture, table, sound and language checks follow. checkFonts sets m_fontsOk, and the question
 * and literal text checks run only when it is true. Each part that may throw runs inside attempt,
 * which turns the exception into a fault under that file's name so the remaining checks still run.
 */
#include "Validator.h"

#include "Bytes.h"
#include "Content.h"
#include "EngineReaders.h"
#include "EngineTextChecks.h"
#include "QuestionDb.h"
#include "Roles.h"

#include "audio/SoundDecoder.h"
#include "decode/BitmapFontParser.h"
#include "engine/resources/BundleChecksums.h"
#include "engine/resources/ResourceMap.h"
#include "engine/text/EncString.h"
#include "engine/text/LanguageTable.h"
#include "java/io/FilePaths.h"
#include "java/lang/Exception.h"
#include "java/lang/Throwable.h"
#include "javax/microedition/lcdui/Image.h"
#include "quiz/QuestionDatabase.h"
#include "quiz/TopicsFile.h"

#include <algorithm>
#include <dirent.h>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>

namespace bundle {

namespace {

    using engine::ImageCache;
    using java::lang::String;
    using Image = javax::microedition::lcdui::Image;
    using JBytes = EngineReaders::Bytes;

    // Size of a file, or -1 when there is none.
    long long fileSize(const std::string& path)
    {
        // A directory or other non-regular entry counts as missing, like a failed stat.
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return -1;
        return st.st_size;
    }

    Bytes vectorOf(const JBytes& a)
    {
        // A null array gives empty bytes.
        if (!a)
            return {};
        const uint8_t* p = reinterpret_cast<const uint8_t*>(a->span());
        return Bytes(p, p + a->length);
    }

    // Bytes writeUTF gives the string: its length field and the modified UTF-8.
    size_t writtenUtfSize(const JavaPtr<String>& s)
    {
        // Two bytes for the length field; modified UTF-8 writes U+0000 as two bytes, hence c >= 1
        // for the one-byte case. "é" (U+00E9) counts 2 + 2 = 4, and a null string counts 2.
        size_t n = 2;
        for (int i = 0; s && i < s->count; ++i) {
            unsigned c = s->units[i];
            n += c >= 1 && c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
        return n;
    }

    bool sameText(const JavaPtr<String>& a, const JavaPtr<String>& b)
    {
        // A null on either side compares unequal, even two nulls.
        return a && b && a->count == b->count && std::equal(a->units, a->units + a->count, b->units);
    }

    // Texts a player reads as the same: equal but for letter case or blanks around them.
    bool readsTheSame(const JavaPtr<String>& a, const JavaPtr<String>& b)
    {
        // Compares after trimming and ignoring case, so " Paris" and "paris" read the same; a null
        // never reads the same as anything.
        return a && b && a->trim()->equalsIgnoreCase(b->trim());
    }

    // A RIFF file's own sizes against the bytes it has: the RIFF size, then each chunk, whose data must all be
    // there (a decoder plays a cut sound as a shorter one without complaint). Empty when they agree.
    std::string riffFault(const Bytes& b)
    {
        // Little-endian read; the caller has checked at least 12 bytes, and the chunk loop reads
        // only where 8 bytes remain.
        auto le32 = [&](size_t at) {
            return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
        };
        uint64_t riff = le32(4);
        // encodeWav writes 36 + data bytes here, so a sound with 100 data bytes is 144 bytes long
        // with RIFF size 136: 136 + 8 = 144.
        if (riff + 8 != b.size())
            return "its RIFF size is " + std::to_string(riff) + " but " + std::to_string(b.size() - 8)
                + " bytes follow it";
        // Chunks start at byte 12, after the RIFF tag, its size and the form type.
        for (size_t at = 12; at < b.size();) {
            if (b.size() - at < 8)
                return "it ends inside a chunk header at byte " + std::to_string(at);
            std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
            uint64_t size = le32(at + 4);
            // The subtraction cannot wrap: the check above left at least 8 bytes.
            if (size > b.size() - at - 8)
                return "its \"" + id + "\" chunk claims " + std::to_string(size) + " bytes but "
                    + std::to_string(b.size() - at - 8) + " follow";
            // An odd-sized chunk is followed by a pad byte: a 5-byte chunk moves on 8 + 5 + 1 = 14
            // bytes.
            at += 8 + size + (size & 1);
        }
        return "";
    }

    // Whether every pixel of the image is opaque, read back through the image's own accessor.
    bool opaque(Image& img)
    {
        // Reads one row at a time into a buffer w ints wide; a pixel's alpha is its top byte, and
        // anything below 0xFF fails.
        int w = img.getWidth(), h = img.getHeight();
        JavaPtr<JArray<int>> row = new JArray<int>(w);
        for (int y = 0; y < h; ++y) {
            img.getRGB(row, 0, w, 0, y, w, 1);
            for (int x = 0; x < w; ++x)
                if ((uint32_t(row->span()[x]) >> 24) != 0xFF)
                    return false;
        }
        return true;
    }

    // The name the quiz opens a bundle picture by: "Default_png" is "/Default.png".
    std::string programName(const std::string& file)
    {
        // "mq_loading_anim_01_LOW_png" becomes "/mq_loading_anim_01_LOW.png"; a name without the
        // suffix only gains the slash.
        std::string name = "/" + file;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "_png") == 0)
            name.replace(name.size() - 4, 4, ".png");
        return name;
    }

    class Checker {
    public:
        // Members are built in declaration order: m_scope takes the directory before m_engine is
        // built, and m_text is handed m_engine after it exists.
        explicit Checker(std::string dir)
            : m_dir(std::move(dir))
            , m_scope(m_dir)
            , m_text(m_engine)
        {
        }

        CheckReport run()
        {
            // Works on the directory alone, so it runs even when the map will not open.
            checkChecksums();
            attempt("resmap", [&] { openMap(); });
            // Every check in this block reads through the opened map, so none runs without it.
            if (m_mapOpen) {
                checkPacks();
                checkResolution();
                checkFonts();
                checkPictures();
                checkTables();
                checkSounds();
                attempt("en", [&] { checkLanguage(); });
            }
            // Questions are checked whatever the map's state; without it m_fontsOk stays false and
            // their text checks are skipped.
            attempt(kTopicsName, [&] { checkQuestions(); });
            checkFilePictures();
            // The runtime font is optional: only a present file is checked.
            if (fileExists(m_dir + "/vzbmpfnt"))
                attempt("vzbmpfnt", [&] { checkRuntimeFont(); });
            // The report is moved out, leaving m_report moved-from; checkBundle calls run once on
            // a temporary Checker.
            return std::move(m_report);
        }

    private:
        void fault(const std::string& file, const std::string& what) { m_report.faults.push_back(file + ": " + what); }
        void note(const std::string& what) { m_report.notes.push_back(what); }

        void attempt(const std::string& file, const std::function<void()>& f)
        {
            try {
                f();
            } catch (const std::exception& e) {
                fault(file, e.what());
            } catch (const java::lang::Throwable&) {
                fault(file, "the engine's reader threw on it");
            }
        }

        engine::ResourceHandler& handler() { return m_engine.resources(); }
        ImageCache& images() { return m_engine.images(); }

        // Start-up's reading of the map; then what the engine's reader lets pass: bytes after the last table.
        void openMap()
        {
            std::string error;
            if (!m_engine.open(error))
                throw FormatError(error);
            JBytes bytes = m_engine.file("resmap");
            // m_mapOpen is set as soon as the parse succeeds, so the size faults below do not stop
            // the later checks.
            if (!engine::ResourceMap::parse(
                    reinterpret_cast<const uint8_t*>(bytes->span()), size_t(bytes->length), m_map, error))
                throw FormatError(error);
            m_mapOpen = true;
            // Adds up what the parse consumed: the header, both entry tables as raw bytes at nine
            // per entry, six bytes per key, four bytes before each table and four per value, and
            // two single bytes. Only a longer file is reported.
            size_t size = size_t(engine::ResourceMap::kHeaderBytes) + m_map.blockEntries.size()
                + m_map.resourceEntries.size() + 1 + 6 * size_t(m_map.keyCount) + 1;
            for (const auto& t : m_map.tables)
                size += 4 + (t ? 4 * t->size() : 0);
            if (size_t(bytes->length) > size)
                fault("resmap", std::to_string(size_t(bytes->length) - size) + " bytes after the last table");
            // A different count is a fault but checks go on; checkResolution then reports each id
            // at or beyond the map's count.
            if (m_map.resourceCount != kResourceCount)
                fault("resmap",
                    "holds " + std::to_string(m_map.resourceCount) + " resources; the quiz uses "
                        + std::to_string(kResourceCount));
        }

        // One nine-byte entry: owner is a signed byte, negative meaning a loose file for a
        // resource or no pack for a block.
        struct Entry {
            int owner;
            int64_t offset, length;
        };
        static Entry entryOf(const std::vector<uint8_t>& table, int index)
        {
            // Byte 0 is sign-extended through int8_t; offset and length follow as 32-bit values
            // read by readInt32. index is not checked here: callers keep it below the entry count.
            const uint8_t* e = table.data() + size_t(index) * 9;
            return { int8_t(e[0]), engine::readInt32(e + 1), engine::readInt32(e + 5) };
        }

        // The engine reads a pack only up to its furthest block and a missing or short pack as zeros, so a short
        // file is found here, from the file's own size.
        void checkPacks()
        {
            // reach holds, per pack, the furthest byte any of its blocks needs: blocks at 0 for
            // 100 bytes and at 100 for 150 bytes in pack 0 give 250.
            std::map<int, int64_t> reach;
            for (int b = 0; b < m_map.blockCount; ++b) {
                Entry e = entryOf(m_map.blockEntries, b);
                if (e.owner >= 0)
                    reach[e.owner] = std::max(reach[e.owner], e.offset + e.length);
            }
            for (auto [pack, end] : reach) {
                std::string name = "pk" + std::to_string(pack);
                long long size = fileSize(m_dir + "/" + name);
                // A missing pack is recorded as size 0, so checkResolution counts none of its
                // resources as resolved.
                m_packSizes[pack] = std::max(size, 0LL);
                if (size < 0)
                    fault(name, "is missing; the engine would read every resource in it as zeros");
                else if (size < end)
                    fault(name,
                        "holds " + std::to_string(size) + " bytes but its blocks reach byte " + std::to_string(end)
                            + "; the engine would read zeros beyond its end");
            }
        }

        // Every id through the engine's getResourceByteArray, and its entry against the files behind it.
        void checkResolution()
        {
            int resolved = 0;
            // Walks the quiz's count of ids, not the map's, so each id the map lacks is named.
            for (int id = 0; id < kResourceCount; ++id) {
                std::string label = "resource " + std::to_string(id);
                if (id >= m_map.resourceCount) {
                    fault(label, "is not in the resource map");
                    continue;
                }
                Entry e = entryOf(m_map.resourceEntries, id);
                JBytes bytes = handler().getResourceByteArray(id);
                if (e.owner < 0) {
                    // A loose file may be longer than its entry's length but not shorter; a
                    // missing file gives -1 and fails the same test.
                    long long size = fileSize(m_dir + "/ur" + std::to_string(id));
                    if (size < e.length)
                        fault(label,
                            "its loose file ur" + std::to_string(id) + " is missing or shorter than "
                                + std::to_string(e.length) + " bytes");
                    else
                        ++resolved;
                    continue;
                }
                Entry block = entryOf(m_map.blockEntries, e.owner);
                // The engine returned nothing: the reason is picked from the block's owner, then
                // from whether start-up loaded that pack, and otherwise the read ran off the
                // pack's end.
                if (!bytes) {
                    if (block.owner < 0)
                        fault(label, "lies in block " + std::to_string(e.owner) + ", which is in no pack");
                    else if (!handler().resource_packs[block.owner])
                        fault(label,
                            "lies in block " + std::to_string(e.owner) + " of pack " + std::to_string(block.owner)
                                + ", which start-up never loads");
                    else
                        fault(label, "runs past the end of its pack");
                    continue;
                }
                // The resource must fit in its block, and its whole span in the real pack file; a
                // short pack was already reported by checkPacks, so here it only goes uncounted.
                if (e.offset + e.length > block.length)
                    fault(label, "runs past the end of block " + std::to_string(e.owner));
                else if (block.offset + e.offset + e.length <= m_packSizes[block.owner])
                    ++resolved;
            }
            note(std::to_string(resolved) + " of " + std::to_string(kResourceCount) + " resource ids resolve");
        }

        // Both fonts at both resolutions, loaded into font slots by the engine as the quiz loads them.
        void checkFonts()
        {
            // Loads the four fonts into engine slots as the quiz does; the slot numbers come back
            // in each scale's EngineFonts.
            m_engine.loadFonts(kMainFontLow, kNumbersFontLow, kMainFontHigh, kNumbersFontHigh);
            bool mainOk = true;
            for (int scale = 1; scale <= 2; ++scale) {
                EngineFonts& f = m_engine.fonts(scale);
                // The call comes before && so the main font is checked at both scales even after
                // the low one fails. m_fontsOk depends on the main fonts only; the numbers font is
                // searched for its twelve characters only when it passes checkFont.
                mainOk = checkFont(f, scale == 1 ? kMainFontLow : kMainFontHigh, f.mainSlot) && mainOk;
                int numbers = scale == 1 ? kNumbersFontLow : kNumbersFontHigh;
                if (checkFont(f, numbers, f.numbersSlot))
                    for (char c : std::string("0123456789/-"))
                        if (f.fonts->getBitmapFontCharacterIndex(f.numbersSlot, static_cast<unsigned short>(c)) < 0)
                            fault("font " + std::to_string(numbers), std::string("numbers font lacks '") + c + "'");
            }
            m_fontsOk = mainOk;
        }

        bool checkFont(EngineFonts& f, int base, int slot)
        {
            // A font takes three ids from base: the character table, the advance table at base + 1
            // and the glyph sheet at base + 2.
            std::string name = "font " + std::to_string(base);
            if (slot < 0) {
                fault(name, "the engine found no free font slot for it");
                return false;
            }
            JavaPtr<JArray<short>> table = handler().getResourceShortArray(base);
            // Element 0 is the glyph count, and character codes are read from element 2 on.
            if (!table || table->length < 2 || table->span()[0] < 1) {
                fault(name, "its character table (resource " + std::to_string(base) + ") holds no glyph count");
                return false;
            }
            int glyphs = table->span()[0];
            // Faults are counted from here, so the return value reflects only this font's checks.
            size_t before = m_report.faults.size();
            if (table->length - 2 < glyphs)
                fault(name,
                    "its character table lists " + std::to_string(table->length - 2) + " codes for "
                        + std::to_string(glyphs) + " glyphs");
            for (int k = 2; k < table->length; ++k)
                if (table->span()[k] < 0) {
                    fault(name, "a character code at or above U+8000, which the engine never matches");
                    break;
                }
            JavaPtr<JArray<short>> advances = handler().getResourceShortArray(base + 1);
            int advanceCount = advances ? advances->length : 0;
            if (advanceCount < glyphs)
                fault(name,
                    "its advance table has " + std::to_string(advanceCount) + " entries for " + std::to_string(glyphs)
                        + " glyphs");
            JBytes sheet = handler().getResourceByteArray(base + 2);
            // A missing or empty sheet reads as form 0 and so fails the form test below.
            int form = sheet && sheet->length > 0 ? uint8_t(sheet->span()[0]) : 0;
            // Any other form decodes to one image, and the fonts draw cell by cell: only glyph 0 would show.
            if ((form & 3) < 2 || !(form & ImageCache::IMAGEFORMAT_CONTAINSCELLINFO))
                fault(name, "its glyph sheet is not header form kind 2 with a cell table");
            // A sheet that does not decode leaves its entry free, and the next font's sheet may then be loaded
            // into that same entry: the entry must hold this font's sheet.
            int image = f.fonts->bitmap_font_image_ids[size_t(slot)];
            // image_cache_keys at 2 * image holds the resource id loaded into that entry; it must
            // be this font's base + 2.
            if (!images().inUse(image) || images().image_cache_keys[size_t(2 * image)] != base + 2) {
                fault(name, "its glyph sheet does not decode in the engine's image cache");
                return false;
            }
            // Cells across times cells down, e.g. 16 by 8 gives 128, which must be at least the
            // glyph count.
            int cells = images().getImageDimension(image, 0, 0, ImageCache::IMAGEDIMENSION_NUM_CELLS_WIDE)
                * images().getImageDimension(image, 0, 0, ImageCache::IMAGEDIMENSION_NUM_CELLS_HIGH);
            if (cells < glyphs)
                fault(name,
                    "its glyph sheet has " + std::to_string(cells) + " cells for " + std::to_string(glyphs)
                        + " glyphs");
            int height = f.fonts->getFontHeight(slot);
            if (height <= 0)
                fault(name, "the engine measures no line height");
            if (m_report.faults.size() != before)
                return false;
            // A note only for a font with no fault of its own.
            note(name + ": " + std::to_string(glyphs) + " glyphs, line height " + std::to_string(height));
            return true;
        }

        // Every picture through the image cache, loaded as the quiz loads screen pictures.
        void checkPictures()
        {
            int good = 0;
            for (const PictureRole& r : pictureRoles())
                for (int scale = 1; scale <= 2; ++scale) {
                    // The low id is checked at the role's size, the high id at twice it: MENU_BG_0
                    // must be 320 x 17 and 640 x 34.
                    int id = scale == 1 ? r.lowId : r.highId;
                    JBytes bytes = handler().getResourceByteArray(id);
                    // A null here was already reported by checkResolution.
                    if (!bytes)
                        continue; // reported with the ids
                    std::string label = r.name + " (resource " + std::to_string(id) + ")";
                    size_t before = m_report.faults.size();
                    // The palette of a screen picture is the next resource, another picture: only
                    // self-contained forms show as drawn.
                    int form = bytes->length > 0 ? uint8_t(bytes->span()[0]) : -1;
                    // Accepted first bytes: 0x89, 0, or any form with the full-colour flag; an
                    // empty resource reads as -1 and is faulted.
                    if (form != 0x89 && form != 0 && !(form >= 0 && (form & ImageCache::IMAGEFORMAT_FULLCOLOUR)))
                        fault(label, "needs a palette resource");
                    checkPicture(label, id, r.width * scale, r.height * scale, r.opaque);
                    // A picture at one scale counts as good only when it added no fault.
                    good += m_report.faults.size() == before;
                }
            note(std::to_string(good) + " pictures decode at their role sizes");
        }

        void checkPicture(const std::string& label, int id, int w, int h, bool mustBeOpaque)
        {
            // A negative slot means the cache had no room; the slot is unloaded at the end of each
            // check so the cache does not fill over the whole role list.
            int slot = images().loadImageID(id, -1, ImageCache::LOADIMAGETRANSFORM_NONE, false);
            if (slot < 0) {
                fault(label, "the engine's image cache is full");
                return;
            }
            if (!images().inUse(slot)) {
                fault(label, "does not decode in the engine's image cache");
                return;
            }
            int gotW = images().getImageDimension(slot, 0, 0, ImageCache::IMAGEDIMENSION_WIDTH);
            int gotH = images().getImageDimension(slot, 0, 0, ImageCache::IMAGEDIMENSION_HEIGHT);
            if (gotW != w || gotH != h)
                fault(label,
                    "is " + std::to_string(gotW) + "x" + std::to_string(gotH) + ", its role needs " + std::to_string(w)
                        + "x" + std::to_string(h));
            else if (mustBeOpaque && !opaque(*(*images().image_cache[slot])[0]))
                fault(label, "is a screen background but has transparent pixels");
            images().unloadImageID(slot);
        }

        void checkTables()
        {
            std::string thresholds = "thresholds (resource " + std::to_string(kThresholdsId) + ")";
            JBytes raw = handler().getResourceByteArray(kThresholdsId);
            JavaPtr<JArray<int>> levels = handler().getResourceIntArray(kThresholdsId);
            if (raw && levels) {
                // Four bytes per level: 30 levels need 120 bytes. Only the first negative level
                // below is reported.
                if (raw->length != kLevels * 4)
                    fault(thresholds, std::to_string(raw->length) + " bytes; 30 levels need 120");
                for (int i = 0; i < levels->length; ++i)
                    if (levels->span()[i] < 0) {
                        fault(thresholds, "level " + std::to_string(i) + " has a negative threshold");
                        break;
                    }
                note(std::to_string(levels->length) + " level thresholds");
            }
            int fades = 0;
            for (const FadeScript& f : fadeScripts()) {
                Bytes b = vectorOf(handler().getResourceByteArray(f.id));
                std::string label = std::string("fade script ") + f.name + " (resource " + std::to_string(f.id) + ")";
                if (b.empty()) {
                    fault(label, "is empty");
                    continue;
                }
                // A 5-segment script gets mask 31: a step byte of 32 is faulted, and the last byte
                // must have all five low bits set.
                int all = (1 << f.segments) - 1;
                bool ok = true;
                for (uint8_t step : b)
                    if (step & ~all) {
                        fault(label, "sets a bit beyond its " + std::to_string(f.segments) + " segments");
                        ok = false;
                        break;
                    }
                if (ok && (b.back() & all) != all)
                    fault(label, "does not end with every segment allowed");
                fades += ok;
            }
            note(std::to_string(fades) + " fade scripts");
        }

        // The engine hands sound bytes to the media layer unread; the media back end's decoder must take them.
        void checkSounds()
        {
            int good = 0;
            // Ids 292 to 312, the 21 sounds synthesiseSounds makes; a missing one was reported
            // with the ids.
            for (int id = kFirstSoundId; id <= kLastSoundId; ++id) {
                JBytes bytes = handler().getResourceByteArray(id);
                if (!bytes)
                    continue;
                Bytes b = vectorOf(bytes);
                std::string label = "sound " + std::to_string(id);
                // Also guarantees the 12 bytes riffFault reads before its chunk loop.
                if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") {
                    fault(label, "does not start with RIFF");
                    continue;
                }
                // The RIFF sizes are checked before decoding, since a decoder may play a cut file
                // as a shorter sound.
                std::string cut = riffFault(b);
                if (!cut.empty()) {
                    fault(label, cut);
                    continue;
                }
                host::DecodedSound sound;
                std::string error;
                if (!host::decodeSound(b.data(), b.size(), sound, error))
                    fault(label, "the media back end cannot decode it: " + error);
                else if (sound.frames <= 0)
                    fault(label, "holds no samples");
                else
                    ++good;
            }
            note(std::to_string(good) + " sounds decode");
        }

        // The table of language 0 through the engine's loader; the walk it stops at a damaged text is redone
        // here so that a text it dropped, or bytes after the last one, are named.
        void checkLanguage()
        {
            // The id comes from the handler's language list; an absent one throws, and attempt
            // files it under "en".
            JavaPtr<String> id = engine::text::LanguageTable::getLanguageIDString(handler().languages, 0);
            if (!id || id->count == 0)
                throw FormatError("the resource map names no language 0");
            std::string name = utf8Of(id);
            if (!fileExists(m_dir + "/" + name)) {
                fault(name, "is missing");
                return;
            }
            // The loader gets two callbacks: one reads files through the handler, the other hands
            // it the handler's language list.
            engine::text::LanguageTable table(
                [this](const JavaPtr<String>& file, int length) { return handler().loadFileFromJar(file, length); },
                [this] { return handler().languages; });
            table.loadLanguage(0);
            JavaPtr<engine::text::LanguageTable::EncTable> texts = table.enc_strings.load();
            if (!texts) {
                fault(name, "is too short to hold its text count");
                return;
            }
            JBytes file = m_engine.file(name);
            // Texts start at byte 2; each loaded text moves at on by its stored length, and an
            // absent text is a single zero byte.
            int at = 2;
            for (int i = 0; i < texts->length; ++i) {
                JavaPtr<engine::text::ByteArray> entry = texts->span()[i];
                if (entry) {
                    if (!engine::text::EncString::getStringFromENCString(entry))
                        fault(name, "text " + std::to_string(i) + " does not decode");
                    at += entry->length;
                } else if (at < file->length && file->span()[at] == 0) {
                    ++at; // an absent text
                } else {
                    // The engine's walk stops at the first damaged text, so this walk stops there
                    // too and names it.
                    fault(
                        name, "text " + std::to_string(i) + " is damaged; the engine drops it and every text after it");
                    return;
                }
            }
            // Any bytes between the walk's end and the file's end are reported.
            if (at != file->length)
                fault(name, std::to_string(file->length - at) + " bytes after the last text");
            note("language table \"" + name + "\": " + std::to_string(texts->length) + " texts");
        }

        void checkQuestions()
        {
            JBytes bytes = m_engine.file(kTopicsName);
            if (!bytes || bytes->length == 0)
                throw FormatError("is missing or empty");
            quiz::Topics topics = quiz::Topics::read(bytes);
            if (topics.complete < quiz::Topics::kCategories)
                fault(kTopicsName,
                    "the quiz reads only " + std::to_string(topics.complete) + " of "
                        + std::to_string(quiz::Topics::kCategories) + " categories whole");
            // The quiz's reader stops after the last category; what follows would be a category too many.
            size_t read = 0;
            for (int c = 0; c < topics.complete; ++c) {
                // Re-counts what the reader consumed: per category its writeUTF string, four
                // bytes, and one writeUTF string per subsection. A category "Maths" with one
                // subsection "Sums" reads 7 + 4 + 6 = 17 bytes.
                read += writtenUtfSize(topics.categoryStrings[c]) + 4;
                const auto& names = topics.subsectionStrings[c];
                for (int s = 0; s < names->length; ++s)
                    read += writtenUtfSize(names->span()[s]);
            }
            // Leftover bytes are reported only when every category was read whole; otherwise the
            // fault above already covers the file.
            if (topics.complete == quiz::Topics::kCategories && read < size_t(bytes->length))
                fault(kTopicsName,
                    std::to_string(size_t(bytes->length) - read) + " bytes after the "
                        + std::to_string(quiz::Topics::kCategories) + "th category");

            std::set<std::string> expected;
            int databases = 0;
            for (int c = 0; c < topics.complete; ++c) {
                std::string where = std::string(kTopicsName) + " category " + std::to_string(c);
                const auto& names = topics.subsectionStrings[c];
                if (names->length == 0)
                    fault(where, "has no subsections");
                // Text checks need the fonts; without them only the structure of topics and
                // databases is checked.
                if (m_fontsOk)
                    m_text.check(TextPlace::CategoryRow, topics.categoryStrings[c], where, m_report.faults);
                for (int s = 0; s < names->length; ++s) {
                    if (m_fontsOk)
                        m_text.check(TextPlace::SubsectionRow, names->span()[s],
                            where + " subsection " + std::to_string(s), m_report.faults);
                    std::string db = databaseName(c, s);
                    // Each name the topics produce is recorded, so the directory scan below can
                    // name databases no subsection uses.
                    expected.insert(db);
                    // Each database runs in its own attempt, so a missing one is a fault and the
                    // loop goes on; databases counts those with at least one whole question.
                    attempt(db, [&] {
                        if (checkDatabase(db) > 0)
                            ++databases;
                    });
                }
            }
            // A database the topics do not name is a leftover: its subsection counts differ from topics.dat.
            if (DIR* d = ::opendir(m_dir.c_str())) {
                while (dirent* e = ::readdir(d)) {
                    std::string n = e->d_name;
                    // Matches names starting "cdb" and ending ".dat"; "." and ".." fail the test.
                    if (n.rfind("cdb", 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, ".dat") == 0
                        && !expected.count(n))
                        fault(n, "is not named by topics.dat");
                }
                ::closedir(d);
            }
            note(std::to_string(topics.complete) + " categories, " + std::to_string(databases)
                + " subsection databases");
            attempt(kTestPoolName, [&] {
                int n = checkDatabase(kTestPoolName);
                // 125 or fewer questions: a Test cannot run; 126 to 499: below the planned 500.
                // The note is written in each case.
                if (n <= 125)
                    fault(kTestPoolName, std::to_string(n) + " questions; a Test needs more than 125");
                else if (n < 500)
                    fault(kTestPoolName, std::to_string(n) + " questions; the quiz plans 500");
                note("Test pool of " + std::to_string(n) + " questions");
            });
            if (m_fontsOk)
                for (const LiteralText& l : literalTexts())
                    m_text.checkLiteral(l.text, l.width, m_report.faults);
        }

        // One database through the quiz's reader: its index, then every record's five texts. Returns the number
        // of questions the quiz can ask from it.
        int checkDatabase(const std::string& name)
        {
            using quiz::QuestionDatabase;
            // The throw is caught by the caller's attempt and filed under this database's name.
            if (!fileExists(m_dir + "/" + name))
                throw FormatError("is missing; the quiz would find no question there");
            JBytes db = m_engine.file(name);
            int declared = 0;
            // index returns the offsets of the records that lie whole and sets declared to the
            // count the file states.
            JavaPtr<JArray<int>> offsets = QuestionDatabase::index(db, declared);
            int whole = offsets->length;
            if (declared == 0)
                fault(name, "holds no question");
            else if (whole < declared)
                fault(name,
                    "declares " + std::to_string(declared) + " questions but only " + std::to_string(whole)
                        + " lie whole inside the file");
            // end tracks the byte after the last whole record, starting at 2.
            int end = 2;
            std::vector<JavaPtr<String>> questions;
            for (int i = 0; i < whole; ++i) {
                int at = offsets->span()[i];
                JavaPtr<QuestionDatabase::Texts> texts = QuestionDatabase::readRecord(db, at);
                std::string where = name + " question " + std::to_string(i);
                checkRecordEncoding(db, at, texts, where);
                if (m_fontsOk) {
                    m_text.check(TextPlace::Question, texts->span()[0], where, m_report.faults);
                    for (int a = 1; a <= 3; ++a)
                        m_text.check(TextPlace::Answer, texts->span()[a], where, m_report.faults);
                    m_text.check(TextPlace::Explanation, texts->span()[4], where, m_report.faults);
                }
                // The three answers are compared pairwise after trimming and ignoring case.
                if (readsTheSame(texts->span()[1], texts->span()[2]) || readsTheSame(texts->span()[1], texts->span()[3])
                    || readsTheSame(texts->span()[2], texts->span()[3]))
                    fault(where, "two answers are the same");
                // Each Test pool question is compared with all earlier ones; only the first repeat
                // is named.
                if (name == kTestPoolName)
                    for (int j = 0; j < i; ++j)
                        if (readsTheSame(texts->span()[0], questions[size_t(j)])) {
                            fault(where, "repeats question " + std::to_string(j) + " of the Test pool");
                            break;
                        }
                questions.push_back(texts->span()[0]);
                // A record is a 16-bit length and the question, then four texts each with a
                // one-byte length: at 10 with a 20-byte question and four 5-byte texts, end is 10
                // + 2 + 20 = 32, then 32 + 4 × 6 = 56.
                end = at + 2 + QuestionDatabase::u16(db, at);
                for (int t = 0; t < 4; ++t)
                    end += 1 + QuestionDatabase::u8(db, end);
            }
            // Trailing bytes are reported only when every declared record is whole.
            if (whole == declared && end < db->length)
                fault(name, std::to_string(db->length - end) + " bytes after question " + std::to_string(declared));
            return whole;
        }

        // The runtime's UTF-8 reader trusts its input: a malformed sequence, or one beyond the 16-bit range,
        // turns into other characters without complaint. Each text must read back as the UTF-8 it is.
        void checkRecordEncoding(
            const JBytes& db, int at, const JavaPtr<quiz::QuestionDatabase::Texts>& texts, const std::string& where)
        {
            using quiz::QuestionDatabase;
            static const char* const kinds[]
                = { "question", "right answer", "first wrong answer", "second wrong answer", "explanation" };
            // The same layout as in checkDatabase: the question's length is 16 bits at at, each
            // later length one byte just before its text.
            int pos = at + 2, length = QuestionDatabase::u16(db, at);
            for (int t = 0; t < 5; ++t) {
                if (t > 0) {
                    length = QuestionDatabase::u8(db, pos);
                    ++pos;
                }
                std::string raw(reinterpret_cast<const char*>(db->span()) + pos, size_t(length));
                std::u32string decoded;
                size_t bad = 0;
                if (!decodeUtf8(raw, decoded, &bad))
                    fault(where, std::string("the ") + kinds[t] + " is not UTF-8 (byte " + std::to_string(bad) + ")");
                else if (!sameText(javaString(decoded), texts->span()[t]))
                    fault(where,
                        std::string("the ") + kinds[t] + " holds a character the quiz cannot read (above U+FFFF)");
                pos += length;
            }
        }

        // The splash and the loading frames, opened by name through the runtime's file layer as the quiz does.
        void checkFilePictures()
        {
            int good = 0;
            for (const FilePicture& f : filePictures()) {
                std::string name = programName(f.file);
                JavaPtr<Image> img;
                try {
                    // An exception from the loader is dropped; the null image is reported below as
                    // missing or undecodable.
                    img = Image::createImage(java::io::stringFromBytes(name));
                } catch (const java::lang::Exception&) {
                }
                if (!img) {
                    fault(f.file, "is missing or does not decode (the quiz opens it as \"" + name + "\")");
                    continue;
                }
                // Sizes are scaled: Default@2x_png must be 640 x 960.
                int w = f.width * f.scale, h = f.height * f.scale;
                if (img->getWidth() != w || img->getHeight() != h)
                    fault(f.file,
                        "is " + std::to_string(img->getWidth()) + "x" + std::to_string(img->getHeight())
                            + ", its role needs " + std::to_string(w) + "x" + std::to_string(h));
                else if (f.opaque && !opaque(*img))
                    fault(f.file, "is a screen background but has transparent pixels");
                else
                    ++good;
            }
            note(std::to_string(good) + " splash and loading pictures");
        }

        // Start-up compares every file with the builder's table, as here.
        void checkChecksums()
        {
            // Each mismatch is filed as a fault under the checksum table's file name; the note is
            // written only when checkBundleFiles reports the files clean.
            bool clean = engine::checkBundleFiles(m_dir, [&](const std::string& what) {
                fault(engine::BundleChecksums::kFileName, what);
                return true;
            });
            if (clean)
                note("every file matches the table of checksums");
        }

        // The runtime's lcdui font, through the display layer's own parser.
        void checkRuntimeFont()
        {
            Bytes b = readFile(m_dir + "/vzbmpfnt");
            fontdata::BitmapFontTables tables;
            std::string error;
            // A parse failure throws, and run's attempt files it under "vzbmpfnt".
            if (!fontdata::parseBitmapFont(b.data(), b.size(), tables, error))
                throw FormatError(error);
            note("runtime font vzbmpfnt: " + std::to_string(tables.glyphCount) + " characters");
        }

        std::string m_dir;
        // Must stay declared after m_dir and before m_engine: initialisers run in declaration
        // order.
        BundleDirectoryScope m_scope;
        EngineReaders m_engine;
        EngineTextChecker m_text;
        CheckReport m_report;
        engine::ResourceMap m_map;
        bool m_mapOpen = false;
        bool m_fontsOk = false;
        // Filled by checkPacks; checkResolution reads it with operator[], so a pack never seen
        // there reads as 0.
        std::map<int, long long> m_packSizes;
    };

} // namespace

// A fresh Checker per call, so no state passes between bundles.
CheckReport checkBundle(const std::string& dir) { return Checker(dir).run(); }

} // namespace bundle
