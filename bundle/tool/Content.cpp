/*
 * Parses the quiz's question sources into Content and checks them against the limits in Content.h,
 * collecting every fault as a "file:line: message" string rather than stopping. readContent lists
 * the category files in sorted name order and pushes an empty Category for each before a Parser
 * fills it, then parses the optional test pool file into poolExtra. Counts, answers and lengths
 * are checked only after every file is read. A Parser keeps the fields of the current block until
 * a blank line, a subsection header or the end of the file closes it.
 */
#include "Content.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>

namespace bundle {

// Reads one lead byte at a time: its high bits give the number of continuation bytes (0 to 3) and
// its low bits start the code point, with each continuation byte adding six bits. Example: E2 82
// AC gives extra 2 and cp 0x2, then 0x82 and 0xAC build 0x20AC. On failure, out keeps the code
// points before the bad sequence, and badOffset gets that sequence's first byte.
bool decodeUtf8(const std::string& text, std::u32string& out, size_t* badOffset)
{
    out.clear();
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            // A sequence cut short by the end of the text fails here instead of reading past it.
            if (i + size_t(k) >= text.size()) {
                ok = false;
                break;
            }
            unsigned char n = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((n & 0xC0) != 0x80)
                ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8.
        if (ok
            && ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)
                || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (!ok) {
            if (badOffset)
                *badOffset = i;
            return false;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return true;
}

std::vector<Question> Content::testPool() const
{
    std::vector<Question> pool;
    for (const Category& c : categories)
        for (const Subsection& s : c.subsections)
            pool.insert(pool.end(), s.questions.begin(), s.questions.end());
    pool.insert(pool.end(), poolExtra.begin(), poolExtra.end());
    return pool;
}

namespace {

    std::string trim(const std::string& s)
    {
        size_t a = s.find_first_not_of(" \t\r");
        if (a == std::string::npos)
            return "";
        size_t b = s.find_last_not_of(" \t\r");
        return s.substr(a, b - a + 1);
    }

    // Reads question blocks (and, in category files, the header lines) from one file.
    class Parser {
    public:
        Parser(Content& content, std::string file, bool categoryFile)
            : m_content(content)
            , m_file(std::move(file))
            , m_categoryFile(categoryFile)
        {
        }

        void run(std::istream& in)
        {
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                m_line = number;
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                // Only a '#' in the first column starts a comment; an indented one reaches
                // handle() as an unknown line.
                if (!line.empty() && line[0] == '#')
                    continue;
                std::string t = trim(line);
                if (t.empty()) {
                    // A blank line closes the current block; several in a row do no harm, because
                    // endBlock returns at once when nothing is pending.
                    endBlock();
                    continue;
                }
                handle(t);
            }
            endBlock();
            if (m_categoryFile && !m_sawCategory)
                error("no \"category:\" line");
        }

    private:
        void error(const std::string& message) { m_content.errors.push_back(where() + ": " + message); }
        std::string where() const { return m_file + ":" + std::to_string(m_line); }

        void handle(const std::string& t)
        {
            size_t colon = t.find(':');
            // A line without a colon gets an empty key and falls through to the unknown-line
            // error.
            std::string key = colon == std::string::npos ? "" : t.substr(0, colon);
            std::string value = colon == std::string::npos ? "" : trim(t.substr(colon + 1));
            if (m_categoryFile && key == "category") {
                if (m_sawCategory || m_sawAny)
                    error("\"category:\" must come once, before everything else");
                m_sawCategory = true;
                m_sawAny = true;
                // back() is the Category that readContent pushed just before running this parser.
                m_content.categories.back().name = value;
                if (value.empty())
                    error("empty category name");
                return;
            }
            if (m_categoryFile && key == "subsection") {
                if (!m_sawCategory)
                    error("\"subsection:\" before \"category:\"");
                // Closes any open block first, so its questions land in the previous subsection
                // and not the new one.
                endBlock();
                m_sawAny = true;
                Subsection s;
                s.name = value;
                s.where = where();
                if (value.empty())
                    error("empty subsection name");
                m_content.categories.back().subsections.push_back(s);
                return;
            }
            // The expected key for each field index: a block of Q, A, W, E fails at its fourth
            // line, where order[3] is W.
            static const std::string order = "QAWWE";
            if (key != "Q" && key != "A" && key != "W" && key != "E") {
                error("unknown line \"" + t.substr(0, 40) + "\"");
                return;
            }
            m_sawAny = true;
            if (m_fields.empty() && key != "Q") {
                error("a question block must start with \"Q:\"");
                m_broken = true;
                return;
            }
            // Once a block is broken, its later lines are skipped here until endBlock resets the
            // flag.
            if (m_broken)
                return;
            // A sixth line in a block, e.g. a new Q: with no blank line before it, finds no entry
            // in order and is reported with '-' as the expected key.
            if (m_fields.size() >= order.size() || order[m_fields.size()] != key[0]) {
                error("expected \"" + std::string(1, m_fields.size() < order.size() ? order[m_fields.size()] : '-')
                    + ":\" here; a block is Q, A, W, W, E in that order");
                m_broken = true;
                return;
            }
            if (value.empty())
                error("empty \"" + key + ":\" line");
            // The block's position is the line of its Q:, and every later message about the block
            // uses it.
            if (m_fields.empty())
                m_blockWhere = where();
            m_fields.push_back(value);
        }

        void endBlock()
        {
            if (m_fields.empty() && !m_broken)
                return;
            // A broken block has already been reported, so only an intact but short block is
            // reported here; in either case nothing is stored.
            if (!m_broken && m_fields.size() != 5)
                m_content.errors.push_back(m_blockWhere + ": unfinished question block (Q, A, W, W, E expected)");
            if (!m_broken && m_fields.size() == 5) {
                Question q { m_fields[0], m_fields[1], m_fields[2], m_fields[3], m_fields[4], m_blockWhere };
                // Test pool blocks go straight to poolExtra; category blocks need a subsection to
                // hold them.
                if (!m_categoryFile)
                    m_content.poolExtra.push_back(q);
                else if (m_content.categories.back().subsections.empty())
                    m_content.errors.push_back(m_blockWhere + ": question before the first \"subsection:\"");
                else
                    m_content.categories.back().subsections.back().questions.push_back(q);
            }
            m_fields.clear();
            m_broken = false;
        }

        Content& m_content;
        std::string m_file;
        bool m_categoryFile;
        bool m_sawCategory = false;
        bool m_sawAny = false;
        bool m_broken = false;
        int m_line = 0;
        std::string m_blockWhere;
        std::vector<std::string> m_fields;
    };

    // exists tells a missing or unopenable folder apart from an empty one. Only names longer than
    // ".txt" that end in it are kept, and sorting fixes the category order whatever order the
    // directory lists them in.
    std::vector<std::string> listTextFiles(const std::string& dir, bool& exists)
    {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir.c_str());
        exists = d != nullptr;
        if (!d)
            return names;
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0)
                names.push_back(n);
        }
        ::closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }

    void checkQuestion(Content& content, const Question& q)
    {
        auto fault = [&](const std::string& m) { content.errors.push_back(q.where + ": " + m); };
        // Answers are compared byte for byte, so answers that differ only in case or spacing count
        // as different.
        if (q.right == q.wrong1 || q.right == q.wrong2 || q.wrong1 == q.wrong2)
            fault("the three answers must differ");
        if (q.question.size() > 65535)
            fault("question longer than 65,535 bytes");
        // The limits are byte counts of the UTF-8 text, so a 200-character answer made of two-byte
        // characters (400 bytes) fails.
        const std::string* shorts[] = { &q.right, &q.wrong1, &q.wrong2, &q.explanation };
        for (const std::string* s : shorts)
            if (s->size() > 255)
                fault("an answer or explanation is " + std::to_string(s->size())
                    + " bytes of UTF-8; the database holds at most 255");
    }

} // namespace

