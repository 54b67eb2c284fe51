#pragma once
// Collects the status line and header fields of a response from the header lines libcurl hands over. Every
// response of a redirect chain (and every interim 1xx response) starts with its own status line, so a status
// line after a blank line starts over: only the final response stays. Lines after the final block that are not
// a status line (chunked trailers) are kept as further fields.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace javax::microedition::io {

class HttpHeaderReader {
public:
    using Field = std::pair<std::string, std::string>;

    // One line, with or without its line end. Bytes are kept as they came (ISO-8859-1 on the way to text).
    void line(std::string_view text);

    bool hasStatusLine() const { return m_hasStatusLine; }
    // Whether the final response's header block has ended (its blank line came); a reply cut inside its
    // header is incomplete, however much of it arrived.
    bool complete() const { return m_complete; }
    const std::string& statusLine() const { return m_statusLine; }
    // Names and values in the order received; values without surrounding blanks and tabs.
    const std::vector<Field>& fields() const { return m_fields; }

private:
    bool m_expectStatus = true;
    bool m_hasStatusLine = false;
    bool m_complete = false;
    std::string m_statusLine;
    std::vector<Field> m_fields;
};

} // namespace javax::microedition::io
