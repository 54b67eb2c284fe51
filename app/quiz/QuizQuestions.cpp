// The question cycle: making a question current, and the question screen's tick (answer timer, answer pause,
// the next question's slide and its arrival sound).
#include "HookCanvas.h"
#include "quiz/QuizLog.h"

namespace {

constexpr int kLowTimeMs = 3200;
constexpr int kQuestionSounds = 4;
constexpr int kGameStateMainMenu = 1;
constexpr int kGameStatePromoted = 6;
constexpr int kGameStateDemoted = 7;
constexpr int kGameStateComplete = 9;
constexpr int kFadeIn = 1;

} // namespace

bool HookCanvas::getQuestion(bool fresh)
{
    setRandomNumberSeed(currentTime());
    hint_earned_flash = false;
    skip_earned_flash = false;
    hint_used = false;
    chosen_answer = -1;
    question_counted = false;
    if (fresh || !kept_question_texts) {
        // Fetched first, so a database without questions leaves the question on screen as it was.
        JavaPtr<QuizStrings> texts = criticQuestionPlease(0);
        if (!texts) {
            quiz::log("no question to ask in category " + std::to_string(want_category_to_be) + ", subsection "
                + std::to_string(want_subsection_to_be));
            return false;
        }
        time_left_ms = QUESTION_TIMER_MAX_MS;
        low_time_warned = false;
        previous_question_lines = question_lines;
        previous_answer_lines = answer_lines;
        previous_ghosted = ghosted;
        question_texts = texts;
        question_lines = splitString(
            (*texts)[0], main_font, getParam(PARAM_QUESTION_BOX_WIDTH) - 2 * getParam(PARAM_QUESTION_BOX_BORDER));
        // The file's right answer is entry 1; it moves to slot k, the answer there to slot 1.
        int k = random(30000) / 10000 + 1;
        correct_slot = k;
        JavaPtr<java::lang::String> right = (*texts)[1];
        (*texts)[1] = (*texts)[k];
        (*texts)[k] = right;
        answer_lines = new QuizStringRows(4);
        for (int i = 0; i < 4; ++i)
            (*answer_lines)[i] = splitString((*texts)[i + 1], main_font, getParam(PARAM_ANSWER_SPLIT_TEXT_LIMIT));
        ghosted = new QuizFlags(4);
        if (!current_mode_practice) {
            // The same arrays: a hint's ghosting reaches the kept question too.
            kept_question_texts = question_texts;
            kept_question_lines = question_lines;
            kept_correct_slot = correct_slot;
            kept_answer_lines = answer_lines;
            kept_ghosted = ghosted;
            // Kept at once, so a Test resumed after a quit asks this question and not the one before.
            saveData();
        }
    } else {
        question_texts = kept_question_texts;
        question_lines = kept_question_lines;
        correct_slot = kept_correct_slot;
        answer_lines = kept_answer_lines;
        ghosted = kept_ghosted;
        for (int i = 0; ghosted && i < ghosted->length; ++i)
            hint_used = hint_used || (*ghosted)[i];
        film_id = kept_question_index;
    }
    return true;
}

void HookCanvas::questionTick()
{
    const bool timerOn = (*options)[OPTION_TIMER_ON];
    const bool test = !current_mode_practice;
    if (timerOn && question_countdown < 1) {
        time_left_ms -= MS_PER_UPDATE;
        if (!low_time_warned && time_left_ms < kLowTimeMs) {
            playSound(RESID_SOUND_ALMOST_OUT_OF_TIME, 0, 1);
            low_time_warned = true;
        }
        if (time_left_ms < 1) {
            // A time-out counts as a wrong answer but leaves answered_in_db: Practice asks the question again.
            time_left_ms = 0;
            question_countdown = PARAM_NEXT_QUESTION_DELAY;
            chosen_answer = -1;
            if (test) {
                ++level_answered;
                if (level_score > 0)
                    --level_score;
            }
            playSound(RESID_INCORRECT, 0, 1);
            if (test)
                ++test_wrong;
            else
                ++practice_wrong;
            streak = 0;
            last_answer_correct = false;
            question_counted = test;
            saveData();
        } else {
            handleInput();
        }
    }
    const int c = question_countdown;
    if (c < 1) {
        if (!timerOn)
            handleInput();
        return;
    }
    question_countdown = c - 1;
    if (question_countdown >= 1)
        return;
    if (slide_active) {
        slide_active = false;
        playSound(RESID_QUESTION1 + question_sound_index, 0, 1);
        question_sound_index = (question_sound_index + 1) % kQuestionSounds;
        return;
    }
    const int r = getRanking();
    bool changed = false;
    if (test && r != level) {
        const bool down = r < level;
        const bool finished = r >= rankThresholds()->length;
        changed = true;
        level = r;
        level_score = 0;
        level_answered = 0;
        // A finished Test can no longer be continued, even when its completion screen is never left.
        if (finished)
            no_test_in_progress = true;
        // Kept as the level screen is entered: a quit there keeps the new level.
        saveData();
        if (!finished) {
            playSound(down ? RESID_DEMOTED : RESID_PROMOTED, 0, 1);
            startFade(kFadeIn, down ? kGameStateDemoted : kGameStatePromoted);
        } else {
            playSound(RESID_GAME_OVER_WIN, 0, 1);
            startFade(kFadeIn, kGameStateComplete);
        }
    }
    if (!test && answered_in_db == question_count) {
        playSound(RESID_GAME_OVER_WIN, 0, 1);
        startFade(kFadeIn, kGameStateComplete);
        return;
    }
    if (!changed && !getQuestion(true)) {
        // Nothing left to ask: back to the menu rather than a screen without a question.
        startFade(kFadeIn, kGameStateMainMenu);
        return;
    }
    slide_active = true;
    playSound(RESID_QUESTION_BOX_SLIDE, 0, 1);
    question_countdown = QUESTION_SLIDE_UPDATES;
}
