/*
 * Drives ModelCanvas through question cycles using database files written into the bundle.
 * wantPractice() and wantTest() set HookCanvas statics that choose the category, subsection and
 * mode for the next getQuestion call. ticks() advances updates so that answers, pauses, slides and
 * the timer can play out. The tests check practice order and completion, where the right answer
 * lands, how Test draws avoid repeats, refusal of unusable databases, timeouts, and the kept Test
 * question surviving a Practice session.
 */
#include "QuizModelSupport.h"
#include <deque>
#include <set>

using namespace quiztest;

namespace {

// After an answer, kPause + kSlide updates bring the next question fully on screen.
constexpr int kPause = HookCanvas::PARAM_NEXT_QUESTION_DELAY;
constexpr int kSlide = HookCanvas::QUESTION_SLIDE_UPDATES;

// Sets the HookCanvas statics that getQuestion reads to pick a Practice database.
void wantPractice(int category, int subsection)
{
    HookCanvas::want_category_to_be = category;
    HookCanvas::want_subsection_to_be = subsection;
    HookCanvas::want_practice_mode = true;
}

void wantTest()
{
    HookCanvas::want_category_to_be = HookCanvas::TEST_CATEGORY;
    HookCanvas::want_practice_mode = false;
}

} // namespace

TEST_F(QuizModelFixture, PracticeAsksTheSubsectionInFileOrderAndCompletes)
{
    bundle.write("cdb2_1.dat", database(numbered(3, "P")));
    JavaPtr<ModelCanvas> c = canvas();
    wantPractice(2, 1);
    c->resetGame(false);
    ASSERT_TRUE(c->getQuestion(true));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->questionText(), "P" + std::to_string(i));
        EXPECT_EQ(c->answerText(c->correct_slot), "P" + std::to_string(i) + " right");
        // applyAnswer takes a 0-based index, while correct_slot counts from 1.
        c->applyAnswer(c->correct_slot - 1);
        c->ticks(kPause + kSlide);
    }
    // No fourth question: the completion fade instead, and the subsection is marked finished.
    EXPECT_EQ(c->questionText(), "P2");
    // After the last question the screen keeps P2 and starts a single fade.
    EXPECT_EQ(c->fades, std::vector<int> { 9 });
    EXPECT_TRUE((*(*HookCanvas::practicedDBs)[2])[1]);
    EXPECT_EQ(c->practice_correct_current, 3);
    const std::vector<int> expected { 294, 307, 303, 294, 307, 304, 294, 297 };
    EXPECT_EQ(c->sounds, expected);
    // Touches are looked at only while a question waits for its answer.
    EXPECT_GT(c->inputSteps, 0);
}

TEST_F(QuizModelFixture, RightAnswerLandsInEverySlotAndTheWrongOnesFollowTheFile)
{
    bundle.write("cdb0_0.dat", database(numbered(1)));
    JavaPtr<ModelCanvas> c = canvas();
    wantPractice(0, 0);
    std::set<int> slots;
    for (int i = 0; i < 60; ++i) {
        // Moving the fake clock by 7919 between draws changes the placement, so 60 draws cover all
        // three slots.
        enginetest::fakeNow += 7919;
        ASSERT_TRUE(c->getQuestion(true));
        slots.insert(c->correct_slot);
        EXPECT_EQ(c->answerText(c->correct_slot), "Q0 right");
        if (c->correct_slot == 2) {
            // When the right answer sits in slot 2, slot 1 holds the file's first wrong answer.
            EXPECT_EQ(c->answerText(1), "Q0 wrong1");
        }
        // answer_lines is indexed by slot minus one.
        EXPECT_EQ(text((*(*c->answer_lines)[c->correct_slot - 1])[0]), "Q0 right");
    }
    EXPECT_EQ(slots, (std::set<int> { 1, 2, 3 }));
}

TEST_F(QuizModelFixture, TestNeverRepeatsAnyOfItsLast125)
{
    bundle.write("shuffle_db.dat", database(numbered(200, "T")));
    JavaPtr<ModelCanvas> c = canvas();
    wantTest();
    c->resetGame(false);
    c->startGame();
    std::deque<int> last;
    // 1000 draws from a 200-question pool, with the deque holding the last 125 numbers drawn.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(c->getQuestion(true));
        const int k = HookCanvas::film_id;
        ASSERT_EQ(std::count(last.begin(), last.end(), k), 0) << "draw " << i;
        ASSERT_EQ(c->questionText(), "T" + std::to_string(k));
        last.push_back(k);
        if (last.size() > 125)
            last.pop_front();
    }
}

