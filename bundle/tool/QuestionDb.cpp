/*
 * Encodes and decodes the quiz content: topics.dat, which holds exactly 14 categories of names and
 * subsection names, and one question database per subsection. The writers check each length
 * against its field first and throw runtime_error. The readers throw FormatError when a count
 * cannot fit the remaining bytes or when bytes are left over. databaseName builds the file name of
 * one subsection's database.
 */
#include "QuestionDb.h"

namespace bundle {

namespace {

    // Modified UTF-8 as writeUTF makes it; for the BMP text without NUL that the content allows it equals UTF-8,
    // so only that is accepted.
    void writeUtf(ByteWriter& w, const std::string& s)
    {
        // The text is decoded to code points only to check it; the original UTF-8 bytes are
        // written unchanged after their byte length, so "é" gets a prefix of 2.
        std::u32string cps;
        if (!decodeUtf8(s, cps))
            throw std::runtime_error("not UTF-8: " + s);
        for (char32_t c : cps)
            if (c == 0 || c > 0xFFFF)
                throw std::runtime_error("a name holds NUL or a character outside the BMP: " + s);
        if (s.size() > 65535)
            throw std::runtime_error("a name is longer than 65,535 bytes");
        w.s16(int(s.size()));
        w.append(s);
    }

    // The length is read unsigned, which reaches the full 65535 that writeUtf allows.
    std::string readUtf(ByteReader& r) { return r.text(size_t(r.u16())); }

} // namespace

Bytes encodeTopics(const std::vector<Topic>& topics)
{
    // No category count is stored, and decodeTopics reads exactly 14, so any other number could
    // not be read back.
    if (topics.size() != 14)
        throw std::runtime_error("topics.dat holds exactly 14 categories, not " + std::to_string(topics.size()));
    ByteWriter w;
    for (const Topic& t : topics) {
        writeUtf(w, t.name);
        w.s32(int32_t(t.subsections.size()));
        for (const std::string& s : t.subsections)
            writeUtf(w, s);
    }
    return w.take();
}

std::vector<Topic> decodeTopics(const Bytes& bytes)
{
    ByteReader r(bytes);
    std::vector<Topic> topics;
    for (int c = 0; c < 14; ++c) {
        Topic t;
        t.name = readUtf(r);
        int32_t n = r.s32();
        // Each subsection name needs at least its two-byte length, so a count whose minimum size
        // exceeds the remaining bytes is refused before the loop; with 10 bytes left, a count of 6
        // throws.
        if (n < 0 || size_t(n) * 2 > r.remaining())
            throw FormatError("category " + std::to_string(c) + " claims " + std::to_string(n) + " subsections");
        for (int32_t s = 0; s < n; ++s)
            t.subsections.push_back(readUtf(r));
        topics.push_back(std::move(t));
    }
    if (!r.atEnd())
        throw FormatError(std::to_string(r.remaining()) + " bytes after the 14th category");
    return topics;
}

Bytes encodeDatabase(const std::vector<Question>& questions)
{
    // The count is stored in 16 bits, and an empty database is refused.
    if (questions.empty() || questions.size() > 65535)
        throw std::runtime_error("a database holds 1 to 65,535 questions, not " + std::to_string(questions.size()));
    ByteWriter w;
    w.s16(int(questions.size()));
    for (const Question& q : questions) {
        if (q.question.size() > 65535)
            throw std::runtime_error(q.where + ": question too long");
        w.s16(int(q.question.size()));
        w.append(q.question);
        // The answers and the explanation each take a one-byte length, unlike the question's
        // two-byte length.
        for (const std::string* s : { &q.right, &q.wrong1, &q.wrong2, &q.explanation }) {
            if (s->size() > 255)
                throw std::runtime_error(q.where + ": a text is longer than 255 bytes");
            w.u8(int(s->size()));
            w.append(*s);
        }
    }
    return w.take();
}

std::vector<DbRecord> decodeDatabase(const Bytes& bytes)
{
    ByteReader r(bytes);
    // The count is read unsigned, so it spans 0 to 65535.
    int n = r.u16();
    std::vector<DbRecord> records;
    for (int i = 0; i < n; ++i) {
        DbRecord d;
        d.question = r.text(size_t(r.u16()));
        d.right = r.text(size_t(r.u8()));
        d.wrong1 = r.text(size_t(r.u8()));
        d.wrong2 = r.text(size_t(r.u8()));
        d.explanation = r.text(size_t(r.u8()));
        records.push_back(std::move(d));
    }
    // Bytes left after the last record mean the count or a length does not match the data.
    if (!r.atEnd())
        throw FormatError(std::to_string(r.remaining()) + " bytes after question " + std::to_string(n));
    return records;
}

std::string databaseName(int category, int subsection)
{
    return "cdb" + std::to_string(category) + "_" + std::to_string(subsection) + ".dat";
}

} // namespace bundle
