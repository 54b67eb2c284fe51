/*
 * Writes the quiz progress as a versioned DataOutputStream record and reads it back field by
 * field. Each value is checked against fixed bounds and the Limits of the topics now loaded before
 * it is stored. decode returns the number of the last field it accepted and, on rejection, puts
 * the reason in error, while fields accepted earlier stay stored. Lengths read from the record are
 * bounded by the bytes left, and any read failure is caught and turned into a rejection. encode
 * and decode walk the same fixed order, and the kept question block follows only when its flag
 * byte is non-zero.
 */
#include "ProgressRecord.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/EOFException.h"
#include "java/lang/Exception.h"

namespace quiz {

using java::io::DataInputStream;
using java::io::DataOutputStream;

namespace {

    // decode reads this first byte back into version without comparing it.
    constexpr int kVersionNumber = 10;
    constexpr int kMaxHints = 9;
    constexpr int kMaxTimeMs = 10000;
    constexpr int kCategories = 14;
    // This current_category value lies just past the fourteen categories and is accepted by
    // decode.
    constexpr int kTestCategory = 14;

    // A length read from the record must fit in what is left of it (each element taking at least minBytes), so a
    // damaged length never allocates more than the record could fill.
    int checkedLength(DataInputStream& in, int minBytes)
    {
        int n = in.readInt();
        // readInt has already taken its four bytes. With 10 bytes left and minBytes 4, at most 2
        // elements are allowed, so a length of 3 throws.
        if (n < 0 || n > in.available() / minBytes)
            throw java::io::EOFException();
        return n;
    }

    void writeString(DataOutputStream& out, JavaPtr<java::lang::String> s)
    {
        // A null string is written as an empty one and reads back empty, not null.
        out.writeUTF(s ? s : JavaPtr<java::lang::String>(new java::lang::String()));
    }

    void writeStrings(DataOutputStream& out, JavaPtr<ProgressRecord::Strings> a)
    {
        // A null array and an empty array both write a length of 0.
        out.writeInt(a ? a->length : 0);
        for (int i = 0; a && i < a->length; ++i)
            writeString(out, (*a)[i]);
    }

    JavaPtr<ProgressRecord::Strings> readStrings(DataInputStream& in)
    {
        // The minimum is 2 because each writeUTF string carries at least its two-byte length
        // prefix.
        int n = checkedLength(in, 2);
        JavaPtr<ProgressRecord::Strings> a = new ProgressRecord::Strings(n);
        for (int i = 0; i < n; ++i)
            (*a)[i] = in.readUTF();
        return a;
    }

    // The settings bytes count as set only when they are exactly 1.
    bool readStrictFlag(DataInputStream& in) { return in.readByte() == 1; }

