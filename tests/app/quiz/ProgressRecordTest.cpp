/*
 * Exercises ProgressRecord's encode and decode as a round trip. sample() builds a record whose
 * every field passes decode's range checks, and limits() supplies the topic row shapes and the
 * question pool size that decode checks against. Each test encodes a record, sometimes alters
 * fields or raw bytes, decodes into a fresh record, and then checks the field constant decode
 * returns, whether whole() accepts the result, and the error text. A damaged field makes decode
 * return the constant of the field read just before it.
 */
#include "quiz/ProgressRecord.h"
#include "QuizTestSupport.h"
#include <functional>
#include <gtest/gtest.h>

using quiz::ProgressRecord;
using namespace quiztest;

namespace {

JavaPtr<java::lang::String> s(const char* t) { return jstr(t); }

// Builds a Strings array as long as the list, holding the texts in list order.
JavaPtr<ProgressRecord::Strings> strings(std::initializer_list<const char*> texts)
{
    JavaPtr<ProgressRecord::Strings> a = new ProgressRecord::Strings(int(texts.size()));
    int i = 0;
    for (const char* t : texts)
        (*a)[i++] = s(t);
    return a;
}

// Builds a Flags array as long as the list, holding the values in list order.
JavaPtr<ProgressRecord::Flags> flags(std::initializer_list<bool> values)
{
    JavaPtr<ProgressRecord::Flags> a = new ProgressRecord::Flags(int(values.size()));
    int i = 0;
    for (bool v : values)
        (*a)[i++] = v;
    return a;
}

// Topics rows of lengths 2, 3, 4, 2, 3, 4, ... for the 14 categories.
JavaPtr<ProgressRecord::FlagRows> topicsRows()
{
    JavaPtr<ProgressRecord::FlagRows> rows = new ProgressRecord::FlagRows(14);
    for (int c = 0; c < 14; ++c)
        (*rows)[c] = new ProgressRecord::Flags(c % 3 + 2);
    return rows;
}

ProgressRecord sample()
{
    ProgressRecord r;
    // Each value sits inside decode's range. The damaged-record cases push single fields just past
    // these ranges, such as hints 10, time_left_ms 10001 or current_category 15.
    r.hints = 2;
    r.skips = 1;
    r.time_left_ms = 9967;
    r.no_test_in_progress = false;
    r.options = flags({ true, false, false, false, false, true });
    // Both score tables need exactly 15 entries, and a 14-entry table is refused.
    r.category_scores = new ProgressRecord::Ints(15);
    (*r.category_scores)[14] = 7;
    r.category_questions_asked = new ProgressRecord::Ints(15);
    for (int i = 0; i < 15; ++i)
        (*r.category_questions_asked)[i] = 42;
    r.category_completed = new ProgressRecord::Flags(15);
    r.current_category = 14;
    r.current_mode_practice = false;
    // Subsection 1 fits category 14, whose row has 14 % 3 + 2 = 4 flags.
    r.current_subsection = 1;
    r.practicedDBs = topicsRows();
    (*(*r.practicedDBs)[2])[3] = true;
    r.level_score = 3;
    r.level_answered = 5;
    r.test_correct = 11;
    r.test_wrong = 4;
    r.answered_in_db = 15;
    // Matches limits().poolQuestions, which question_number must stay below.
    r.question_count = 300;
    r.level = 2;
    r.practice_correct_total = 8;
    r.practice_wrong = 6;
    r.practice_correct_current = 0;
    // texts holds the question and then the four answers, and answer_lines repeats texts[1..4] one
    // row per slot, so slot 4 is "why".
    r.texts = strings({ "Q?", "b", "a", "c", "why" });
    r.lines = strings({ "Q?" });
    // Slots are numbered from 1. With slot 2 the right answer is texts[2], and its ghosted entry
    // is index 1, which must stay false.
    r.correct_slot = 2;
    r.answer_lines = new ProgressRecord::StringRows(4);
    for (int i = 0; i < 4; ++i)
        (*r.answer_lines)[i] = strings({ i == 3 ? "why" : "x" });
    // Exactly one removed answer is allowed. Setting index 2 as well makes two, which decode
    // refuses.
    r.ghosted = flags({ true, false, false, false });
    r.question_number = 123;
    return r;
}

// The first n elements of an array of references.
template <class T> JavaPtr<JArray<T>> firstOf(JavaPtr<JArray<T>> a, int n)
{
    // Copies references only, so the returned array shares its elements with the source.
    JavaPtr<JArray<T>> b = new JArray<T>(n);
    for (int i = 0; i < n; ++i)
        (*b)[i] = (*a)[i];
    return b;
}

ProgressRecord::Limits limits()
{
    ProgressRecord::Limits l;
    l.topicsRows = topicsRows();
    l.poolQuestions = 300;
    return l;
}

} // namespace

