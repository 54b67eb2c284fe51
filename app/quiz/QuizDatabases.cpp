// Topics and question databases: the Practice subsections in file order, the Test pool drawn at random while
// its last 125 draws are avoided.
#include "HookCanvas.h"
#include "quiz/QuestionDatabase.h"
#include "quiz/QuizLog.h"
#include "quiz/TopicsFile.h"

using java::lang::String;
using quiz::QuestionDatabase;

void HookCanvas::loadTopics()
{
    // Topics::read reports in complete how many categories it read whole.
    quiz::Topics topics = quiz::Topics::read(loadFileFromJar(jstr("topics.dat"), -1));
    // Read once, at start-up: a quiz with empty categories would only seem to work.
    if (topics.complete < quiz::Topics::kCategories)
        m_startUpFailed("plimsett: bundle file \"" + engine::ResourceHandler::bundleFilePath("topics.dat")
            + "\" is missing, short or damaged after " + std::to_string(topics.complete)
            + (topics.complete == 1 ? " category" : " categories") + "; the application cannot start");
    categoryStrings = topics.categoryStrings;
    subsectionStrings = topics.subsectionStrings;
    practicedDBs = topics.practicedDBs;
}

bool HookCanvas::loadDatabase()
{
    // The generator is reseeded with the current time on every load.
    setRandomNumberSeed(currentTime());
    // The recent-draw ring is cleared to -1, which no record index can match because indexes start
    // at 0.
    for (int i = 0; i < REPEAT_FILM_ARRAY_LENGTH; ++i)
        (*recent_questions)[i] = -1;
    std::string name;
    if (!want_practice_mode) {
        name = "shuffle_db.dat";
        question_db = shuffle_db_preloaded ? shuffle_db_preloaded : loadFileFromJar(jstr(name.c_str()), -1);
    } else {
        // Example: category 2 and subsection 5 give "cdb2_5.dat".
        name = "cdb" + std::to_string(want_category_to_be) + "_" + std::to_string(want_subsection_to_be) + ".dat";
        question_db = loadFileFromJar(jstr(name.c_str()), -1);
        currently_loaded_subsection = want_subsection_to_be;
    }
    currently_loaded_category = want_category_to_be;
    int declared = 0;
    question_offsets = QuestionDatabase::index(question_db, declared);
    question_db_pos = 0;
    question_db_count = question_offsets->length;
    // Example: a file that announces 50 questions but holds 40 whole ones is logged and used with
    // 40.
    if (question_db_count < declared)
        quiz::log("question database \"" + name + "\" holds " + std::to_string(question_db_count)
            + " whole questions of the " + std::to_string(declared) + " it announces");
    // current_mode_practice, current_category and current_subsection keep their old values when
    // nothing could be loaded.
    if (question_db_count == 0) {
        // Nothing can be asked: the next request tries the load again.
        question_db_loaded = false;
        return false;
    }
    // These are set only after a load that succeeded, and criticQuestionPlease compares against
    // them to decide whether to reload.
    current_mode_practice = want_practice_mode;
    current_category = want_category_to_be;
    current_subsection = want_subsection_to_be;
    question_db_loaded = true;
    question_count = question_db_count;
    return true;
}

int HookCanvas::criticshortRead()
{
    int v = QuestionDatabase::u16(question_db, question_db_pos);
    question_db_pos += 2;
    return v;
}

// The cursor is not moved here; the caller skips 1 + length afterwards.
JavaPtr<String> HookCanvas::criticnameRead()
{
    return QuestionDatabase::text(question_db, question_db_pos + 1, QuestionDatabase::u8(question_db, question_db_pos));
}

// The cursor is not moved here either; the caller skips 2 + length.
JavaPtr<String> HookCanvas::criticnameReadQuestion()
{
    return QuestionDatabase::text(
        question_db, question_db_pos + 2, QuestionDatabase::u16(question_db, question_db_pos));
}

JavaPtr<HookCanvas::QuizStrings> HookCanvas::criticQuestionPlease(int)
{
    // The database is reloaded when nothing is loaded or when the wanted mode, category or
    // subsection differs from what is loaded, and the scores are then reset for the new category.
    if (!question_db_loaded || currently_loaded_category != want_category_to_be
        || currently_loaded_subsection != want_subsection_to_be || want_practice_mode != current_mode_practice) {
        if (!loadDatabase())
            return nullptr;
        resetScores(current_category);
    }
    int k;
    if (current_mode_practice) {
        // Practice asks the questions in file order. Once all are answered it stays on the last
        // one: with 12 records and answered_in_db at 12, k is 11.
        k = answered_in_db < question_db_count ? answered_in_db : question_db_count - 1;
    } else {
        // With the whole pool in the ring no draw could succeed, so the ring starts over.
        bool allRecent = question_db_count <= REPEAT_FILM_ARRAY_LENGTH;
        // This check costs count × ring length comparisons and runs only when the pool fits in the
        // ring.
        for (int n = 0; allRecent && n < question_db_count; ++n) {
            bool found = false;
            for (int i = 0; i < REPEAT_FILM_ARRAY_LENGTH && !found; ++i)
                found = (*recent_questions)[i] == n;
            allRecent = found;
        }
        if (allRecent)
            for (int i = 0; i < REPEAT_FILM_ARRAY_LENGTH; ++i)
                (*recent_questions)[i] = -1;
        long long lastReseed = currentTime();
        // The loop ends once a draw falls outside the ring. After the check above at least one
        // such index exists.
        for (;;) {
            k = random(question_db_count);
            bool recent = false;
            for (int i = 0; i < REPEAT_FILM_ARRAY_LENGTH && !recent; ++i)
                recent = (*recent_questions)[i] == k;
            if (!recent)
                break;
            // Reseeding within the same millisecond would repeat the same draw; the generator steps on instead.
            long long now = currentTime();
            if (now != lastReseed) {
                setRandomNumberSeed(now);
                lastReseed = now;
            }
        }
    }
    // The position moves before the write, so the newest draw is always at recent_questions_pos.
    recent_questions_pos = (recent_questions_pos + 1) % REPEAT_FILM_ARRAY_LENGTH;
    (*recent_questions)[recent_questions_pos] = short(k);
    film_id = k;
    // From the record's offset the reads below follow the same layout as
    // QuestionDatabase::readRecord.
    question_db_pos = (*question_offsets)[k];
    JavaPtr<QuizStrings> texts = new QuizStrings(5);
    (*texts)[0] = criticnameReadQuestion();
    question_db_pos += 2 + QuestionDatabase::u16(question_db, question_db_pos);
    for (int j = 1; j <= 4; ++j) {
        (*texts)[j] = criticnameRead();
        question_db_pos += 1 + QuestionDatabase::u8(question_db, question_db_pos);
    }
    return texts;
}
