// When the Test's progress reaches the store: a level change as its screen opens, the next question as soon as
// it is drawn, and never a question that has already been counted.
#include "QuizModelSupport.h"
#include "quiz/ProgressRecord.h"

using namespace quiztest;

namespace {

constexpr int kPause = HookCanvas::PARAM_NEXT_QUESTION_DELAY;

void wantTest()
{
    HookCanvas::want_category_to_be = HookCanvas::TEST_CATEGORY;
    HookCanvas::want_practice_mode = false;
}

quiz::ProgressRecord stored(HookCanvas& c)
{
    quiz::ProgressRecord r;
    quiz::ProgressRecord::Limits limits;
    limits.topicsRows = HookCanvas::practicedDBs;
    std::string error;
    EXPECT_TRUE(quiz::ProgressRecord::whole(r.decode(c.getRecordStoreData(0), limits, error), r)) << error;
    return r;
}

class KeptProgressTest : public QuizModelFixture {
protected:
    // A Test in progress at `level` with its level's counters, on its first question.
    JavaPtr<ModelCanvas> testAt(int level, int score, int answered)
    {
        bundle.write("shuffle_db.dat", database(numbered(200, "T")));
        JavaPtr<ModelCanvas> c = canvas();
        wantTest();
        c->resetGame(false);
        EXPECT_TRUE(c->getQuestion(true));
        c->level = level;
        c->level_score = score;
        c->level_answered = answered;
        return c;
    }
    // The store as a new run reads it.
    JavaPtr<ModelCanvas> restarted()
    {
        enginetest::fakeNow += 7919; // a later start: another seed for the draws
        HookCanvas::HookCanvas_globalStaticDestroy();
        HookCanvas::HookCanvas_globalStaticCreate();
        JavaPtr<ModelCanvas> again = canvas();
        again->loadSavedData();
        return again;
    }
};

} // namespace

TEST_F(KeptProgressTest, ALevelChangeIsKeptAsItsScreenOpens)
{
    // Without a level table the levels' thresholds are 3 + level / 3: 3 on level 1, 12 on level 29.
    struct Case {
        const char* name;
        int level, score, answered;
        bool right;
        int screen, newLevel;
        bool canContinue;
    } cases[] = {
        { "promotion", 1, 3, 0, true, HookCanvas::GAMESTATE_PROMOTED, 2, true },
        { "demotion to level 1", 2, 0, 5, false, HookCanvas::GAMESTATE_DEMOTED, 1, true },
        { "the last level passed", 29, 12, 0, true, HookCanvas::GAMESTATE_COMPLETE, 30, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        JavaPtr<ModelCanvas> c = testAt(k.level, k.score, k.answered);
        const std::string asked = c->questionText();
        c->applyAnswer(k.right ? c->correct_slot - 1 : c->correct_slot % 3);
        c->ticks(kPause);
        ASSERT_EQ(c->fades, std::vector<int> { k.screen });
        const quiz::ProgressRecord r = stored(*c);
        EXPECT_EQ(r.level, k.newLevel);
        EXPECT_EQ(r.level_score, 0);
        EXPECT_EQ(r.level_answered, 0);
        EXPECT_EQ(r.test_correct + r.test_wrong, 1);
        EXPECT_EQ(r.no_test_in_progress, !k.canContinue) << "a finished Test is closed at once";
        EXPECT_FALSE(r.texts) << "the answered question is not kept";

        JavaPtr<ModelCanvas> again = restarted();
        EXPECT_EQ(again->level, k.newLevel);
        EXPECT_EQ(!again->no_test_in_progress && again->level > 0, k.canContinue);
        EXPECT_FALSE(again->kept_question_texts);
        if (k.canContinue) {
            // Continuing draws a new question and keeps it at once.
            wantTest();
            ASSERT_TRUE(again->getQuestion(false));
            EXPECT_NE(again->questionText(), asked);
            const quiz::ProgressRecord kept = stored(*again);
            ASSERT_TRUE(kept.texts);
            EXPECT_EQ(text((*kept.texts)[0]), again->questionText());
            EXPECT_EQ(kept.question_number, HookCanvas::film_id);
        }
    }
}

TEST_F(KeptProgressTest, ACountedQuestionIsNeverKeptAndTheNextIsKeptWhenDrawn)
{
    for (const bool timeOut : { false, true }) {
        SCOPED_TRACE(timeOut ? "time-out" : "answer");
        JavaPtr<ModelCanvas> c = testAt(1, 0, 0);
        (*c->options)[HookCanvas::OPTION_TIMER_ON] = timeOut;
        const std::string asked = c->questionText();
        if (timeOut) {
            while (c->question_countdown == 0)
                c->ticks(1);
        } else {
            c->applyAnswer(c->correct_slot - 1);
        }
        // Stored during the answer pause: the count, and no question to ask again.
        quiz::ProgressRecord r = stored(*c);
        EXPECT_EQ(r.level_answered, 1);
        EXPECT_EQ(r.test_correct, timeOut ? 0 : 1);
        EXPECT_EQ(r.test_wrong, timeOut ? 1 : 0);
        EXPECT_FALSE(r.texts);

        // The pause over, the next question is stored as it comes in.
        c->ticks(kPause);
        EXPECT_TRUE(c->fades.empty());
        ASSERT_NE(c->questionText(), asked);
        r = stored(*c);
        ASSERT_TRUE(r.texts);
        EXPECT_EQ(text((*r.texts)[0]), c->questionText());
        EXPECT_EQ(r.correct_slot, c->correct_slot);
        EXPECT_EQ(r.level_answered, 1);
        JavaPtr<ModelCanvas> again = restarted();
        wantTest();
        ASSERT_TRUE(again->getQuestion(false));
        EXPECT_EQ(again->questionText(), c->questionText());
        EXPECT_EQ(again->level_answered, 1);
    }
}
