/*
 * Builds the whole quiz bundle from content, fonts and art, and draws a contact sheet of the art.
 * buildBundle runs in stages, and each stage returns its faults before the next one starts:
 * content and character checks, then four bitmap fonts whose two main sizes are read back to check
 * that every text fits, then a pack of fonts, fade scripts, sounds and pictures. Only then does it
 * write into the output directory, delete stale subsection databases, write a checksum table over
 * what it wrote, and validate the result. writeContactSheet renders the same pictures at both
 * scales into one labelled PNG.
 */
#include "Builder.h"

#include "Art.h"
#include "BitmapFont.h"
#include "Content.h"
#include "FreeTypeFace.h"
#include "Png.h"
#include "QuestionDb.h"
#include "ResourceMap.h"
#include "Roles.h"
#include "Sounds.h"
#include "TextChecks.h"
#include "Validator.h"
#include "engine/resources/BundleChecksums.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bundle {

namespace {

    // Size and rim both grow with scale, so the 2x font is rendered at 24 pixels with a 2-pixel
    // rim.
    FontSpec mainFont(const BuildOptions& o, int scale)
    {
        FontSpec s;
        s.path = o.regularFont;
        s.pixelSize = 12 * scale;
        s.outlineRadius = scale;
        s.fill = 0xFFF8FAFC;
        s.outline = 0xE00B1120;
        return s;
    }

    // The bold face at 20 pixels per scale step; buildBundle gives it only digits, slash, minus
    // and percent.
    FontSpec numbersFont(const BuildOptions& o, int scale)
    {
        FontSpec s;
        s.path = o.boldFont;
        s.pixelSize = 20 * scale;
        s.outlineRadius = scale;
        s.fill = 0xFFFFFFFF;
        s.outline = 0xE00B1120;
        return s;
    }

    // Printable ASCII, Latin-1 and common typography, whatever the content uses, so later content rarely needs
    // a new glyph; then every character of the content and the code's literals.
    std::set<char32_t> mainCharacters(const Content& content)
    {
        std::set<char32_t> set;
        // U+00AC is left out because splitText measures it as a joining space and outputs it as a
        // space. U+00A0 falls below the range for the same reason.
        for (char32_t c = 0x21; c <= 0x7E; ++c)
            set.insert(c);
        for (char32_t c = 0xA1; c <= 0xFF; ++c)
            if (c != 0xAC && c != 0xAD)
                set.insert(c);
        for (char32_t c : std::u32string(U"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u2212\u00D7\u2248\u2260"
                                         U"\u2264\u2265\u221A\u03C0\u00B0\u2032\u2033\u20AC"))
            set.insert(c);
        // Invalid UTF-8 adds nothing, but buildBundle has already returned on any such string. The
        // space passes this filter, but buildBitmapFont gives it no cell.
        auto addText = [&](const std::string& s) {
            std::u32string cps;
            if (decodeUtf8(s, cps))
                for (char32_t c : cps)
                    if (!needsNoGlyph(c) && c >= 0x20 && !(c >= 0x7F && c < 0xA0))
                        set.insert(c);
        };
        for (const Category& c : content.categories) {
            addText(c.name);
            for (const Subsection& s : c.subsections) {
                addText(s.name);
                for (const Question& q : s.questions)
                    for (const std::string* t : { &q.question, &q.right, &q.wrong1, &q.wrong2, &q.explanation })
                        addText(*t);
            }
        }
        for (const Question& q : content.poolExtra)
            for (const std::string* t : { &q.question, &q.right, &q.wrong1, &q.wrong2, &q.explanation })
                addText(*t);
        for (const LiteralText& l : literalTexts())
            addText(l.text);
        return set;
    }

    std::string hex(char32_t c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
        return buf;
    }

