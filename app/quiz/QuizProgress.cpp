// The saved progress: written after every answer, a time-out and MENU, when a Test's level changes and when
// a Test question is drawn; read once by the main menu's first load. A record that fails its checks installs
// only the fields before the fault, never a malformed array, and the game then starts from the first-run
// defaults. A progress record that cannot be read is never dropped in silence: one line says so and names the
// file that keeps the damaged copy, made before any new save can replace it (or the damaged file itself, left
// where it is, when no copy can be made). A save that fails is said in one
// line naming the folder and the reason, once, and again only when saving works again or fails for another
// reason. A damaged store file kept aside is said in one line, whether or not its record could be read.
#include "HookCanvas.h"
#include "java/io/FilePaths.h"
#include "java/lang/Exception.h"
#include "quiz/ProgressRecord.h"
#include "quiz/QuestionDatabase.h"
#include "quiz/QuizLog.h"
#include <cerrno>
#include <cstring>

using quiz::ProgressRecord;

namespace {

// The file named is one that holds the damaged bytes: a copy, or the store file itself where no copy could be
// made.
std::string damagedBytesKept(const JavaPtr<java::lang::String>& copy)
{
    if (!copy)
        return "no copy of it could be kept";
    const std::string where = std::string(savePathIs()) + "/" + copy->val();
    return std::string(copy->val()).find(".damaged") != std::string::npos
        ? "the damaged copy is kept in " + where
        : "the damaged file is left as it is in " + where;
}

// A folder that cannot be written is said in the same line: the game that starts will not be saved.
void reportDamagedProgress(
    const std::string& reason, JavaPtr<java::lang::String> copy, const std::string& unwritable = std::string())
{
    quiz::log("the saved progress could not be read (" + reason + "); " + damagedBytesKept(copy)
        + "; starting a fresh game" + (unwritable.empty() ? "" : ", which will not be saved: " + unwritable));
}

// Damage beside a progress record that reads whole (in the header, or past the records) costs nothing, but the
// file was kept aside, and that is said too.
void reportDamagedStore(JavaPtr<java::lang::String> copy, const std::string& unwritable)
{
    quiz::log("the saved progress's store file is damaged; " + damagedBytesKept(copy)
        + "; the progress in it was read whole" + (unwritable.empty() ? "" : ", but will not be saved: " + unwritable));
}

void reportSaving(engine::RecordStoreLayer& stores)
{
    switch (stores.writeNews()) {
    case engine::RecordStoreLayer::WriteNews::Failed:
        quiz::log("progress cannot be saved in " + std::string(savePathIs()) + ": " + stores.writeFailure()
            + (stores.failedWriteKeptRecords() ? "; the progress saved before is kept" : ""));
        break;
    case engine::RecordStoreLayer::WriteNews::WorksAgain:
        quiz::log("progress is saved in " + std::string(savePathIs()) + " again");
        break;
    case engine::RecordStoreLayer::WriteNews::None:
        break;
    }
}

} // namespace

void HookCanvas::writeArray(JavaPtr<java::io::DataOutputStream> out, JavaPtr<QuizFlags> a)
{
    ProgressRecord::writeFlags(*out, a);
}

JavaPtr<HookCanvas::QuizFlags> HookCanvas::readBooleanArray(JavaPtr<java::io::DataInputStream> in)
{
    return ProgressRecord::readFlags(*in);
}

void HookCanvas::writeArray(JavaPtr<java::io::DataOutputStream> out, JavaPtr<JArray<int>> a)
{
    ProgressRecord::writeInts(*out, a);
}

JavaPtr<JArray<int>> HookCanvas::readIntArray(JavaPtr<java::io::DataInputStream> in)
{
    return ProgressRecord::readInts(*in);
}

void HookCanvas::writeArrayArray(JavaPtr<java::io::DataOutputStream> out, JavaPtr<QuizFlagRows> a)
{
    ProgressRecord::writeFlagRows(*out, a);
}

JavaPtr<HookCanvas::QuizFlagRows> HookCanvas::readBoolBoolArray(JavaPtr<java::io::DataInputStream> in)
{
    return ProgressRecord::readFlagRows(*in);
}

void HookCanvas::saveData()
{
    try {
        ProgressRecord r;
        r.hints = hints;
        r.skips = skips;
        r.time_left_ms = time_left_ms;
        r.no_test_in_progress = no_test_in_progress;
        r.options = options;
        r.category_scores = category_scores;
        r.category_questions_asked = category_questions_asked;
        r.category_completed = category_completed;
        r.current_category = current_category;
        r.current_mode_practice = current_mode_practice;
        r.current_subsection = current_subsection;
        r.practicedDBs = practicedDBs;
        r.level_score = level_score;
        r.level_answered = level_answered;
        r.test_correct = test_correct;
        r.test_wrong = test_wrong;
        r.answered_in_db = answered_in_db;
        r.question_count = question_count;
        r.level = level;
        r.practice_correct_total = practice_correct_total;
        r.practice_wrong = practice_wrong;
        r.practice_correct_current = practice_correct_current;
        // A Test keeps the question on screen, unless it has been counted already (it is then kept as none,
        // and a resumed Test draws a new one); Practice carries the kept Test question along.
        if (!current_mode_practice && question_counted) {
            r.texts = nullptr;
        } else if (!current_mode_practice) {
            r.texts = question_texts;
            r.lines = question_lines;
            r.correct_slot = correct_slot;
            r.answer_lines = answer_lines;
            r.ghosted = ghosted;
            r.question_number = film_id;
        } else {
            r.texts = kept_question_texts;
            r.lines = kept_question_lines;
            r.correct_slot = kept_correct_slot;
            r.answer_lines = kept_answer_lines;
            r.ghosted = kept_ghosted;
            r.question_number = kept_question_index;
        }
        JavaPtr<JArray<signed char>> bytes = r.encode();
        if (r.texts) {
            kept_question_texts = r.texts;
            kept_question_lines = r.lines;
            kept_correct_slot = r.correct_slot;
            kept_answer_lines = r.answer_lines;
            kept_ghosted = r.ghosted;
            kept_question_index = r.question_number;
        }
        setRecordStoreData(bytes, 0);
        reportSaving(recordStores);
    } catch (java::lang::Exception&) {
        // A save that fails leaves the previous record in the store; the game goes on.
    }
}

