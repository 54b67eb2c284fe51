// Scoring: what an answer, a hint and a skip change, the Test's level rule and the per-category entries.
#include "HookCanvas.h"
#include "quiz/QuizLog.h"

namespace {

constexpr int kMaxHintsOrSkips = 9;
constexpr int kHintStreak = 3;
constexpr int kSkipStreak = 5;
constexpr int kDemotionMinAnswers = 6;
constexpr int kDemotionMaxPercent = 39;

} // namespace

void HookCanvas::resetScores(int c)
{
    // Does nothing for an index outside the tables, or when any table is missing, as it is after
    // quizModelStaticDestroy.
    if (c < 0 || c >= NUMBER_OF_CATEGORY_SCORES || !category_scores || !category_questions_asked || !category_completed)
        return;
    (*category_scores)[c] = 0;
    (*category_questions_asked)[c] = 42;
    (*category_completed)[c] = false;
}

JavaPtr<JArray<int>> HookCanvas::rankThresholds()
{
    // A null or empty table is replaced by a built default that is kept in levelThresholds, so the
    // message is logged only until then.
    if (!levelThresholds || levelThresholds->length == 0) {
        quiz::log("the level thresholds are missing; using the default table");
        JavaPtr<JArray<int>> table = new JArray<int>(PARAM_NUMBER_OF_RANKS);
        // Thresholds rise by one every three levels: levels 0 to 2 get 3, and levels 3 to 5 get 4.
        for (int level = 0; level < PARAM_NUMBER_OF_RANKS; ++level)
            (*table)[level] = 3 + level / 3;
        levelThresholds = table;
    }
    return levelThresholds;
}

int HookCanvas::getRanking()
{
    JavaPtr<JArray<int>> thresholds = rankThresholds();
    // Demotion is checked first and needs at least six answers at this level: 2 right of 6 gives
    // 33% and drops a level, while 3 of 7 gives 42% and does not. Level 0 stays at 0.
    if (level_answered >= kDemotionMinAnswers && level_score * 100 / level_answered <= kDemotionMaxPercent)
        return level > 0 ? level - 1 : level;
    // Promotion needs a level score above the level's threshold; from the last level this yields
    // the table's length, which questionTick treats as a finished Test.
    if (level >= 0 && level < thresholds->length && level_score > (*thresholds)[level])
        return level + 1;
    return level;
}

bool HookCanvas::applyAnswer(int i)
{
    const bool test = !current_mode_practice;
    chosen_answer = i;
    const bool right = i + 1 == correct_slot;
    if (right) {
        last_answer_correct = true;
        if (!test) {
            ++practice_correct_current;
            ++practice_correct_total;
        } else {
            ++test_correct;
        }
        ++streak;
        if (test) {
            ++level_score;
            // The count is raised only when the streak is a multiple of three, and the flash is
            // set only if the count stays within nine: with 9 hints, a third right answer makes
            // 10, sets no flash, and the min below brings it back to 9.
            if (streak % kHintStreak == 0 && ++hints <= kMaxHintsOrSkips)
                hint_earned_flash = true;
            if (streak % kSkipStreak == 0 && ++skips <= kMaxHintsOrSkips)
                skip_earned_flash = true;
        }
        if (category_scores && current_category >= 0 && current_category < category_scores->length)
            ++(*category_scores)[current_category];
        playSound(hint_earned_flash || skip_earned_flash ? RESID_CORRECT_PLUS_HINT_OR_SKIP : RESID_CORRECT, 0, 1);
        hints = min(hints, kMaxHintsOrSkips);
        skips = min(skips, kMaxHintsOrSkips);
    } else {
        last_answer_correct = false;
        playSound(RESID_INCORRECT, 0, 1);
        if (test) {
            if (level_score > 0)
                --level_score;
            ++test_wrong;
        } else {
            ++practice_wrong;
        }
        streak = 0;
    }
    if (test)
        ++level_answered;
    ++answered_in_db;
    // Starts the answer pause; questionTick handles no input while it runs and slides in the next
    // question when it ends.
    question_countdown = PARAM_NEXT_QUESTION_DELAY;
    // Answering every question of a Practice subsection marks it in practicedDBs, and the
    // subsection list draws that mark as a filled box.
    if (!test && answered_in_db == question_count && practicedDBs && current_category >= 0
        && current_category < practicedDBs->length) {
        JavaPtr<QuizFlags> row = (*practicedDBs)[current_category];
        if (row && current_subsection >= 0 && current_subsection < row->length)
            (*row)[current_subsection] = true;
    }
    question_counted = test;
    saveData();
    return right;
}

bool HookCanvas::useHint()
{
    if (current_mode_practice || hints <= 0 || hint_used || !ghosted)
        return false;
    bool candidate = false;
    // Only the three answer slots are looked at; the loop proves that a wrong, unghosted slot
    // exists, so the random draw below always ends.
    for (int k = 0; k < 3; ++k)
        candidate = candidate || (k + 1 != correct_slot && !(*ghosted)[k]);
    if (!candidate)
        return false;
    hint_used = true;
    playSound(RESID_PLAY_A_HINT, 0, 1);
    --hints;
    int k;
    do
        k = random(3);
    while (k + 1 == correct_slot || (*ghosted)[k]);
    (*ghosted)[k] = true;
    // Kept at once: a quit now must not give the hint back.
    saveData();
    return true;
}

bool HookCanvas::useSkip()
{
    if (current_mode_practice || skips <= 0)
        return false;
    --skips;
    playSound(RESID_PLAY_A_SKIP, 0, 1);
    // A new Test question saves itself; without one the spent skip is kept here.
    if (!getQuestion(true))
        saveData();
    slide_active = true;
    playSound(RESID_QUESTION_BOX_SLIDE, 0, 1);
    question_countdown = QUESTION_SLIDE_UPDATES;
    return true;
}