    // Characters the fonts cannot hold, with the first place each is used.
    void checkCharacters(const Content& content, const FreeTypeFace& face, std::vector<std::string>& faults)
    {
        // reported is shared by both kinds of character fault, so each unusable character is named
        // once, at its first use.
        std::set<char32_t> reported;
        auto scan = [&](const std::string& s, const std::string& where) {
            std::u32string cps;
            size_t bad = 0;
            if (!decodeUtf8(s, cps, &bad)) {
                faults.push_back(where + ": not UTF-8 at byte " + std::to_string(bad));
                return;
            }
            for (char32_t c : cps) {
                // A control character or invalid UTF-8 ends the scan of that string, so at most
                // one such fault is reported per string.
                if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
                    faults.push_back(where + ": control character " + hex(c));
                    return;
                }
                if (c >= 0x8000 && reported.insert(c).second)
                    faults.push_back(
                        where + ": character " + hex(c) + " is at or above U+8000, which no bitmap font holds");
                else if (!needsNoGlyph(c) && !face.hasGlyph(c) && reported.insert(c).second)
                    faults.push_back(where + ": character " + hex(c) + " is not in " + face.path());
            }
        };
        for (const Category& c : content.categories) {
            scan(c.name, c.file);
            for (const Subsection& s : c.subsections) {
                scan(s.name, s.where);
                for (const Question& q : s.questions)
                    for (const std::string* t : { &q.question, &q.right, &q.wrong1, &q.wrong2, &q.explanation })
                        scan(*t, q.where);
            }
        }
        for (const Question& q : content.poolExtra)
            for (const std::string* t : { &q.question, &q.right, &q.wrong1, &q.wrong2, &q.explanation })
                scan(*t, q.where);
    }

    // Creates one directory level and accepts one that already exists; any other failure throws,
    // including a missing parent.
    void makeDir(const std::string& dir)
    {
        if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            throw std::runtime_error(dir + ": cannot be created");
    }

    Bytes languageTable()
    {
        // Each entry is a flag byte, a 16-bit length and the bytes. The texts are ASCII, so the
        // byte length is also the character count.
        const char* texts[] = { "Continue Test", "New Test", "Practice", "Scores & Statistics", "Yes", "No" };
        ByteWriter w;
        w.s16(6);
        for (const char* t : texts) {
            std::string s = t;
            w.u8(1); // one byte per character, no hyphenation guidelines
            w.s16(int(s.size()));
            w.append(s);
        }
        return w.take();
    }

    Bytes thresholds()
    {
        ByteWriter w;
        // The value rises by one every three levels: 3 for levels 0 to 2, 4 for levels 3 to 5.
        for (int level = 0; level < kLevels; ++level)
            w.s32(3 + level / 3);
        return w.take();
    }

    Bytes fadeBytes(int id)
    {
        // Each step's byte keeps every bit of the step before it. An id with no case throws, so
        // fadeScripts() and this switch must list the same ids.
        switch (id) {
        case 43: // menu: top bar, header, buttons, footer
            return { 0x01, 0x03, 0x07, 0x0F, 0x0F };
        case 51: // about and statistics: the left column in, then the right one
        case 59:
            return { 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F };
        case 68: // confirmation: top, sides, panel
            return { 0x01, 0x03, 0x0B, 0x1F };
        case 76: // question screen: badge, question, timer, answers, bottom bar
            return { 0x01, 0x03, 0x07, 0x0F, 0x1F };
        }
        throw std::runtime_error("no fade script for " + std::to_string(id));
    }

    void writeOut(const std::string& dir, const std::string& name, const Bytes& bytes, std::set<std::string>& written)
    {
        // written feeds both the checksum table and the stale database sweep.
        writeFile(dir + "/" + name, bytes);
        written.insert(name);
    }

} // namespace