void HookCanvas::loadSavedData()
{
    // A folder that cannot be written is said once: in the line on damaged progress when there is one, else
    // on its own.
    std::string unwritable;
    if (!engine::RecordStoreLayer::canSave()) {
        const int why = errno;
        unwritable = "the data folder " + std::string(savePathIs()) + " cannot be written";
        // Saves failing for the same reason add nothing to it.
        recordStores.writeFailureTold(std::strerror(why));
    }
    JavaPtr<JArray<signed char>> bytes = getRecordStoreData(0);
    if (!bytes) {
        // No record and no damage found is a first run.
        if (JavaPtr<java::lang::String> copy = recordStores.damagedCopy(0))
            reportDamagedProgress("its store file is damaged", copy, unwritable);
        else if (recordStores.recordsLost(0))
            reportDamagedProgress("its store file has lost its record", recordStores.keepDamagedCopy(0), unwritable);
        else if (!unwritable.empty())
            quiz::log(unwritable + ": progress will not be saved");
        resetGame(true);
        return;
    }
    ProgressRecord r;
    ProgressRecord::Limits limits;
    limits.topicsRows = practicedDBs;
    limits.levels = levelThresholds && levelThresholds->length > 0 ? levelThresholds->length : PARAM_NUMBER_OF_RANKS;
    if (shuffle_db_preloaded) {
        int declared = 0;
        limits.poolQuestions = quiz::QuestionDatabase::index(shuffle_db_preloaded, declared)->length;
    }
    std::string error;
    const int fields = r.decode(bytes, limits, error);

    // Each field is installed only when it was read and passed its check.
    using F = ProgressRecord;
    if (fields >= F::FIELD_HINTS)
        hints = r.hints;
    if (fields >= F::FIELD_SKIPS)
        skips = r.skips;
    if (fields >= F::FIELD_TIME_LEFT)
        time_left_ms = r.time_left_ms;
    if (fields >= F::FIELD_NO_TEST)
        no_test_in_progress = r.no_test_in_progress;
    // Copied into the settings array in place: the resume path may read it while this load runs.
    for (int i = 0; fields >= F::FIELD_OPTIONS && i < NUMBER_OF_OPTIONS; ++i)
        (*options)[i] = (*r.options)[i];
    if (fields >= F::FIELD_CATEGORY_SCORES)
        category_scores = r.category_scores;
    if (fields >= F::FIELD_CATEGORY_ASKED)
        category_questions_asked = r.category_questions_asked;
    if (fields >= F::FIELD_CATEGORY_COMPLETED)
        category_completed = r.category_completed;
    if (fields >= F::FIELD_CURRENT_CATEGORY)
        current_category = r.current_category;
    if (fields >= F::FIELD_MODE_PRACTICE)
        current_mode_practice = r.current_mode_practice;
    if (fields >= F::FIELD_CURRENT_SUBSECTION)
        current_subsection = r.current_subsection;
    if (fields >= F::FIELD_PRACTICED)
        practicedDBs = r.practicedDBs;
    int* counters[] = { &level_score, &level_answered, &test_correct, &test_wrong, &answered_in_db, &question_count,
        &level, &practice_correct_total, &practice_wrong, &practice_correct_current };
    const int* read[] = { &r.level_score, &r.level_answered, &r.test_correct, &r.test_wrong, &r.answered_in_db,
        &r.question_count, &r.level, &r.practice_correct_total, &r.practice_wrong, &r.practice_correct_current };
    for (int i = 0; i < 10; ++i)
        if (fields >= F::FIELD_LEVEL_SCORE + i)
            *counters[i] = *read[i];
    if (fields == F::FIELD_KEPT_QUESTION) {
        kept_question_texts = r.texts;
        kept_question_lines = r.lines;
        kept_correct_slot = r.correct_slot;
        kept_answer_lines = r.answer_lines;
        kept_ghosted = r.ghosted;
        kept_question_index = r.question_number;
    }
    if (!ProgressRecord::whole(fields, r)) {
        JavaPtr<java::lang::String> copy = recordStores.damagedCopy(0);
        reportDamagedProgress(error, copy ? copy : recordStores.keepDamagedCopy(0), unwritable);
        resetGame(true);
    } else if (JavaPtr<java::lang::String> copy = recordStores.damagedCopy(0)) {
        reportDamagedStore(copy, unwritable);
    } else if (!unwritable.empty()) {
        quiz::log(unwritable + ": progress will not be saved");
    }
}