TEST(ProgressRecord, ReadsBackWhatItWrites)
{
    ProgressRecord written = sample();
    ProgressRecord read;
    std::string error;
    // decode returns the constant of the last field it accepted and writes a message into error
    // when it stops early.
    int fields = read.decode(written.encode(), limits(), error);
    EXPECT_EQ(fields, ProgressRecord::FIELD_KEPT_QUESTION) << error;
    EXPECT_TRUE(ProgressRecord::whole(fields, read));
    EXPECT_EQ(read.time_left_ms, 9967);
    EXPECT_EQ((*read.category_scores)[14], 7);
    EXPECT_EQ((*read.category_questions_asked)[3], 42);
    EXPECT_EQ(read.current_category, 14);
    EXPECT_TRUE((*(*read.practicedDBs)[2])[3]);
    EXPECT_EQ(read.question_count, 300);
    EXPECT_EQ(read.practice_wrong, 6);
    EXPECT_EQ(text((*read.texts)[4]), "why");
    EXPECT_EQ(read.lines->length, 1);
    EXPECT_EQ(read.correct_slot, 2);
    EXPECT_EQ(text((*(*read.answer_lines)[3])[0]), "why");
    EXPECT_TRUE((*read.ghosted)[0]);
    EXPECT_EQ(read.question_number, 123);
    // Encoding the decoded record reproduces the original bytes exactly, so nothing is lost or
    // normalised.
    EXPECT_EQ(bytesOf(read.encode()), bytesOf(written.encode()));
}

TEST(ProgressRecord, RecordWithoutQuestionEndsAtItsFlag)
{
    ProgressRecord written = sample();
    // Without texts the record has no kept question, so the encoding ends with a 0 question flag.
    written.texts = nullptr;
    ByteVec bytes = bytesOf(written.encode());
    EXPECT_EQ(bytes.back(), 0);
    ProgressRecord read;
    std::string error;
    int fields = read.decode(jbytes(bytes), limits(), error);
    EXPECT_EQ(fields, ProgressRecord::FIELD_QUESTION_PRESENT);
    EXPECT_TRUE(ProgressRecord::whole(fields, read));
}

TEST(ProgressRecord, SettingsCountOnlyWhenExactlyOne)
{
    ByteVec bytes = bytesOf(sample().encode());
    // The version takes byte 0 and three 4-byte ints take bytes 1 to 12, so byte 13 is the Test
    // flag and bytes 14 to 19 are the six options. Only a byte equal to 1 reads as true, so 2 and
    // 7 read as false while option 5 stays true.
    bytes[13] = 2; // no Test in progress
    bytes[14] = 7; // option 0
    bytes[19] = 1; // option 5
    ProgressRecord read;
    std::string error;
    read.decode(jbytes(bytes), limits(), error);
    EXPECT_FALSE(read.no_test_in_progress);
    EXPECT_FALSE((*read.options)[0]);
    EXPECT_TRUE((*read.options)[5]);
}

TEST(ProgressRecord, FinishedFlagsFollowTheTopicsAsLoaded)
{
    ProgressRecord written = sample();
    (*written.practicedDBs)[0] = flags({ true, false, true, true, true }); // topics now have 2
    (*written.practicedDBs)[1] = flags({ true }); // topics now have 3
    ProgressRecord read;
    std::string error;
    // The written rows 0 and 1 have 5 and 1 flags, but limits() expects 2 and 3.
    ASSERT_EQ(read.decode(written.encode(), limits(), error), ProgressRecord::FIELD_KEPT_QUESTION) << error;
    // Rows take the loaded length. Row 0 keeps its first two values, and row 1 keeps its one value
    // and is padded out to three.
    ASSERT_EQ((*read.practicedDBs)[0]->length, 2);
    EXPECT_TRUE((*(*read.practicedDBs)[0])[0]);
    EXPECT_FALSE((*(*read.practicedDBs)[0])[1]);
    ASSERT_EQ((*read.practicedDBs)[1]->length, 3);
    EXPECT_TRUE((*(*read.practicedDBs)[1])[0]);
    EXPECT_FALSE((*(*read.practicedDBs)[1])[2]);
}