std::vector<std::string> buildBundle(const BuildOptions& o)
{
    Content content = readContent(o.contentDir);
    std::vector<std::string> faults = content.errors;
    // The temporary face lives until checkCharacters returns. Content errors and character faults
    // are reported together, before any font is made.
    checkCharacters(content, FreeTypeFace(o.regularFont, 12), faults);
    if (!faults.empty())
        return faults;

    std::set<char32_t> mainSet = mainCharacters(content);
    std::set<char32_t> numberSet;
    for (char32_t c : std::u32string(U"0123456789/-%"))
        numberSet.insert(c);
    // Indexes 0 to 3 must match the bases array below: main 1x, numbers 1x, main 2x, numbers 2x.
    FontResources fonts[4];
    try {
        fonts[0] = buildBitmapFont(mainFont(o, 1), mainSet);
        fonts[1] = buildBitmapFont(numbersFont(o, 1), numberSet);
        fonts[2] = buildBitmapFont(mainFont(o, 2), mainSet);
        fonts[3] = buildBitmapFont(numbersFont(o, 2), numberSet);
    } catch (const std::exception& e) {
        // Any font failure, such as a missing glyph, becomes the single fault returned.
        return { std::string("fonts: ") + e.what() };
    }
    // The main fonts are read back from their encoded resources, so the fit checks measure what
    // the engine loads.
    BitmapFontReader low(fonts[0].table, fonts[0].metrics, fonts[0].sheet, fonts[0].palette);
    BitmapFontReader high(fonts[2].table, fonts[2].metrics, fonts[2].sheet, fonts[2].palette);
    FontPair pair { &low, &high };
    for (const Category& c : content.categories) {
        checkText(pair, TextPlace::CategoryRow, c.name, c.file, faults);
        for (const Subsection& s : c.subsections) {
            checkText(pair, TextPlace::SubsectionRow, s.name, s.where, faults);
            for (const Question& q : s.questions) {
                checkText(pair, TextPlace::Question, q.question, q.where, faults);
                for (const std::string* a : { &q.right, &q.wrong1, &q.wrong2 })
                    checkText(pair, TextPlace::Answer, *a, q.where, faults);
                checkText(pair, TextPlace::Explanation, q.explanation, q.where, faults);
            }
        }
    }
    for (const Question& q : content.poolExtra) {
        checkText(pair, TextPlace::Question, q.question, q.where, faults);
        for (const std::string* a : { &q.right, &q.wrong1, &q.wrong2 })
            checkText(pair, TextPlace::Answer, *a, q.where, faults);
        checkText(pair, TextPlace::Explanation, q.explanation, q.where, faults);
    }
    for (const LiteralText& l : literalTexts())
        checkLiteral(pair, l.text, l.width, faults);
    if (!faults.empty())
        return faults;

    // The pack takes fonts at four ids from each base, fade scripts, empty unused ids, sounds,
    // then each picture at both scales.
    PackBuilder pack(kResourceCount);
    pack.set(kThresholdsId, thresholds());
    int bases[4] = { kMainFontLow, kNumbersFontLow, kMainFontHigh, kNumbersFontHigh };
    for (int i = 0; i < 4; ++i) {
        pack.set(bases[i], fonts[i].table);
        pack.set(bases[i] + 1, fonts[i].metrics);
        pack.set(bases[i] + 2, fonts[i].sheet);
        pack.set(bases[i] + 3, fonts[i].palette);
    }
    for (const FadeScript& f : fadeScripts())
        pack.set(f.id, fadeBytes(f.id));
    for (int id : kUnusedIds)
        pack.set(id, {});
    for (const SoundResource& s : synthesiseSounds())
        pack.set(s.id, s.wav);

    ArtRenderer art(o.artDir, o.regularFont, o.boldFont);
    for (const PictureRole& r : pictureRoles())
        for (int scale = 1; scale <= 2; ++scale) {
            // A render failure throws out of buildBundle, while a failed opacity check is only
            // collected.
            Raster picture = art.render(r.name, r.width, r.height, scale);
            if (r.opaque && !picture.opaque())
                faults.push_back(o.artDir + ": " + r.name + " is a screen background but is not opaque");
            pack.set(scale == 1 ? r.lowId : r.highId, encodePng(picture));
        }
    // Nothing has touched the output directory yet, so a failed build leaves it as it was.
    if (!faults.empty())
        return faults;

    makeDir(o.outDir);
    std::set<std::string> written;
    writeOut(o.outDir, "pk0", pack.pack(), written);
    writeOut(o.outDir, "resmap", encodeResourceMap(pack.map({ "en" })), written);
    writeOut(o.outDir, "en", languageTable(), written);
    for (const FilePicture& f : filePictures()) {
        Raster picture = art.render(f.name, f.width, f.height, f.scale);
        writeOut(o.outDir, f.file, encodePng(picture), written);
    }

    std::vector<Topic> topics;
    for (size_t c = 0; c < content.categories.size(); ++c) {
        Topic t { content.categories[c].name, {} };
        for (size_t s = 0; s < content.categories[c].subsections.size(); ++s) {
            const Subsection& sub = content.categories[c].subsections[s];
            t.subsections.push_back(sub.name);
            // Database names come from category and subsection indexes, and the sweep below
            // removes any name this run did not produce.
            writeOut(o.outDir, databaseName(int(c), int(s)), encodeDatabase(sub.questions), written);
        }
        topics.push_back(t);
    }
    writeOut(o.outDir, kTopicsName, encodeTopics(topics), written);
    writeOut(o.outDir, kTestPoolName, encodeDatabase(content.testPool()), written);

    // Databases of subsections that no longer exist would disagree with topics.dat.
    if (DIR* d = ::opendir(o.outDir.c_str())) {
        std::vector<std::string> stale;
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            // Only names that start with cdb and end in .dat count as subsection databases; other
            // files are kept.
            if (n.rfind("cdb", 0) == 0 && n.size() > 4 && n.compare(n.size() - 4, 4, ".dat") == 0 && !written.count(n))
                stale.push_back(n);
        }
        ::closedir(d);
        // Names are deleted only after closedir, so the directory is not changed while it is being
        // read.
        for (const std::string& n : stale)
            ::unlink((o.outDir + "/" + n).c_str());
    }

    // Last, over everything above: the runtime's font is made before the builder runs.
    engine::BundleChecksums table;
    // The runtime font is not written here but is covered when present.
    if (::access((o.outDir + "/vzbmpfnt").c_str(), F_OK) == 0)
        written.insert("vzbmpfnt");
    // written is a std::set, so the entries come out sorted by name. A file that cannot be
    // measured aborts with an exception.
    for (const std::string& name : written) {
        engine::BundleChecksums::Entry e;
        if (!engine::BundleChecksums::measure(o.outDir, name, e))
            throw std::runtime_error(o.outDir + "/" + name + ": cannot be read back");
        table.entries.push_back(e);
    }
    std::string text = table.encode();
    // The checksum file is written after encoding, so it is not listed in its own table.
    writeOut(o.outDir, engine::BundleChecksums::kFileName, Bytes(text.begin(), text.end()), written);

    CheckReport report = checkBundle(o.outDir);
    // An empty list means the finished directory passed validation.
    return report.faults;
}

