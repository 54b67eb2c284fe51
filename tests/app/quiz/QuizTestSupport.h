/*
 * Builds the byte images the quiz model reads in tests, and converts between test-side types and
 * the Java-style arrays and strings the code under test takes. database writes question records
 * and numbered supplies distinct, predictable questions for it. topics and fourteenCategories
 * build the category file. jbytes, bytesOf and text bridge ByteVec and std::string to JArray and
 * java::lang::String.
 */
#pragma once
// Small quiz data for the model's tests: question databases, "topics.dat" and helpers to look at texts.
#include "../resources/ResourceBundleFixture.h"
#include "JArray.h"
#include "java/lang/String.h"
#include <string>
#include <vector>

namespace quiztest {

using restest::ByteVec;

// One record's five texts, written by database in this order: question, right answer, two wrong
// answers, explanation.
struct Question {
    std::string question;
    std::string right;
    std::string wrong1;
    std::string wrong2;
    std::string explanation;
};

// A database file: declared count (the number of questions unless given), then the records.
inline ByteVec database(const std::vector<Question>& questions, int declared = -1)
{
    ByteVec out;
    // A declared count lets a test claim more or fewer records than it writes, e.g.
    // database(numbered(3), 5) writes 5 followed by three records.
    restest::put16(out, uint32_t(declared < 0 ? int(questions.size()) : declared));
    for (const Question& q : questions) {
        restest::put16(out, uint32_t(q.question.size()));
        out.insert(out.end(), q.question.begin(), q.question.end());
        for (const std::string* s : { &q.right, &q.wrong1, &q.wrong2, &q.explanation }) {
            // Each answer and explanation length is cast to a single byte, so these texts must
            // stay under 256 bytes for the record to hold together.
            out.push_back(uint8_t(s->size()));
            out.insert(out.end(), s->begin(), s->end());
        }
    }
    return out;
}

// Questions "<prefix>0".."<prefix>n-1", each with its answers named after it.
inline std::vector<Question> numbered(int n, const std::string& prefix = "Q")
{
    std::vector<Question> qs;
    for (int i = 0; i < n; ++i) {
        std::string q = prefix + std::to_string(i);
        // e.g. numbered(2, "T") gives T0 with "T0 right", "T0 wrong1", "T0 wrong2", "T0 why", then
        // the same for T1.
        qs.push_back({ q, q + " right", q + " wrong1", q + " wrong2", q + " why" });
    }
    return qs;
}

// A length through put16, then the raw bytes with no terminator: the same shape as the question
// field in database.
inline void putUTF(ByteVec& out, const std::string& s)
{
    restest::put16(out, uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

using Category = std::pair<std::string, std::vector<std::string>>;

inline ByteVec topics(const std::vector<Category>& categories)
{
    ByteVec out;
    for (const auto& [name, subsections] : categories) {
        putUTF(out, name);
        // Per category: its name, the subsection count through put32, then each subsection name.
        restest::put32(out, uint32_t(subsections.size()));
        for (const std::string& s : subsections)
            putUTF(out, s);
    }
    return out;
}

// Fourteen categories "C0".."C13", category c with (c % 3) + 2 subsections "C<c>.<s>".
inline std::vector<Category> fourteenCategories()
{
    std::vector<Category> cs;
    for (int c = 0; c < 14; ++c) {
        Category cat { "C" + std::to_string(c), {} };
        // c % 3 + 2 cycles 2, 3, 4: C0 gets two subsections, C1 three, C2 four, C3 two, C4 three.
        for (int s = 0; s < c % 3 + 2; ++s)
            cat.second.push_back(cat.first + "." + std::to_string(s));
        cs.push_back(cat);
    }
    return cs;
}

inline JavaPtr<JArray<signed char>> jbytes(const ByteVec& v)
{
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(int(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
        a->span()[i] = static_cast<signed char>(v[i]);
    return a;
}

inline ByteVec bytesOf(const JavaPtr<JArray<signed char>>& a)
{
    ByteVec v;
    // A null array yields an empty vector instead of being dereferenced.
    for (int i = 0; a && i < a->length; ++i)
        v.push_back(uint8_t(a->span()[i]));
    return v;
}

// A null string becomes "<null>", so a missing text shows in the failure message instead of
// crashing the test.
inline std::string text(const JavaPtr<java::lang::String>& s) { return s ? std::string(s->val()) : "<null>"; }

} // namespace quiztest
