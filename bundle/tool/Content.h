#pragma once

#include <string>
#include <vector>

namespace bundle {

struct Question {
    std::string question, right, wrong1, wrong2, explanation;
    std::string where; // "file:line" of the Q: line, for messages
};

struct Subsection {
    std::string name;
    std::string where;
    std::vector<Question> questions;
};

struct Category {
    std::string name;
    std::string file;
    std::vector<Subsection> subsections;
};

struct Content {
    std::vector<Category> categories;
    std::vector<Question> poolExtra; // test-pool.txt
    std::vector<std::string> errors; // "file:line: message", every fault found

    // Every Practice question in file order, then the Test-only ones.
    std::vector<Question> testPool() const;
};

constexpr int kCategories = 14;
constexpr int kMinSubsections = 2, kMaxSubsections = 6;
constexpr int kMinQuestions = 15, kMaxQuestions = 40;
constexpr int kMinPool = 500;

// Reads DIR/categories/*.txt (in file-name order) and DIR/test-pool.txt. Faults in the sources, including a
// missing folder, too few categories and counts outside the limits, are collected in errors, not thrown.
Content readContent(const std::string& dir);

// Decodes UTF-8 to code points; false (with the byte offset) for malformed input.
bool decodeUtf8(const std::string& text, std::u32string& out, size_t* badOffset = nullptr);

} // namespace bundle
