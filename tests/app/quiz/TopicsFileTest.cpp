#include "quiz/TopicsFile.h"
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
    ByteVec cutInName(whole.begin(), whole.begin() + 130);
    ByteVec hugeCount = topics({ { "A", { "a" } } });
    hugeCount.insert(hugeCount.end(), { 0, 1, 'B', 0x7f, 0xff, 0xff, 0xff });
    ByteVec negativeCount = topics({ { "A", {} } });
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
        for (int i = t.complete; i < 14; ++i)
            EXPECT_EQ((*t.subsectionStrings)[i]->length, 0);
    }
    // A category whose name was read keeps it.
    EXPECT_EQ(text((*Topics::read(jbytes(hugeCount)).categoryStrings)[1]), "B");
}