TEST_F(QuizModelFixture, SmallTestPoolStartsItsRingOverInsteadOfSpinning)
{
    bundle.write("shuffle_db.dat", database(numbered(10, "T")));
    JavaPtr<ModelCanvas> c = canvas();
    wantTest();
    std::set<int> first;
    // The pool of 10 is smaller than the 125-draw window. The first 10 draws are all distinct, and
    // the 30 after them still succeed.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(c->getQuestion(true));
        first.insert(HookCanvas::film_id);
    }
    EXPECT_EQ(first.size(), 10u);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(c->getQuestion(true));
}

TEST_F(QuizModelFixture, DatabasesWithoutUsableQuestionsAreNotEntered)
{
    ByteVec cut = database(numbered(2));
    // Cut down to 10 bytes so the database ends partway through. Subsection 3 gets no file at all.
    cut.resize(10);
    bundle.write("cdb1_0.dat", database({}));
    bundle.write("cdb1_1.dat", cut);
    bundle.write("cdb1_2.dat", database(numbered(2), 4)); // announces 4, holds 2
    JavaPtr<ModelCanvas> c = canvas();
    for (int s : { 0, 1, 3 }) {
        wantPractice(1, s);
        EXPECT_FALSE(c->getQuestion(true)) << s;
        // A refused database leaves no question texts loaded.
        EXPECT_FALSE(c->question_texts) << s;
    }
    wantPractice(1, 2);
    ASSERT_TRUE(c->getQuestion(true));
    // A header that announces more questions than the file holds is still entered, and
    // question_count is the number actually read.
    EXPECT_EQ(c->question_count, 2);
}

TEST_F(QuizModelFixture, TimeOutRepeatsThePracticeQuestionWithoutCountingIt)
{
    bundle.write("cdb0_0.dat", database(numbered(2)));
    JavaPtr<ModelCanvas> c = canvas();
    (*c->options)[HookCanvas::OPTION_TIMER_ON] = true;
    wantPractice(0, 0);
    ASSERT_TRUE(c->getQuestion(true));
    c->ticks(206);
    EXPECT_TRUE(c->sounds.empty());
    c->ticks(1); // 10000 - 207 × 33 = 3169
    EXPECT_EQ(c->sounds, std::vector<int> { 292 });
    // After 303 updates 303 × 33 = 9999 ms have passed, leaving 1 ms.
    c->ticks(96);
    EXPECT_EQ(c->question_countdown, 0);
    c->ticks(1); // the 304th update runs out of time
    EXPECT_EQ(c->sounds, (std::vector<int> { 292, 299 }));
    // The same update starts counting the pause down.
    EXPECT_EQ(c->question_countdown, kPause - 1);
    // A timeout counts as a practice miss but not as an answer in the database.
    EXPECT_EQ(c->answered_in_db, 0);
    EXPECT_EQ(c->practice_wrong, 1);
    c->ticks(kPause - 1);
    // Once the pause ends, the same question comes back with the timer refilled.
    EXPECT_EQ(c->questionText(), "Q0");
    EXPECT_EQ(c->time_left_ms, HookCanvas::QUESTION_TIMER_MAX_MS);
}

TEST_F(QuizModelFixture, KeptTestQuestionSharesItsFlagsAndComesBackWithThem)
{
    bundle.write("shuffle_db.dat", database(numbered(200, "T")));
    JavaPtr<ModelCanvas> c = canvas();
    wantTest();
    c->resetGame(false);
    ASSERT_TRUE(c->getQuestion(true));
    const int number = HookCanvas::film_id;
    ASSERT_TRUE(c->useHint());
    // The kept question shares the ghosted array itself, so the hint's removed answer stays with
    // it.
    EXPECT_EQ(c->kept_ghosted.get(), c->ghosted.get());
    c->saveData(); // makes the kept question's number the one on screen
    // Practice elsewhere leaves the kept Test question alone.
    bundle.write("cdb0_0.dat", database(numbered(2, "P")));
    wantPractice(0, 0);
    ASSERT_TRUE(c->getQuestion(true));
    EXPECT_EQ(c->questionText(), "P0");
    wantTest();
    // getQuestion(false) resumes the kept Test question instead of drawing a new one.
    ASSERT_TRUE(c->getQuestion(false));
    EXPECT_EQ(c->questionText(), "T" + std::to_string(number));
    EXPECT_EQ(HookCanvas::film_id, number);
    EXPECT_TRUE(c->hint_used);
    // The hint was spent before the Practice session, so a second one is refused.
    EXPECT_FALSE(c->useHint());
}
