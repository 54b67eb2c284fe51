#include "QuizModelSupport.h"

using namespace quiztest;

namespace {

void put8(ByteVec& out, int v) { out.push_back(uint8_t(v)); }
void put32(ByteVec& out, int v) { restest::put32(out, uint32_t(v)); }

ByteVec storedRecord(HookCanvas& c) { return bytesOf(c.getRecordStoreData(0)); }

} // namespace

// A hint on the first question of a fresh game, then MENU: the record in store "PLMST1" byte by byte.
TEST_F(QuizModelFixture, RecordWrittenOnMenuHasTheGoldenLayoutAndReloads)
{
    bundle.write("shuffle_db.dat", database(numbered(200, "T")));
    JavaPtr<ModelCanvas> c = canvas();
    c->loadSavedData(); // no record: first-run settings
    HookCanvas::want_category_to_be = HookCanvas::TEST_CATEGORY;
    HookCanvas::want_practice_mode = false;
    c->resetGame(false);
    ASSERT_TRUE(c->getQuestion(true));
    ASSERT_TRUE(c->useHint());
    c->saveData(); // as MENU does
    const int k = HookCanvas::film_id;
    const std::string q = "T" + std::to_string(k);
    int removed = -1;
    for (int i = 0; i < 3; ++i)
        if ((*c->ghosted)[i])
            removed = i;
    ASSERT_NE(removed, -1);

    ByteVec expected;
    put8(expected, 10); // version
    put32(expected, 0); // hints: one, used
    put32(expected, 1); // skips
    put32(expected, 10000); // answer time
    put8(expected, 0); // a Test is in progress
    for (int v : { 1, 0, 0, 0, 0, 1 })
        put8(expected, v); // volume 30 %, timer off
    put32(expected, 15);
    for (int i = 0; i < 15; ++i)
        put32(expected, 0); // category scores
    put32(expected, 15);
    for (int i = 0; i < 15; ++i)
        put32(expected, i == 14 ? 42 : 0); // questions asked, reset for the Test pool by its load
    put32(expected, 15);
    for (int i = 0; i < 15; ++i)
        put8(expected, 0); // categories completed
    put32(expected, 14); // current category
    put8(expected, 0); // not Practice
    put32(expected, -1); // subsection
    put32(expected, 14);
    for (int cat = 0; cat < 14; ++cat) {
        put32(expected, cat % 3 + 2);
        for (int s = 0; s < cat % 3 + 2; ++s)
            put8(expected, 0);
    }
    for (int v : { 0, 0, 0, 0, 0, 200, 0, 0, 0, 0 })
        put32(expected, v); // level score, answered, right, wrong, in db, count, level, practice x 3
    put8(expected, 1); // the kept question follows
    put32(expected, 5);
    std::string texts[5] = { q, q + " wrong1", q + " wrong2", q + " wrong1", q + " why" };
    texts[1] = c->answerText(1);
    texts[2] = c->answerText(2);
    texts[3] = c->answerText(3);
    for (const std::string& t : texts)
        putUTF(expected, t);
    put32(expected, 1);
    putUTF(expected, q);
    put32(expected, c->correct_slot);
    put32(expected, 4);
    for (int i = 1; i <= 4; ++i) {
        put32(expected, 1);
        putUTF(expected, texts[i]);
    }
    for (int i = 0; i < 4; ++i)
        put8(expected, i == removed);
    put32(expected, k);
    EXPECT_EQ(storedRecord(*c), expected);
    EXPECT_EQ(texts[c->correct_slot], q + " right");

    // A new run reads the same state back.
    HookCanvas::HookCanvas_globalStaticDestroy();
    HookCanvas::HookCanvas_globalStaticCreate();
    JavaPtr<ModelCanvas> again = canvas();
    again->loadSavedData();
    EXPECT_FALSE(again->no_test_in_progress);
    EXPECT_EQ(again->hints, 0);
    EXPECT_EQ(again->question_count, 200);
    EXPECT_EQ(HookCanvas::current_category, 14);
    EXPECT_EQ(again->kept_question_index, k);
    EXPECT_EQ(again->kept_correct_slot, c->correct_slot);
    ASSERT_TRUE(again->kept_ghosted);
    EXPECT_TRUE((*again->kept_ghosted)[removed]);
    // Continuing the Test shows the kept question with its removed answer, and the hint is spent.
    HookCanvas::want_category_to_be = HookCanvas::TEST_CATEGORY;
    ASSERT_TRUE(again->getQuestion(false));
    EXPECT_EQ(again->questionText(), q);
    EXPECT_TRUE(again->hint_used);
    again->saveData();
    EXPECT_EQ(storedRecord(*again), expected);
}

TEST_F(QuizModelFixture, DamagedRecordsStartAFreshGameWithoutBadArrays)
{
    bundle.write("shuffle_db.dat", database(numbered(200, "T")));
    // A Test at level 5 with a finished subsection, saved in a Practice session.
    JavaPtr<ModelCanvas> c = canvas();
    c->level = 5;
    c->hints = 3;
    c->no_test_in_progress = false;
    c->practice_correct_total = 12;
    (*(*HookCanvas::practicedDBs)[1])[2] = true;
    (*c->options)[2] = true;
    HookCanvas::current_mode_practice = true;
    c->saveData();
    const ByteVec whole = storedRecord(*c);
    // Field 24, the question flag, is the last byte of a record without a kept question.
    ASSERT_EQ(whole.back(), 0);

    struct Case {
        const char* name;
        ByteVec bytes;
        bool practiceKept; // fields before the fault installed
    };
    ByteVec badRows = whole;
    // The finished-subsection table starts after 1 + 12 + 1 + 6 + 64 + 64 + 19 + 4 + 1 + 4 bytes.
    const size_t rowsAt = 176;
    ASSERT_EQ(whole[rowsAt + 3], 14);
    badRows[rowsAt + 3] = 3;
    Case cases[] = {
        { "ends after field 23", ByteVec(whole.begin(), whole.end() - 1), true },
        { "ends inside an int", ByteVec(whole.begin(), whole.begin() + 30), false },
        { "three rows of finished flags", badRows, false },
        { "garbage", ByteVec(40, 0xff), false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HookCanvas::HookCanvas_globalStaticDestroy();
        HookCanvas::HookCanvas_globalStaticCreate();
        JavaPtr<ModelCanvas> fresh = canvas();
        fresh->setRecordStoreData(jbytes(k.bytes), 0);
        fresh->loadSavedData();
        // resetGame(true): first-run settings, no Test, level 0, one hint and one skip.
        EXPECT_TRUE((*fresh->options)[0]);
        EXPECT_TRUE((*fresh->options)[5]);
        EXPECT_TRUE(fresh->no_test_in_progress);
        EXPECT_EQ(fresh->level, 0);
        EXPECT_EQ(fresh->hints, 1);
        EXPECT_EQ(fresh->skips, 1);
        EXPECT_FALSE(fresh->kept_question_texts);
        // The tables keep their shapes whatever the record held.
        ASSERT_EQ(HookCanvas::practicedDBs->length, 14);
        for (int cat = 0; cat < 14; ++cat)
            ASSERT_EQ((*HookCanvas::practicedDBs)[cat]->length, cat % 3 + 2);
        ASSERT_EQ(HookCanvas::category_scores->length, 15);
        EXPECT_EQ(fresh->practice_correct_total, k.practiceKept ? 12 : 0);
        EXPECT_EQ((*(*HookCanvas::practicedDBs)[1])[2], k.practiceKept);
    }
}
