/*
 * Finds and reads records in the question-database layout: a 16-bit count, then records made of a
 * question with a 16-bit length and four texts with 8-bit lengths. index walks the records with
 * recordLength and stops at the first one that would run past the end. readRecord and the byte
 * readers give 0 or an empty string for out-of-range positions, so a short file gives fewer
 * records instead of a read outside the array.
 */
#include "QuestionDatabase.h"

namespace quiz {

namespace {

    // Length of the record at pos when it ends inside the data, else -1.
    int recordLength(QuestionDatabase::Bytes db, int pos)
    {
        // The sums are kept in long long so that pos plus the lengths cannot overflow int before
        // they are compared with size.
        const long long size = db->length;
        long long end = pos + 2LL;
        if (end > size)
            return -1;
        // Example: a record at pos 2 with question length 10 gives end = 4 + 10 = 14. Text lengths
        // 3, 2, 2 and 5 then move end to 18, 21, 24 and 30, so the record's length is 28.
        end += QuestionDatabase::u16(db, pos);
        for (int j = 0; j < 4; ++j) {
            // The length byte itself must be inside the data, because u8 would read 0 there and
            // make the record look shorter than it is.
            if (end + 1 > size)
                return -1;
            end += 1 + QuestionDatabase::u8(db, int(end));
        }
        return end > size ? -1 : int(end - pos);
    }

} // namespace

int QuestionDatabase::u16(Bytes db, int pos)
{
    if (!db || pos < 0 || pos + 2 > db->length)
        return 0;
    const signed char* b = db->span();
    return (uint8_t(b[pos]) << 8) | uint8_t(b[pos + 1]);
}

int QuestionDatabase::u8(Bytes db, int pos)
{
    if (!db || pos < 0 || pos >= db->length)
        return 0;
    return uint8_t(db->span()[pos]);
}

JavaPtr<java::lang::String> QuestionDatabase::text(Bytes db, int pos, int len)
{
    if (!db || pos < 0 || len < 0 || pos > db->length - len)
        return JavaPtr<java::lang::String>(new java::lang::String());
    return JavaPtr<java::lang::String>(new java::lang::String(db, pos, len, jstr("UTF-8")));
}

JavaPtr<JArray<int>> QuestionDatabase::index(Bytes db, int& declared)
{
    declared = u16(db, 0);
    int whole = 0;
    int pos = 2;
    JavaPtr<JArray<int>> offsets = new JArray<int>(declared);
    // The records lie back to back, so nothing after the first broken one can be located, and the
    // loop stops there.
    for (; db && whole < declared; ++whole) {
        int length = recordLength(db, pos);
        if (length < 0)
            break;
        offsets->span()[whole] = pos;
        pos += length;
    }
    // The array is shrunk so that its length equals the number of whole records, and callers take
    // that length as the question count.
    if (whole < declared)
        offsets->reSize(whole);
    return offsets;
}

JavaPtr<QuestionDatabase::Texts> QuestionDatabase::readRecord(Bytes db, int offset)
{
    JavaPtr<Texts> texts = new Texts(5);
    int length = u16(db, offset);
    (*texts)[0] = text(db, offset + 2, length);
    // The same layout that recordLength walks: skip the 2-byte length and the question text, then
    // take each text after its length byte.
    int pos = offset + 2 + length;
    for (int j = 1; j <= 4; ++j) {
        length = u8(db, pos);
        (*texts)[j] = text(db, pos + 1, length);
        pos += 1 + length;
    }
    return texts;
}

} // namespace quiz
