#pragma once
// The saved progress: one record of settings, Test state with the question on screen, Practice statistics and
// the Practice subsections finished. Big-endian, in the stream forms of DataOutputStream.
//
// The record comes back from a file, so it is read into a ProgressRecord first and checked field by field
// (array shapes, ranges against the loaded topics); the caller installs only the fields that passed, and a
// record that fails anywhere is treated as damaged.
#include "JArray.h"
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "java/lang/String.h"
#include <string>

namespace quiz {

struct ProgressRecord {
    using Bytes = JavaPtr<JArray<signed char>>;
    using Ints = JArray<int>;
    using Flags = JArray<bool>;
    using FlagRows = JArray<JavaPtr<Flags>>;
    using Strings = JArray<JavaPtr<java::lang::String>>;
    using StringRows = JArray<JavaPtr<Strings>>;

    // Field numbers of the record, for partial installs: a record read up to LAST_FIELD_BEFORE_QUESTION
    // ends cleanly when its question flag is 0; KEPT_QUESTION covers fields 25 to 30 together.
    static constexpr int FIELD_VERSION = 1;
    static constexpr int FIELD_HINTS = 2;
    static constexpr int FIELD_SKIPS = 3;
    static constexpr int FIELD_TIME_LEFT = 4;
    static constexpr int FIELD_NO_TEST = 5;
    static constexpr int FIELD_OPTIONS = 6;
    static constexpr int FIELD_CATEGORY_SCORES = 7;
    static constexpr int FIELD_CATEGORY_ASKED = 8;
    static constexpr int FIELD_CATEGORY_COMPLETED = 9;
    static constexpr int FIELD_CURRENT_CATEGORY = 10;
    static constexpr int FIELD_MODE_PRACTICE = 11;
    static constexpr int FIELD_CURRENT_SUBSECTION = 12;
    static constexpr int FIELD_PRACTICED = 13;
    static constexpr int FIELD_LEVEL_SCORE = 14;
    static constexpr int FIELD_LEVEL_ANSWERED = 15;
    static constexpr int FIELD_TEST_CORRECT = 16;
    static constexpr int FIELD_TEST_WRONG = 17;
    static constexpr int FIELD_ANSWERED_IN_DB = 18;
    static constexpr int FIELD_QUESTION_COUNT = 19;
    static constexpr int FIELD_LEVEL = 20;
    static constexpr int FIELD_PRACTICE_CORRECT_TOTAL = 21;
    static constexpr int FIELD_PRACTICE_WRONG = 22;
    static constexpr int FIELD_PRACTICE_CORRECT_CURRENT = 23;
    static constexpr int FIELD_QUESTION_PRESENT = 24;
    static constexpr int FIELD_KEPT_QUESTION = 30;

    static constexpr int kScoreEntries = 15;
    static constexpr int kOptions = 6;
    static constexpr int kTexts = 5;
    static constexpr int kAnswerRows = 4;
    static constexpr int kGhosted = 4;

    int version = 0;
    int hints = 0;
    int skips = 0;
    int time_left_ms = 0;
    bool no_test_in_progress = false;
    JavaPtr<Flags> options;
    JavaPtr<Ints> category_scores;
    JavaPtr<Ints> category_questions_asked;
    JavaPtr<Flags> category_completed;
    int current_category = -1;
    bool current_mode_practice = false;
    int current_subsection = -1;
    JavaPtr<FlagRows> practicedDBs;
    int level_score = 0;
    int level_answered = 0;
    int test_correct = 0;
    int test_wrong = 0;
    int answered_in_db = 0;
    int question_count = 0;
    int level = 0;
    int practice_correct_total = 0;
    int practice_wrong = 0;
    int practice_correct_current = 0;
    // The kept Test question; texts null = none. question_present is field 24 as read.
    bool question_present = false;
    JavaPtr<Strings> texts;
    JavaPtr<Strings> lines;
    int correct_slot = 0;
    JavaPtr<StringRows> answer_lines;
    JavaPtr<Flags> ghosted;
    int question_number = 0;

    // What a record is checked against.
    struct Limits {
        // The Practice rows of "topics.dat"; finished flags are fitted to their lengths.
        JavaPtr<FlagRows> topicsRows;
        int levels = 30;
        // Questions in the Test pool; 0 when it is not loaded yet (any 16-bit number is then accepted).
        int poolQuestions = 0;
    };

    // The record's bytes; the kept question is written when texts is not null.
    Bytes encode() const;
    // Reads bytes into this record. Returns the number of the last field read and accepted; the record is
    // whole when that is FIELD_KEPT_QUESTION, or FIELD_QUESTION_PRESENT with no question. error names the
    // first fault. Fields after the returned one keep their previous values.
    int decode(Bytes bytes, const Limits& limits, std::string& error);
    static bool whole(int fieldsRead, const ProgressRecord& r)
    {
        return fieldsRead == FIELD_KEPT_QUESTION || (fieldsRead == FIELD_QUESTION_PRESENT && !r.question_present);
    }

    // The array forms: a 32-bit length (0 for null), then the elements; rows of a table each as a bool array.
    static void writeInts(java::io::DataOutputStream& out, JavaPtr<Ints> a);
    static void writeFlags(java::io::DataOutputStream& out, JavaPtr<Flags> a);
    static void writeFlagRows(java::io::DataOutputStream& out, JavaPtr<FlagRows> a);
    // Readers of the same forms; a length of 0 gives null, a length beyond the data left throws EOFException
    // before anything is allocated.
    static JavaPtr<Ints> readInts(java::io::DataInputStream& in);
    static JavaPtr<Flags> readFlags(java::io::DataInputStream& in);
    static JavaPtr<FlagRows> readFlagRows(java::io::DataInputStream& in);
};

} // namespace quiz
