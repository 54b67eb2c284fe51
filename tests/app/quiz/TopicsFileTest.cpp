/*
 * Checks quiz::Topics::read on category files built by QuizTestSupport. A whole file gives
 * fourteen categories, all complete. A damaged or missing file sets complete to the count read
 * whole and leaves empty, non-null entries after it. At start-up a partial read sends exactly one
 * line through HookCanvas::m_startUpFailed naming that count.
 */
#include "quiz/TopicsFile.h"
#include "QuizModelSupport.h"
#include "QuizTestSupport.h"
#include <gtest/gtest.h>

using quiz::Topics;
using namespace quiztest;

namespace {

// Every entry is there: a name, and rows of one length.
void expectNoNulls(const Topics& t)
{
    ASSERT_EQ(t.categoryStrings->length, 14);
    for (int c = 0; c < 14; ++c) {
        ASSERT_TRUE((*t.categoryStrings)[c]) << c;
        ASSERT_TRUE((*t.subsectionStrings)[c]) << c;
        ASSERT_TRUE((*t.practicedDBs)[c]) << c;
        EXPECT_EQ((*t.subsectionStrings)[c]->length, (*t.practicedDBs)[c]->length) << c;
    }
}

} // namespace

TEST(TopicsFile, ReadsFourteenCategoriesWithTheirSubsections)
{
    Topics t = Topics::read(jbytes(topics(fourteenCategories())));
    expectNoNulls(t);
    EXPECT_EQ(t.complete, 14);
    EXPECT_EQ(text((*t.categoryStrings)[13]), "C13");
    ASSERT_EQ((*t.subsectionStrings)[4]->length, 3);
    EXPECT_EQ(text((*(*t.subsectionStrings)[4])[2]), "C4.2");
    for (int s = 0; s < 3; ++s)
        EXPECT_FALSE((*(*t.practicedDBs)[4])[s]);
}

TEST(TopicsFile, DamagedFilesLeaveEmptyEntriesNeverNulls)
{
    const ByteVec whole = topics(fourteenCategories());
    // Categories C0 to C4 take 20 + 26 + 32 + 20 + 26 = 124 bytes, and C5's name takes 4 more, so
    // byte 130 falls inside C5's count.
    ByteVec cutInName(whole.begin(), whole.begin() + 130);
    ByteVec hugeCount = topics({ { "A", { "a" } } });
    // After category A come a category B and a count of 0x7FFFFFFF, far more than the file holds.
    hugeCount.insert(hugeCount.end(), { 0, 1, 'B', 0x7f, 0xff, 0xff, 0xff });
    ByteVec negativeCount = topics({ { "A", {} } });
    // This count, read as a signed 32-bit number, is -2.
    negativeCount.insert(negativeCount.end(), { 0, 1, 'B', 0xff, 0xff, 0xff, 0xfe });
    struct Case {
        const char* name;
        ByteVec bytes;
        int complete;
    } cases[] = {
        { "missing file", {}, 0 },
        { "cut inside a later category", cutInName, 5 },
        { "count beyond the file", hugeCount, 1 },
        { "negative count", negativeCount, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Topics t = Topics::read(jbytes(c.bytes));
        expectNoNulls(t);
        EXPECT_EQ(t.complete, c.complete);
        // Each category past the complete ones gets a zero-length subsection array, not a null.
        for (int i = t.complete; i < 14; ++i)
            EXPECT_EQ((*t.subsectionStrings)[i]->length, 0);
    }
    // A category whose name was read keeps it.
    EXPECT_EQ(text((*Topics::read(jbytes(hugeCount)).categoryStrings)[1]), "B");
}

namespace {

// Collects every line passed to the start-up failure hook.
std::vector<std::string> stopLines;
void recordStop(const std::string& line) { stopLines.push_back(line); }

using TopicsAtStartUp = quiztest::QuizModelFixture;

} // namespace

// Topics read only in part stop the start, the line counting the categories read whole in words that fit.
TEST_F(TopicsAtStartUp, AFileReadInPartStopsStartUpCountingTheWholeCategories)
{
    const ByteVec whole = topics(fourteenCategories());
    ByteVec one = topics({ { "A", { "a" } } });
    one.insert(one.end(), { 0, 1, 'B', 0x7f, 0xff, 0xff, 0xff });
    const struct {
        ByteVec bytes;
        const char* words;
    } cases[]
        = { { one, " after 1 category;" }, { ByteVec(whole.begin(), whole.begin() + 130), " after 5 categories;" } };
    // The hook in place is saved here and put back after the loop.
    auto stop = HookCanvas::m_startUpFailed;
    HookCanvas::m_startUpFailed = &recordStop;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        stopLines.clear();
        bundle.write("topics.dat", c.bytes);
        // Creating the canvas is what reads topics.dat here; its start-up failure line lands in
        // stopLines.
        canvas();
        ASSERT_EQ(stopLines.size(), 1u);
        // The words agree in number: "1 category" but "5 categories".
        EXPECT_NE(stopLines[0].find(c.words), std::string::npos) << stopLines[0];
    }
    HookCanvas::m_startUpFailed = stop;
}
