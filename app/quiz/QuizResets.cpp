// The resets around a new game, and the model's statics.
#include "HookCanvas.h"

void HookCanvas::startGame()
{
    // Zero lets the next questionTick count down the answer timer and handle input at once, since
    // both wait for a countdown below 1.
    question_countdown = 0;
    for (int i = 0; i < REPEAT_FILM_ARRAY_LENGTH; ++i)
        (*recent_questions)[i] = -1;
}

void HookCanvas::resetGame(bool firstRun)
{
    // Only a first run sets the low-volume and timer-off options; a later reset leaves the
    // player's choices as they are.
    if (firstRun) {
        (*options)[OPTION_VOLUME_LOW] = true;
        (*options)[OPTION_TIMER_OFF] = true;
    }
    practice_correct_current = 0;
    answered_in_db = 0;
    level_score = 0;
    level_answered = 0;
    // A Practice reset clears only the per-session counts above, so the Test's totals, level, kept
    // question, hints and skips all survive it.
    if (!want_practice_mode) {
        test_correct = 0;
        test_wrong = 0;
        no_test_in_progress = firstRun;
        level = 0;
        kept_question_texts = nullptr;
        kept_question_lines = nullptr;
        kept_answer_lines = nullptr;
        kept_ghosted = nullptr;
        hints = 1;
        skips = 1;
    }
}

void HookCanvas::quizModelStaticCreate()
{
    category_scores = new JArray<int>(NUMBER_OF_CATEGORY_SCORES);
    category_questions_asked = new JArray<int>(NUMBER_OF_CATEGORY_SCORES);
    category_completed = new QuizFlags(NUMBER_OF_CATEGORY_SCORES);
}

void HookCanvas::quizModelStaticDestroy()
{
    // Nulled so the guards in resetScores and applyAnswer see missing tables, and rankThresholds
    // rebuilds its default table on next use.
    shuffle_db_preloaded = nullptr;
    category_scores = nullptr;
    category_questions_asked = nullptr;
    category_completed = nullptr;
    categoryStrings = nullptr;
    subsectionStrings = nullptr;
    practicedDBs = nullptr;
    levelThresholds = nullptr;
    // The numbers go back to their load-time values too, so a new canvas in the same process starts clean.
    current_category = current_subsection = want_category_to_be = want_subsection_to_be = -1;
    currently_loaded_category = currently_loaded_subsection = -1;
    current_mode_practice = want_practice_mode = false;
    film_id = 0;
}