Content readContent(const std::string& dir)
{
    Content content;
    bool exists = false;
    std::string catDir = dir + "/categories";
    std::vector<std::string> files = listTextFiles(catDir, exists);
    if (!exists)
        content.errors.push_back(catDir + ": no such folder (the question sources live there)");
    for (const std::string& name : files) {
        std::string path = catDir + "/" + name;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            content.errors.push_back(path + ": cannot be read");
            continue;
        }
        // Pushed before parsing so Parser can fill categories.back(); an unreadable file gets no
        // entry and so also lowers the category count.
        content.categories.push_back(Category { "", path, {} });
        Parser(content, path, true).run(in);
    }
    std::string poolPath = dir + "/test-pool.txt";
    std::ifstream pool(poolPath, std::ios::binary);
    if (pool)
        Parser(content, poolPath, false).run(pool);

    if (int(content.categories.size()) != kCategories)
        content.errors.push_back(catDir + ": " + std::to_string(content.categories.size())
            + " category files; the quiz has exactly " + std::to_string(kCategories));
    for (const Category& c : content.categories) {
        int n = int(c.subsections.size());
        if (n < kMinSubsections || n > kMaxSubsections)
            content.errors.push_back(c.file + ": " + std::to_string(n) + " subsections; each category needs "
                + std::to_string(kMinSubsections) + " to " + std::to_string(kMaxSubsections));
        for (const Subsection& s : c.subsections) {
            int q = int(s.questions.size());
            if (q < kMinQuestions || q > kMaxQuestions)
                content.errors.push_back(s.where + ": subsection \"" + s.name + "\" has " + std::to_string(q)
                    + " questions; each needs " + std::to_string(kMinQuestions) + " to "
                    + std::to_string(kMaxQuestions));
            for (const Question& question : s.questions)
                checkQuestion(content, question);
        }
    }
    for (const Question& q : content.poolExtra)
        checkQuestion(content, q);
    // The pool counts every Practice question: at the minimum of 14 categories × 2 subsections ×
    // 15 questions = 420, test-pool.txt must add at least 80 to reach 500.
    size_t pool_size = content.testPool().size();
    if (pool_size < size_t(kMinPool))
        content.errors.push_back(dir + ": the Test pool holds " + std::to_string(pool_size)
            + " questions (Practice plus test-pool.txt); it needs at least " + std::to_string(kMinPool));
    if (pool_size > 65535)
        content.errors.push_back(dir + ": the Test pool holds more than 65,535 questions");
    return content;
}

} // namespace bundle
