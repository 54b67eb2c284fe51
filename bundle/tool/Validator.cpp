#include "Validator.h"

#include "BitmapFont.h"
#include "Bytes.h"
#include "ImageResource.h"
#include "Png.h"
#include "QuestionDb.h"
#include "ResourceMap.h"
#include "Roles.h"
#include "TextChecks.h"

#include "audio/SoundDecoder.h"

#include <dirent.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace bundle {

namespace {

    class Checker {
    public:
        explicit Checker(std::string dir)
            : m_dir(std::move(dir))
        {
        }

        CheckReport run()
        {
            attempt("resmap", [&] { loadMap(); });
            if (m_map) {
                checkFonts();
                checkPictures();
                checkTables();
                checkSounds();
            }
            attempt("en", [&] { checkLanguage(); });
            attempt(kTopicsName, [&] { checkQuestions(); });
            checkFilePictures();
            if (fileExists(m_dir + "/vzbmpfnt"))
                attempt("vzbmpfnt", [&] { checkRuntimeFont(); });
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
            }
        }

        Bytes file(const std::string& name) { return readFile(m_dir + "/" + name); }

        void loadMap()
        {
            ResourceMap map = decodeResourceMap(file("resmap"));
            if (map.resources.size() != size_t(kResourceCount))
                throw FormatError("holds " + std::to_string(map.resources.size()) + " resources; the quiz uses "
                    + std::to_string(kResourceCount));
            std::set<int> packs;
            for (const BlockEntry& b : map.blocks)
                if (b.pack >= 0)
                    packs.insert(b.pack);
            for (int p : packs)
                m_packs[p] = file("pk" + std::to_string(p));
            m_map = std::make_unique<ResourceMap>(std::move(map));
            int resolved = 0;
            for (int id = 0; id < kResourceCount; ++id)
                if (resource(id))
                    ++resolved;
            note(std::to_string(resolved) + " of " + std::to_string(kResourceCount) + " resource ids resolve");
        }

        // Bytes of a resource, or nothing after reporting why not.
        std::optional<Bytes> resource(int id)
        {
            auto cached = m_cache.find(id);
            if (cached != m_cache.end())
                return cached->second;
            const ResourceEntry& e = m_map->resources[size_t(id)];
            std::string name = "resource " + std::to_string(id);
            try {
                if (e.block < 0) {
                    Bytes loose = file("ur" + std::to_string(id));
                    if (loose.size() < size_t(e.length))
                        throw FormatError("loose file shorter than its mapped length");
                    loose.resize(size_t(e.length));
                    return m_cache[id] = loose;
                }
                const BlockEntry& b = m_map->blocks[size_t(e.block)];
                if (e.block != 0)
                    throw FormatError("lies in block " + std::to_string(e.block) + ", which start-up never loads");
                if (!m_packs.count(b.pack))
                    throw FormatError("its pack is missing");
                return m_cache[id] = resourceBytes(*m_map, m_packs[b.pack], id);
            } catch (const std::exception& ex) {
                fault(name, ex.what());
                return std::nullopt;
            }
        }

        void checkFonts()
        {
            for (int base : { kMainFontLow, kNumbersFontLow, kMainFontHigh, kNumbersFontHigh }) {
                std::string name = "font " + std::to_string(base);
                auto t = resource(base), m = resource(base + 1), s = resource(base + 2), p = resource(base + 3);
                if (!t || !m || !s || !p)
                    continue;
                try {
                    m_fonts[base] = std::make_unique<BitmapFontReader>(*t, *m, *s, *p);
                    note(name + ": " + std::to_string(m_fonts[base]->glyphCount()) + " glyphs, line height "
                        + std::to_string(m_fonts[base]->height()));
                } catch (const std::exception& e) {
                    fault(name, e.what());
                }
            }
            for (int base : { kNumbersFontLow, kNumbersFontHigh })
                if (m_fonts.count(base))
                    for (char32_t c : std::u32string(U"0123456789/-"))
                        if (!m_fonts[base]->has(c))
                            fault("font " + std::to_string(base), std::string("numbers font lacks '") + char(c) + "'");
        }

        void checkPicture(const std::string& label, const Bytes& bytes, int w, int h, bool opaque)
        {
            try {
                ImageResource img = decodeImageResource(bytes);
                if (img.width != w || img.height != h)
                    fault(label,
                        "is " + std::to_string(img.width) + "x" + std::to_string(img.height) + ", its role needs "
                            + std::to_string(w) + "x" + std::to_string(h));
                else if (opaque && !img.pixels.opaque())
                    fault(label, "is a screen background but has transparent pixels");
            } catch (const std::exception& e) {
                fault(label, e.what());
            }
        }