TEST(ProgressRecord, DamagedRecordsStopAtTheFirstBadField)
{
    using F = ProgressRecord;
    struct Case {
        const char* name;
        std::function<void(ProgressRecord&)> change;
        // The constant decode should return, which names the last field before the damaged one.
        int fields;
    } cases[] = {
        { "hints above nine", [](ProgressRecord& r) { r.hints = 10; }, F::FIELD_VERSION },
        { "negative skips", [](ProgressRecord& r) { r.skips = -1; }, F::FIELD_HINTS },
        { "answer time above ten seconds", [](ProgressRecord& r) { r.time_left_ms = 10001; }, F::FIELD_SKIPS },
        { "scores of 14 entries", [](ProgressRecord& r) { r.category_scores = new F::Ints(14); }, F::FIELD_OPTIONS },
        { "no completion flags", [](ProgressRecord& r) { r.category_completed = nullptr; }, F::FIELD_CATEGORY_ASKED },
        { "category 15", [](ProgressRecord& r) { r.current_category = 15; }, F::FIELD_CATEGORY_COMPLETED },
        { "subsection beyond its category",
            [](ProgressRecord& r) {
                // Category 0's row has only 2 flags, so subsection 2 lies outside it.
                r.current_category = 0;
                r.current_subsection = 2;
            },
            F::FIELD_MODE_PRACTICE },
        { "13 rows of finished flags", [](ProgressRecord& r) { r.practicedDBs = firstOf(r.practicedDBs, 13); },
            F::FIELD_CURRENT_SUBSECTION },
        { "negative level score", [](ProgressRecord& r) { r.level_score = -2; }, F::FIELD_PRACTICED },
        { "level beyond the last", [](ProgressRecord& r) { r.level = 31; }, F::FIELD_QUESTION_COUNT },
        { "four question texts",
            [](ProgressRecord& r) {
                r.texts = strings({ "a", "b", "c", "d" });
            },
            F::FIELD_QUESTION_PRESENT },
        { "right answer in slot 4", [](ProgressRecord& r) { r.correct_slot = 4; }, F::FIELD_QUESTION_PRESENT },
        { "three answer rows", [](ProgressRecord& r) { r.answer_lines = firstOf(r.answer_lines, 3); },
            F::FIELD_QUESTION_PRESENT },
        { "right answer removed", [](ProgressRecord& r) { (*r.ghosted)[1] = true; }, F::FIELD_QUESTION_PRESENT },
        { "two answers removed", [](ProgressRecord& r) { (*r.ghosted)[2] = true; }, F::FIELD_QUESTION_PRESENT },
        { "question outside the pool", [](ProgressRecord& r) { r.question_number = 300; }, F::FIELD_QUESTION_PRESENT },
    };
    // Every kept-question fault returns FIELD_QUESTION_PRESENT, so the question's parts are
    // accepted or refused as one unit after its flag.
    for (const Case& c : cases) {
        ProgressRecord written = sample();
        c.change(written);
        ProgressRecord read;
        std::string error;
        int fields = read.decode(written.encode(), limits(), error);
        EXPECT_EQ(fields, c.fields) << c.name;
        EXPECT_FALSE(ProgressRecord::whole(fields, read)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(ProgressRecord, TruncatedRecordsAreNeverWhole)
{
    const ByteVec whole = bytesOf(sample().encode());
    // Tries every proper prefix, from the empty record up to one byte short.
    for (size_t n = 0; n < whole.size(); ++n) {
        ProgressRecord read;
        std::string error;
        int fields = read.decode(jbytes(ByteVec(whole.begin(), whole.begin() + long(n))), limits(), error);
        ASSERT_FALSE(ProgressRecord::whole(fields, read)) << n;
        // What was read stays within its checks: the arrays either keep their shape or were not read.
        if (fields >= ProgressRecord::FIELD_CATEGORY_SCORES) {
            // Once the scores field has been accepted, its table always has the full 15 entries.
            ASSERT_EQ(read.category_scores->length, 15) << n;
        }
        // The kept question comes last, so no prefix ever installs its texts.
        ASSERT_FALSE(read.texts) << n;
    }
}

TEST(ProgressRecord, HugeLengthsAreRefusedBeforeAllocating)
{
    // The options end at byte 19, so bytes 20 to 23 hold the scores' length, with the high byte
    // first.
    ByteVec bytes = bytesOf(sample().encode());
    // The category scores' length becomes 0x7fffffff.
    bytes[20] = 0x7f;
    bytes[21] = bytes[22] = bytes[23] = 0xff;
    ProgressRecord read;
    std::string error;
    // Decode stops at the field before the scores and refuses the length instead of allocating an
    // array that size.
    EXPECT_EQ(read.decode(jbytes(bytes), limits(), error), ProgressRecord::FIELD_OPTIONS);
}
