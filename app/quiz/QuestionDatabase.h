#pragma once
// A question database file: a 16-bit big-endian count N, then N records back to back, each a question with a
// 16-bit length and four texts (right answer, two wrong answers, explanation) with 8-bit lengths. The file
// comes from the bundle, so the index keeps only the records that lie wholly inside it.
#include "JArray.h"
#include "java/lang/String.h"

namespace quiz {

class QuestionDatabase {
public:
    using Bytes = JavaPtr<JArray<signed char>>;
    using Texts = JArray<JavaPtr<java::lang::String>>;

    // Offsets of the records, in file order: the first N records that end inside the file (none for null or
    // a file shorter than its count). declared gets N as written.
    static JavaPtr<JArray<int>> index(Bytes db, int& declared);
    // The five texts of the record at offset, decoded as UTF-8; the record must be one that index returned.
    static JavaPtr<Texts> readRecord(Bytes db, int offset);
    // Big-endian 16-bit value at pos, 8-bit value at pos; 0 outside the data.
    static int u16(Bytes db, int pos);
    static int u8(Bytes db, int pos);
    // The text of length len at pos; empty when the range leaves the data.
    static JavaPtr<java::lang::String> text(Bytes db, int pos, int len);
};

} // namespace quiz