        void checkPictures()
        {
            int good = 0;
            for (const PictureRole& r : pictureRoles())
                for (int scale = 1; scale <= 2; ++scale) {
                    int id = scale == 1 ? r.lowId : r.highId;
                    auto bytes = resource(id);
                    if (!bytes)
                        continue;
                    size_t before = m_report.faults.size();
                    // Screen pictures load with the next resource as palette: only self-contained forms work.
                    bool selfContained = bytes->size() >= 1
                        && ((*bytes)[0] == 0x89 || (*bytes)[0] == 0 || ((*bytes)[0] & kImageFullColour));
                    if (!selfContained)
                        fault(r.name + " (resource " + std::to_string(id) + ")", "needs a palette resource");
                    checkPicture(r.name + " (resource " + std::to_string(id) + ")", *bytes, r.width * scale,
                        r.height * scale, r.opaque);
                    if (m_report.faults.size() == before)
                        ++good;
                }
            note(std::to_string(good) + " pictures decode at their role sizes");
        }

        void checkTables()
        {
            if (auto t = resource(kThresholdsId)) {
                if (t->size() != size_t(kLevels) * 4)
                    fault("thresholds (resource 0)", std::to_string(t->size()) + " bytes; 30 levels need 120");
                ByteReader r(*t);
                for (size_t i = 0; i + 4 <= t->size(); i += 4)
                    if (r.s32() < 0)
                        fault("thresholds (resource 0)", "a negative threshold");
                note(std::to_string(t->size() / 4) + " level thresholds");
            }
            int fades = 0;
            for (const FadeScript& f : fadeScripts()) {
                auto b = resource(f.id);
                if (!b)
                    continue;
                std::string label = std::string("fade script ") + f.name + " (resource " + std::to_string(f.id) + ")";
                if (b->empty()) {
                    fault(label, "is empty");
                    continue;
                }
                int all = (1 << f.segments) - 1;
                bool ok = true;
                for (uint8_t step : *b)
                    if (step & ~all) {
                        fault(label, "sets a bit beyond its " + std::to_string(f.segments) + " segments");
                        ok = false;
                        break;
                    }
                if (ok && (b->back() & all) != all)
                    fault(label, "does not end with every segment allowed");
                fades += ok;
            }
            note(std::to_string(fades) + " fade scripts");
        }

        void checkSounds()
        {
            int good = 0;
            for (int id = kFirstSoundId; id <= kLastSoundId; ++id) {
                auto b = resource(id);
                if (!b)
                    continue;
                std::string label = "sound " + std::to_string(id);
                if (b->size() < 12 || std::string(b->begin(), b->begin() + 4) != "RIFF") {
                    fault(label, "does not start with RIFF");
                    continue;
                }
                host::DecodedSound sound;
                std::string error;
                if (!host::decodeSound(b->data(), b->size(), sound, error))
                    fault(label, "the media back end cannot decode it: " + error);
                else if (sound.frames <= 0)
                    fault(label, "holds no samples");
                else
                    ++good;
            }
            note(std::to_string(good) + " sounds decode");
        }

        void checkLanguage()
        {
            if (!m_map || m_map->languages.empty() || m_map->languages[0].empty())
                throw FormatError("the resource map names no language 0");
            std::string name = m_map->languages[0];
            Bytes b = file(name);
            ByteReader r(b);
            int n = r.s16();
            for (int i = 0; i < n; ++i) {
                int flags = r.u8();
                if (flags == 0)
                    continue;
                int width = flags & 3;
                if (width != 1 && width != 2)
                    throw FormatError(
                        "text " + std::to_string(i) + " has " + std::to_string(width) + " bytes per character");
                int chars = r.s16();
                int guides = (flags & 4) ? r.s16() : 0;
                r.skip(size_t(chars) * size_t(width) + size_t(guides) * (chars < 256 ? 2 : 3));
            }
            if (!r.atEnd())
                throw FormatError("bytes after the last text");
            note("language table \"" + name + "\": " + std::to_string(n) + " texts");
        }

        void checkQuestions()
        {
            std::vector<Topic> topics = decodeTopics(file(kTopicsName));
            bool fontsOk = m_fonts.count(kMainFontLow) && m_fonts.count(kMainFontHigh);
            FontPair fonts { fontsOk ? m_fonts[kMainFontLow].get() : nullptr,
                fontsOk ? m_fonts[kMainFontHigh].get() : nullptr };
            std::set<std::string> expected;
            int databases = 0;
            for (size_t c = 0; c < topics.size(); ++c) {
                std::string where = std::string(kTopicsName) + " category " + std::to_string(c);
                if (topics[c].subsections.empty())
                    fault(where, "has no subsections");
                if (fontsOk)
                    checkText(fonts, TextPlace::CategoryRow, topics[c].name, where, m_report.faults);
                for (size_t s = 0; s < topics[c].subsections.size(); ++s) {
                    if (fontsOk)
                        checkText(fonts, TextPlace::SubsectionRow, topics[c].subsections[s],
                            where + " subsection " + std::to_string(s), m_report.faults);
                    std::string db = databaseName(int(c), int(s));
                    expected.insert(db);
                    attempt(db, [&] {
                        if (checkDatabase(db, fonts, fontsOk) > 0)
                            ++databases;
                    });
                }
            }
            // A database the topics do not name is a leftover: its subsection counts differ from topics.dat.
            if (DIR* d = ::opendir(m_dir.c_str())) {
                while (dirent* e = ::readdir(d)) {
                    std::string n = e->d_name;
                    if (n.rfind("cdb", 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, ".dat") == 0
                        && !expected.count(n))
                        fault(n, "is not named by topics.dat");
                }
                ::closedir(d);
            }
            note(std::to_string(topics.size()) + " categories, " + std::to_string(databases) + " subsection databases");
            attempt(kTestPoolName, [&] {
                size_t n = checkDatabase(kTestPoolName, fonts, fontsOk);
                if (n <= 125)
                    fault(kTestPoolName, std::to_string(n) + " questions; a Test needs more than 125");
                else if (n < 500)
                    fault(kTestPoolName, std::to_string(n) + " questions; the quiz plans 500");
                note("Test pool of " + std::to_string(n) + " questions");
            });
            if (fontsOk)
                for (const LiteralText& l : literalTexts())
                    checkLiteral(fonts, l.text, l.width, m_report.faults);
        }