void writeContactSheet(const BuildOptions& o, const std::string& outPng)
{
    ArtRenderer art(o.artDir, o.regularFont, o.boldFont);
    struct Item {
        std::string label;
        Raster picture;
    };
    std::vector<Item> items;
    // For each scale, every picture role comes first, then the file pictures made at that scale;
    // roles at scale 2 get an @2x label.
    for (int scale = 1; scale <= 2; ++scale) {
        for (const PictureRole& r : pictureRoles())
            items.push_back({ r.name + (scale == 1 ? "" : " @2x"), art.render(r.name, r.width, r.height, scale) });
        for (const FilePicture& f : filePictures())
            if (f.scale == scale)
                items.push_back({ f.file, art.render(f.name, f.width, f.height, f.scale) });
    }
    FreeTypeFace labelFace(o.regularFont, 11);
    // Items flow left to right and wrap once the next one would pass 2600 pixels, each row as tall
    // as its tallest picture plus the label band. After a 300-wide item at x 14, the next starts
    // at 328.
    const int sheetWidth = 2600, gap = 14, labelHeight = 16;
    int x = gap, y = gap, rowHeight = 0;
    std::vector<std::pair<int, int>> places;
    for (const Item& it : items) {
        int w = std::max(it.picture.width, textWidth(labelFace, it.label));
        if (x + w + gap > sheetWidth) {
            x = gap;
            y += rowHeight + labelHeight + gap;
            rowHeight = 0;
        }
        places.push_back({ x, y });
        x += w + gap;
        rowHeight = std::max(rowHeight, it.picture.height);
    }
    Raster sheet(sheetWidth, y + rowHeight + labelHeight + gap);
    // One opaque background colour, stored as bytes in RGBA order.
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = 0x5B;
        sheet.rgba[i + 1] = 0x63;
        sheet.rgba[i + 2] = 0x70;
        sheet.rgba[i + 3] = 255;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        auto [px, py] = places[i];
        // A checkerboard under each picture shows where it is transparent.
        Raster board(it.picture.width, it.picture.height);
        for (int by = 0; by < board.height; ++by)
            for (int bx = 0; bx < board.width; ++bx) {
                // Squares 6 pixels wide in two greys.
                uint8_t v = ((bx / 6 + by / 6) & 1) ? 0x9A : 0xB8;
                uint8_t* p = board.at(bx, by);
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        blend(sheet, board, px, py);
        blend(sheet, it.picture, px, py);
        TextStyle style;
        style.fill = 0xFFFFFFFF;
        // The label sits 12 pixels below the picture, inside the 16-pixel label band.
        drawText(sheet, labelFace, it.label, px, py + it.picture.height + 12, 0, style);
    }
    writeFile(outPng, encodePng(sheet));
}

} // namespace bundle
