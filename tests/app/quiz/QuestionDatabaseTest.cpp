/*
 * Tests QuestionDatabase, which reads a question file made of a 2-byte count and then records that
 * begin at offset 2. Each record holds five texts: the question has a 2-byte length and each of
 * the other four has a 1-byte length. index walks the records and returns each record's start
 * offset, along with the declared count. readRecord turns one offset into five strings. u8, u16
 * and text are bounded reads that give 0 or an empty text outside the data.
 */
#include "quiz/QuestionDatabase.h"
#include "QuizTestSupport.h"
#include <gtest/gtest.h>

using quiz::QuestionDatabase;
using namespace quiztest;

namespace {

// One index() scenario: a name for failure messages, the file bytes, and the count and record
// offsets that index must report.
struct IndexCase {
    const char* name;
    ByteVec bytes;
    int declared;
    std::vector<int> offsets;
};

// Returns a copy of v with its last n bytes removed; every call here passes an n no larger than
// the file.
ByteVec withoutLast(ByteVec v, size_t n)
{
    v.resize(v.size() - n);
    return v;
}

} // namespace

TEST(QuestionDatabase, IndexKeepsOnlyWholeRecordsInsideTheFile)
{
    // A record of numbered(): 2 + 2 ("Q0") + 9 + 10 + 10 + 7 = 40 bytes.
    const ByteVec two = database(numbered(2));
    // Two 40-byte records start at 2 and 42. Cutting 35 bytes leaves 5 bytes of the second record
    // (2 + 2 + 1), and cutting 39 leaves 1 byte. In each cut case only the whole first record is
    // kept, while the declared count is still reported as written.
    const IndexCase cases[] = {
        { "whole file", two, 2, { 2, 42 } },
        { "count larger than the records", database(numbered(2), 5), 5, { 2, 42 } },
        { "last record cut inside its explanation", withoutLast(two, 1), 2, { 2 } },
        { "last record cut inside its right answer", withoutLast(two, 35), 2, { 2 } },
        { "last record cut inside its question length", withoutLast(two, 39), 2, { 2 } },
        { "count cut in half", ByteVec { 0 }, 0, {} },
        { "empty file", ByteVec {}, 0, {} },
        { "no questions", database({}), 0, {} },
        { "empty texts make a record of 6 + L", database({ { "Q", "", "", "", "" }, { "R", "", "", "", "" } }), 2,
            { 2, 9 } },
    };
    for (const IndexCase& c : cases) {
        // Starts at -1 so the test shows that index overwrites declared in every case, including
        // the empty and one-byte files.
        int declared = -1;
        JavaPtr<JArray<int>> offsets = QuestionDatabase::index(jbytes(c.bytes), declared);
        // Copies the offsets into a vector so that one EXPECT_EQ compares the whole list.
        std::vector<int> got(offsets->span(), offsets->span() + offsets->length);
        EXPECT_EQ(declared, c.declared) << c.name;
        EXPECT_EQ(got, c.offsets) << c.name;
    }
}

TEST(QuestionDatabase, NullFileHasNoQuestions)
{
    int declared = -1;
    EXPECT_EQ(QuestionDatabase::index(nullptr, declared)->length, 0);
    EXPECT_EQ(declared, 0);
}

TEST(QuestionDatabase, RecordTextsComeInFileOrderAndLongAnswersAreReadWhole)
{
    const std::string longAnswer(200, 'a');
    // A 200-byte answer has a length byte above 127, which reads as negative in a signed char
    // array; the text only comes back whole if that byte is read as unsigned.
    ByteVec file = database({ { "Which?", longAnswer, "no", "", "because \xc3\xa9" }, { "Next", "x", "y", "z", "w" } });
    JavaPtr<JArray<signed char>> db = jbytes(file);
    int declared = 0;
    JavaPtr<JArray<int>> offsets = QuestionDatabase::index(db, declared);
    ASSERT_EQ(offsets->length, 2);
    // The second record starts after 2 + 6 + 1 + 200 + 1 + 2 + 1 + 0 + 1 + 10 bytes.
    EXPECT_EQ((*offsets)[1], 2 + 8 + 201 + 3 + 1 + 11);
    JavaPtr<QuestionDatabase::Texts> texts = QuestionDatabase::readRecord(db, (*offsets)[0]);
    ASSERT_EQ(texts->length, 5);
    EXPECT_EQ(text((*texts)[0]), "Which?");
    EXPECT_EQ((*texts)[1]->length(), 200);
    EXPECT_EQ(text((*texts)[2]), "no");
    EXPECT_EQ(text((*texts)[3]), "");
    EXPECT_EQ((*texts)[4]->length(), 9); // UTF-8 é is one unit
    EXPECT_EQ(text(QuestionDatabase::readRecord(db, (*offsets)[1])->operator[](0)), "Next");
}

TEST(QuestionDatabase, ReadsOutsideTheDataGiveZeroAndEmptyTexts)
{
    // Three bytes, so valid indices are 0 to 2. u16 at 2 needs index 3, and text at 2 for 5 bytes
    // runs past the end, so both give nothing; text at 1 for 2 bytes fits.
    JavaPtr<JArray<signed char>> db = jbytes({ 0, 1, 5 });
    EXPECT_EQ(QuestionDatabase::u16(db, 2), 0);
    EXPECT_EQ(QuestionDatabase::u8(db, 3), 0);
    EXPECT_EQ(QuestionDatabase::u8(db, -1), 0);
    EXPECT_EQ(QuestionDatabase::text(db, 2, 5)->length(), 0);
    EXPECT_EQ(QuestionDatabase::text(db, 1, 2)->length(), 2);
}
