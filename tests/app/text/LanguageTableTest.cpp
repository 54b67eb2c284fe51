// Language files: names from the map's ids, the table walk, lookups, and damaged files.
#include "engine/text/LanguageTable.h"
#include "TextTestSupport.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using engine::text::LanguageTable;
using namespace texttest;

// A bundle of named files, read the way the resource handler reads them: a missing file is empty.
struct Bundle {
    // Files by name, spelled as getLanguageIDString returns them.
    std::map<std::u16string, std::vector<int>> files;
    // Each name the table asked for, in order, so a test can check which file a load read.
    std::vector<std::u16string> reads;
    // Two bytes per language index, read up to the first zero byte: index 0 is "en", 1 is "d", 2
    // is empty because its first byte is 0, 3 is "fr", and 7 lies past the array.
    std::vector<int> ids { 'e', 'n', 'd', 0, 0, 'x', 'f', 'r', 0, 0 };

    LanguageTable table()
    {
        return LanguageTable(
            [this](const JavaPtr<java::lang::String>& name, int length) {
                // Every read must ask for the whole file.
                EXPECT_EQ(length, -1);
                reads.push_back(u16(name));
                auto f = files.find(u16(name));
                return bytes(f == files.end() ? std::vector<int> {} : f->second);
            },
            [this] { return bytes(ids); });
    }
};

// A language file is a 16-bit big-endian text count followed by the entries back to back; the
// count need not match the entries, which the damage cases use.
std::vector<int> file(int count, std::initializer_list<std::vector<int>> entries)
{
    std::vector<int> out { (count >> 8) & 0xFF, count & 0xFF };
    for (const auto& e : entries)
        out.insert(out.end(), e.begin(), e.end());
    return out;
}

TEST(LanguageTable, NamesComeFromTheMapIds)
{
    Bundle b;
    LanguageTable t = b.table();
    EXPECT_EQ(u16(t.getLanguageIDString(0)), u"en");
    EXPECT_EQ(u16(t.getLanguageIDString(1)), u"d"); // second byte 0
    EXPECT_EQ(u16(t.getLanguageIDString(2)), u""); // first byte 0
    EXPECT_EQ(u16(t.getLanguageIDString(3)), u"fr");
    EXPECT_EQ(u16(t.getLanguageIDString(7)), u""); // beyond the map's ids
}

TEST(LanguageTable, LoadsEntriesInTextIdOrder)
{
    Bundle b;
    // Entries 0 and 3 are a single zero byte; loading index 3 reads "fr".
    b.files[u"fr"] = file(4, { { 0 }, enc(u"\u00e9t\u00e9", 1), enc(u"mot-cl\u00e9", 2, { { 4, 0 } }), { 0 } });
    LanguageTable t = b.table();
    EXPECT_TRUE(t.enc_strings.isNull());
    t.loadLanguage(3);
    // Exactly one read, of the file named by index 3.
    EXPECT_EQ(b.reads, (std::vector<std::u16string> { u"fr" }));
    ASSERT_FALSE(t.enc_strings.isNull());
    EXPECT_EQ(t.enc_strings.load()->length, 4);
    EXPECT_EQ(t.getENCString(0), nullptr);
    EXPECT_EQ(t.getString(0), nullptr);
    EXPECT_EQ(u16(t.getString(1)), u"\u00e9t\u00e9");
    EXPECT_EQ(u16(t.getString(2)), u"mot-cl\u00e9");
    // The raw entry comes back byte for byte, guideline included.
    EXPECT_EQ(toVector(t.getENCString(2)), enc(u"mot-cl\u00e9", 2, { { 4, 0 } }));
    EXPECT_EQ(t.getString(3), nullptr);
    EXPECT_EQ(t.getString(4), nullptr);
    EXPECT_EQ(t.getString(-1), nullptr);
}

TEST(LanguageTable, MissingFileLeavesNoTable)
{
    Bundle b;
    b.files[u"en"] = file(1, { enc(u"hi", 1) });
    LanguageTable t = b.table();
    t.loadLanguage(0);
    ASSERT_FALSE(t.enc_strings.isNull());
    // A failed load replaces the earlier table with none instead of keeping "en".
    t.loadLanguage(3); // "fr" is not in the bundle
    EXPECT_TRUE(t.enc_strings.isNull());
    EXPECT_EQ(t.getString(0), nullptr);
}

TEST(LanguageTable, GuidelineFlagWithoutGuidelinesTakesFiveHeaderBytes)
{
    // Entry 0 has flags 5 and G = 0; entry 1 must be read right after its one character.
    std::vector<int> data = file(2, { { 5, 0, 1, 0, 0, 'a' }, enc(u"b", 1) });
    JavaPtr<LanguageTable::EncTable> t = LanguageTable::parse(bytes(data));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(u16(engine::text::EncString::getStringFromENCString(t->span()[0])), u"a");
    EXPECT_EQ(u16(engine::text::EncString::getStringFromENCString(t->span()[1])), u"b");
}

TEST(LanguageTable, DamagedFilesStopAtTheFirstBadEntry)
{
    struct Case {
        const char* name;
        std::vector<int> data;
        int tableLength; // -1: no table
        std::vector<std::u16string> texts; // per entry, u"<null>" for null
    } cases[] = {
        { "empty file", {}, -1, {} },
        { "one byte", { 0 }, -1, {} },
        { "negative count", { 0xFF, 0xFE, 0 }, 0, {} },
        { "count beyond the entries", file(3, { enc(u"a", 1) }), 3, { u"a", u"<null>", u"<null>" } },
        { "characters past the end", file(2, { enc(u"a", 1), { 2, 0, 9, 0, 'b' } }), 2, { u"a", u"<null>" } },
        { "guideline count cut off", file(2, { enc(u"a", 1), { 6, 0, 1, 0 } }), 2, { u"a", u"<null>" } },
        { "bad character width stops the walk", file(3, { { 3, 0, 1, 'x' }, enc(u"b", 1), enc(u"c", 1) }), 3,
            { u"<null>", u"<null>", u"<null>" } },
        { "huge guideline count", file(1, { { 5, 0, 1, 0x7F, 0xFF, 'a' } }), 1, { u"<null>" } },
    };
    // Worked numbers: 0xFF 0xFE is -2 as a signed count and gives an empty table; {2, 0, 9, 0,
    // 'b'} claims nine 2-byte characters with two bytes left; flags 3 is neither one nor two bytes
    // per character, and every later entry then stays null though it is well formed; 0x7FFF
    // guidelines cannot fit after one character.
    for (const Case& c : cases) {
        JavaPtr<LanguageTable::EncTable> t = LanguageTable::parse(bytes(c.data));
        // -1 marks a file too short even for the count, for which parse returns null.
        if (c.tableLength < 0) {
            EXPECT_EQ(t, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.name;
        ASSERT_EQ(t->length, c.tableLength) << c.name;
        for (int i = 0; i < t->length; ++i)
            EXPECT_EQ(u16(engine::text::EncString::getStringFromENCString(t->span()[i])), c.texts[size_t(i)])
                << c.name << " entry " << i;
    }
}

} // namespace
