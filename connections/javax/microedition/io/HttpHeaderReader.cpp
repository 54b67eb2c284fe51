/*
 * Feeds response header lines one at a time into a small state machine. A blank line ends a block
 * and arms the reader for a new status line. A status line in that armed state discards every
 * earlier field. Any other line becomes a name/value field or is folded onto the last one.
 */
#include "javax/microedition/io/HttpHeaderReader.h"

namespace javax::microedition::io {

namespace {
    bool isBlank(char c) { return c == ' ' || c == '\t'; }

    std::string_view trimmed(std::string_view s)
    {
        while (!s.empty() && isBlank(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && isBlank(s.back()))
            s.remove_suffix(1);
        return s;
    }
}

void HttpHeaderReader::line(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) {
        m_expectStatus = true;
        // The block counts as complete only once a status line has been seen, so a blank line
        // before any status line leaves the reader incomplete.
        m_complete = m_hasStatusLine;
        return;
    }
    if (m_expectStatus && text.substr(0, 5) == "HTTP/") {
        m_hasStatusLine = true;
        m_complete = false;
        m_statusLine.assign(text);
        m_fields.clear();
        m_expectStatus = false;
        return;
    }
    // Any other line disarms the reader, so an "HTTP/" line inside a block is read as an ordinary
    // line.
    m_expectStatus = false;
    if (isBlank(text.front())) {
        // A folded continuation belongs to the field before it.
        std::string_view more = trimmed(text);
        if (!m_fields.empty() && !more.empty()) {
            std::string& value = m_fields.back().second;
            if (!value.empty())
                value += ' ';
            value.append(more);
        }
        return;
    }
    size_t colon = text.find(':');
    // Lines without a colon, or with an empty name, are dropped silently.
    if (colon == std::string_view::npos)
        return;
    std::string_view name = trimmed(text.substr(0, colon));
    if (name.empty())
        return;
    m_fields.emplace_back(std::string(name), std::string(trimmed(text.substr(colon + 1))));
}

} // namespace javax::microedition::io