    bool inRange(int v, int low, int high) { return v >= low && v <= high; }

} // namespace

void ProgressRecord::writeInts(DataOutputStream& out, JavaPtr<Ints> a)
{
    out.writeInt(a ? a->length : 0);
    for (int i = 0; a && i < a->length; ++i)
        out.writeInt((*a)[i]);
}

void ProgressRecord::writeFlags(DataOutputStream& out, JavaPtr<Flags> a)
{
    out.writeInt(a ? a->length : 0);
    for (int i = 0; a && i < a->length; ++i)
        out.writeBoolean((*a)[i]);
}

void ProgressRecord::writeFlagRows(DataOutputStream& out, JavaPtr<FlagRows> a)
{
    out.writeInt(a ? a->length : 0);
    for (int i = 0; a && i < a->length; ++i)
        writeFlags(out, (*a)[i]);
}

JavaPtr<ProgressRecord::Ints> ProgressRecord::readInts(DataInputStream& in)
{
    int n = checkedLength(in, 4);
    // A length of 0 reads back as null, so an empty array comes back null; decode's length checks
    // then reject it.
    if (n == 0)
        return nullptr;
    JavaPtr<Ints> a = new Ints(n);
    for (int i = 0; i < n; ++i)
        (*a)[i] = in.readInt();
    return a;
}

JavaPtr<ProgressRecord::Flags> ProgressRecord::readFlags(DataInputStream& in)
{
    int n = checkedLength(in, 1);
    if (n == 0)
        return nullptr;
    JavaPtr<Flags> a = new Flags(n);
    for (int i = 0; i < n; ++i)
        (*a)[i] = in.readBoolean();
    return a;
}

JavaPtr<ProgressRecord::FlagRows> ProgressRecord::readFlagRows(DataInputStream& in)
{
    // Each row needs at least the four bytes of its own length, hence minBytes 4 for the row
    // count.
    int n = checkedLength(in, 4);
    if (n == 0)
        return nullptr;
    JavaPtr<FlagRows> a = new FlagRows(n);
    for (int i = 0; i < n; ++i) {
        int m = checkedLength(in, 1);
        // Unlike readFlags, an empty row comes back as an empty array rather than null, which
        // decode relies on when it fits rows by their length.
        JavaPtr<Flags> row = new Flags(m);
        for (int j = 0; j < m; ++j)
            (*row)[j] = in.readBoolean();
        (*a)[i] = row;
    }
    return a;
}

ProgressRecord::Bytes ProgressRecord::encode() const
{
    JavaPtr<java::io::ByteArrayOutputStream> bytes = jnew<java::io::ByteArrayOutputStream>();
    JavaPtr<DataOutputStream> out = jnew<DataOutputStream>(JavaPtr<java::io::OutputStream>(bytes));
    // Every write here must match decode's reads in order and type.
    out->writeByte(kVersionNumber);
    out->writeInt(hints);
    out->writeInt(skips);
    out->writeInt(time_left_ms);
    out->writeBoolean(no_test_in_progress);
    for (int i = 0; i < kOptions; ++i)
        out->writeBoolean(options && i < options->length && (*options)[i]);
    writeInts(*out, category_scores);
    writeInts(*out, category_questions_asked);
    writeFlags(*out, category_completed);
    out->writeInt(current_category);
    out->writeBoolean(current_mode_practice);
    out->writeInt(current_subsection);
    writeFlagRows(*out, practicedDBs);
    for (int v : { level_score, level_answered, test_correct, test_wrong, answered_in_db, question_count, level,
             practice_correct_total, practice_wrong, practice_correct_current })
        out->writeInt(v);
    // Without texts only a 0 flag byte follows, and decode then clears texts.
    if (!texts) {
        out->writeByte(0);
    } else {
        out->writeByte(1);
        writeStrings(*out, texts);
        writeStrings(*out, lines);
        out->writeInt(correct_slot);
        out->writeInt(answer_lines ? answer_lines->length : 0);
        for (int i = 0; answer_lines && i < answer_lines->length; ++i)
            writeStrings(*out, (*answer_lines)[i]);
        for (int i = 0; i < kGhosted; ++i)
            out->writeBoolean(ghosted && i < ghosted->length && (*ghosted)[i]);
        out->writeInt(question_number);
    }
    out->close();
    return bytes->toByteArray();
}

int ProgressRecord::decode(Bytes bytes, const Limits& limits, std::string& error)
{
    int field = 0;
    // A rejection records the reason and returns the number of the last field that was accepted.
    auto reject = [&](const char* what) {
        error = what;
        return field;
    };
    if (!bytes)
        return reject("no record");
    try {
        JavaPtr<DataInputStream> stream
            = jnew<DataInputStream>(JavaPtr<java::io::InputStream>(jnew<java::io::ByteArrayInputStream>(bytes)));
        DataInputStream& in = *stream;

        version = in.readByte(); // any version is accepted
        field = FIELD_VERSION;
        int v = in.readInt();
        if (!inRange(v, 0, kMaxHints))
            return reject("hints out of range");
        hints = v;
        field = FIELD_HINTS;
        v = in.readInt();
        if (!inRange(v, 0, kMaxHints))
            return reject("skips out of range");
        skips = v;
        field = FIELD_SKIPS;
        v = in.readInt();
        if (!inRange(v, 0, kMaxTimeMs))
            return reject("answer time out of range");
        time_left_ms = v;
        field = FIELD_TIME_LEFT;
        // Only a byte of exactly 1 reads as set; writeBoolean writes 1 for true, so saved flags
        // round-trip.
        no_test_in_progress = readStrictFlag(in);
        field = FIELD_NO_TEST;
        JavaPtr<Flags> readOptions = new Flags(kOptions);
        for (int i = 0; i < kOptions; ++i)
            (*readOptions)[i] = readStrictFlag(in);
        options = readOptions;
        field = FIELD_OPTIONS;

        JavaPtr<Ints> ints = readInts(in);
        // Each category array must have exactly kScoreEntries elements; a zero-length one arrives
        // as null and is rejected here.
        if (!ints || ints->length != kScoreEntries)
            return reject("category scores of the wrong length");
        category_scores = ints;
        field = FIELD_CATEGORY_SCORES;
        ints = readInts(in);
        if (!ints || ints->length != kScoreEntries)
            return reject("category question counts of the wrong length");
        category_questions_asked = ints;
        field = FIELD_CATEGORY_ASKED;
        JavaPtr<Flags> flags = readFlags(in);
        if (!flags || flags->length != kScoreEntries)
            return reject("category completion flags of the wrong length");
        category_completed = flags;
        field = FIELD_CATEGORY_COMPLETED;

        int category = in.readInt();
        if (!inRange(category, -1, kTestCategory))
            return reject("category out of range");
        current_category = category;
        field = FIELD_CURRENT_CATEGORY;
        current_mode_practice = in.readBoolean();
        field = FIELD_MODE_PRACTICE;
        int subsection = in.readInt();
        // A Test keeps the last Practice subsection, so outside a category any row of the topics may be named.
        int rows = 0;
        // A category from 0 to 13 allows its own row's length. -1 or the Test value allows the
        // longest row: with rows of 3 and 5 flags, subsections 0 to 4 pass. A category past the
        // loaded rows allows none.
        for (int c = 0; limits.topicsRows && c < limits.topicsRows->length; ++c) {
            JavaPtr<Flags> row = (*limits.topicsRows)[c];
            int n = row ? row->length : 0;
            if (category == c || (category < 0 || category == kTestCategory))
                rows = n > rows ? n : rows;
        }
        // -1 always passes; when rows is 0 it is the only value that does.
        if (subsection != -1 && !inRange(subsection, 0, rows - 1))
            return reject("subsection out of range");
        current_subsection = subsection;
        field = FIELD_CURRENT_SUBSECTION;

        JavaPtr<FlagRows> practiced = readFlagRows(in);
        // The table must have one row per category, whatever the topics now hold.
        if (!practiced || practiced->length != kCategories)
            return reject("finished-subsection table of the wrong shape");
        // Rows follow the topics as loaded now; flags of subsections that still exist are kept.
        for (int c = 0; c < kCategories; ++c) {
            JavaPtr<Flags> topicsRow
                = limits.topicsRows && c < limits.topicsRows->length ? (*limits.topicsRows)[c] : JavaPtr<Flags>();
            int want = topicsRow ? topicsRow->length : 0;
            JavaPtr<Flags> row = (*practiced)[c];
            // A saved row of 5 flags against a current row of 3 keeps the first 3. A shorter saved
            // row is copied as far as it goes into a row of the current length.
            if (row->length != want) {
                JavaPtr<Flags> fitted = new Flags(want);
                for (int j = 0; j < want && j < row->length; ++j)
                    (*fitted)[j] = (*row)[j];
                (*practiced)[c] = fitted;
            }
        }
        practicedDBs = practiced;
        field = FIELD_PRACTICED;

        int* counters[] = { &level_score, &level_answered, &test_correct, &test_wrong, &answered_in_db, &question_count,
            &level, &practice_correct_total, &practice_wrong, &practice_correct_current };
        // Each counter must not be negative; level is capped by limits.levels and question_count
        // by 0xFFFF. field grows by one per accepted counter, so a rejection shows how many
        // counters passed.
        for (int* counter : counters) {
            v = in.readInt();
            if (v < 0 || (counter == &level && v > limits.levels) || (counter == &question_count && v > 0xFFFF))
                return reject("counter out of range");
            *counter = v;
            ++field;
        }

        // Any non-zero byte marks a kept question; a zero clears texts and returns with
        // FIELD_QUESTION_PRESENT.
        question_present = in.readByte() != 0;
        field = FIELD_QUESTION_PRESENT;
        if (!question_present) {
            texts = nullptr;
            return field;
        }
        JavaPtr<Strings> keptTexts = readStrings(in);
        // readStrings never returns null, so the length can be checked directly.
        if (keptTexts->length != kTexts)
            return reject("kept question without five texts");
        JavaPtr<Strings> keptLines = readStrings(in);
        int slot = in.readInt();
        // The slot names one of three answer positions and is used below as index slot - 1 into
        // the ghosted flags.
        if (!inRange(slot, 1, 3))
            return reject("right answer slot out of range");
        int answerRows = checkedLength(in, 4);
        if (answerRows != kAnswerRows)
            return reject("kept question without four answer rows");
        JavaPtr<StringRows> keptAnswers = new StringRows(answerRows);
        for (int i = 0; i < answerRows; ++i)
            (*keptAnswers)[i] = readStrings(in);
        JavaPtr<Flags> keptGhosted = new Flags(kGhosted);
        int ghostedAnswers = 0;
        for (int i = 0; i < kGhosted; ++i) {
            (*keptGhosted)[i] = in.readBoolean();
            // Only the first three ghosted flags count as removed answers.
            ghostedAnswers += i < 3 && (*keptGhosted)[i];
        }
        // One hint removes one wrong answer; anything else would leave the question unanswerable.
        if (ghostedAnswers > 1 || (*keptGhosted)[slot - 1])
            return reject("removed answers that no hint gives");
        int number = in.readInt();
        // A pool that is zero or negative falls back to 0x10000, allowing question numbers 0 to
        // 65535.
        int pool = limits.poolQuestions > 0 ? limits.poolQuestions : 0x10000;
        if (!inRange(number, 0, pool - 1))
            return reject("question number outside the Test pool");
        // The question members are stored together only after every check has passed. A rejection
        // inside the block leaves them as they were, although question_present is already set.
        texts = keptTexts;
        lines = keptLines;
        correct_slot = slot;
        answer_lines = keptAnswers;
        ghosted = keptGhosted;
        question_number = number;
        return field = FIELD_KEPT_QUESTION;
    } catch (java::lang::Exception&) {
        return reject("record ends early or holds a damaged text");
    }
}

} // namespace quiz
