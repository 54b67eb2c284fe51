// The shipped questions, read as the builder reads them: a right answer must not stand out by its form alone.
#include "Content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace bundle;

namespace {

size_t characters(const std::string& text)
{
    std::u32string cps;
    decodeUtf8(text, cps);
    return cps.size();
}

// Lower-case ASCII words of four letters or more, leaving out the words any question is made of.
std::vector<std::string> contentWords(const std::string& text)
{
    static const std::set<std::string> common
        = { "about", "also", "been", "called", "does", "each", "every", "first", "four", "from", "have", "into",
              "known", "made", "make", "many", "more", "most", "much", "name", "named", "only", "other", "over", "same",
              "some", "than", "that", "their", "then", "these", "this", "those", "three", "under", "used", "very",
              "were", "what", "when", "where", "which", "whom", "whose", "with", "word", "year", "years" };
    std::vector<std::string> words;
    std::string w;
    for (size_t i = 0; i <= text.size(); ++i) {
        unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (std::isalpha(c)) {
            w += char(std::tolower(c));
            continue;
        }
        if (w.size() >= 4 && !common.count(w))
            words.push_back(w);
        w.clear();
    }
    return words;
}

// Two words of one stem: the same first four letters, at most one letter of the shorter word left over or a
// five-letter common start ("volcanoes" and "volcanologist", "Linux" and "Linus", "puff" and "pufferfish").
bool sameStem(const std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n >= 4 && (n + 1 >= std::min(a.size(), b.size()) || n >= 5);
}

bool sharesStem(const std::string& question, const std::string& answer)
{
    for (const std::string& q : contentWords(question))
        for (const std::string& a : contentWords(answer))
            if (sameStem(q, a))
                return true;
    return false;
}

TEST(QuizContent, NoRightAnswerStandsOutByLengthOrByRepeatingTheQuestion)
{
    Content content = readContent(PLIMSETT_BUNDLE_CONTENT);
    ASSERT_TRUE(content.errors.empty()) << content.errors.front();
    std::vector<Question> pool = content.testPool();
    ASSERT_GE(pool.size(), size_t(kMinPool));
    for (const Question& q : pool) {
        // A player who always takes the longest answer must not win.
        size_t longestWrong = std::max(characters(q.wrong1), characters(q.wrong2));
        EXPECT_LT(2 * characters(q.right), 3 * longestWrong)
            << q.where << ": \"" << q.right << "\" is at least half as long again as both wrong answers";
        // Nor one who takes the answer that echoes the question.
        EXPECT_FALSE(
            sharesStem(q.question, q.right) && !sharesStem(q.question, q.wrong1) && !sharesStem(q.question, q.wrong2))
            << q.where << ": only the right answer, \"" << q.right << "\", repeats a word of the question";
    }
}

TEST(QuizContent, TheEchoRuleTakesAStemNotAFewLetters)
{
    EXPECT_TRUE(sharesStem("What is a scientist who studies volcanoes called?", "A volcanologist"));
    EXPECT_TRUE(sharesStem("Who started writing the Linux kernel?", "Linus Torvalds"));
    EXPECT_TRUE(sharesStem("Which fish can puff itself up?", "The pufferfish"));
    EXPECT_TRUE(sharesStem("Which particle carries a negative electric charge?", "The electron"));
    EXPECT_FALSE(sharesStem("Which metal is a liquid at room temperature?", "Mercury"));
    EXPECT_FALSE(sharesStem("Which particle carries a negative charge?", "The electron"));
    EXPECT_FALSE(sharesStem("What is the capital of Slovakia?", "Slovenia")); // four letters, then both go on
}

} // namespace