        size_t checkDatabase(const std::string& name, const FontPair& fonts, bool fontsOk)
        {
            std::vector<DbRecord> records = decodeDatabase(file(name));
            if (records.empty())
                fault(name, "holds no question");
            if (!fontsOk)
                return records.size();
            for (size_t i = 0; i < records.size(); ++i) {
                const DbRecord& r = records[i];
                std::string where = name + " question " + std::to_string(i);
                checkText(fonts, TextPlace::Question, r.question, where, m_report.faults);
                checkText(fonts, TextPlace::Answer, r.right, where, m_report.faults);
                checkText(fonts, TextPlace::Answer, r.wrong1, where, m_report.faults);
                checkText(fonts, TextPlace::Answer, r.wrong2, where, m_report.faults);
                checkText(fonts, TextPlace::Explanation, r.explanation, where, m_report.faults);
                if (r.right == r.wrong1 || r.right == r.wrong2 || r.wrong1 == r.wrong2)
                    fault(where, "two answers are the same");
            }
            return records.size();
        }

        void checkFilePictures()
        {
            int good = 0;
            for (const FilePicture& f : filePictures()) {
                try {
                    Bytes b = file(f.file);
                    size_t before = m_report.faults.size();
                    checkPicture(f.file, b, f.width * f.scale, f.height * f.scale, f.opaque);
                    if (b.size() < 4 || b[0] != 0x89)
                        fault(f.file, "is not a PNG file");
                    good += m_report.faults.size() == before;
                } catch (const std::exception& e) {
                    fault(f.file, e.what());
                }
            }
            note(std::to_string(good) + " splash and loading pictures");
        }

        void checkRuntimeFont()
        {
            Bytes b = file("vzbmpfnt");
            ByteReader r(b);
            int tag = r.u8();
            int runBits = 4;
            if (tag == 0xBD) {
                int version = r.s16();
                runBits = r.s8();
                if (version == 0 && runBits == 8)
                    r.u8();
            }
            if (runBits < 1 || runBits > 8)
                throw FormatError("run bits " + std::to_string(runBits));
            int w = r.s16(), h = r.s16(), cols = r.s16(), rows = r.s16();
            if (w <= 0 || h <= 0 || cols <= 0 || rows <= 0)
                throw FormatError("sheet or grid size not positive");
            int lineHeight = h / rows;
            for (int i = 0; i < cols * rows; ++i) {
                int x = r.s16(), y = r.s16(), gw = r.s16(), gh = r.s16();
                if (gw > 32 || gh > lineHeight || x < 0 || y < 0 || x + gw > w || y + gh > h)
                    throw FormatError("glyph rectangle " + std::to_string(i) + " out of the format's limits");
            }
            r.u8();
            size_t pixels = size_t(w) * size_t(h), made = 0;
            while (made < pixels) {
                size_t count;
                if (runBits == 8) {
                    r.u8();
                    count = size_t(r.u8()) + 1;
                } else
                    count = size_t(r.u8() & ((1 << (8 - runBits)) - 1)) + 1;
                made += count;
            }
            if (made != pixels)
                throw FormatError("runs overfill the sheet");
            int n = r.s16();
            r.skip(2);
            if (n < 0 || n > cols * rows)
                throw FormatError("more characters than cells");
            r.skip(size_t(n) * 2);
            note("runtime font vzbmpfnt: " + std::to_string(n) + " characters");
        }

        std::string m_dir;
        CheckReport m_report;
        std::unique_ptr<ResourceMap> m_map;
        std::map<int, Bytes> m_packs;
        std::map<int, Bytes> m_cache;
        std::map<int, std::unique_ptr<BitmapFontReader>> m_fonts;
    };

} // namespace

CheckReport checkBundle(const std::string& dir) { return Checker(dir).run(); }

} // namespace bundle
