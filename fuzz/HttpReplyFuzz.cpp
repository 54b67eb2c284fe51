// The readers of an HTTP reply's header block: header lines as libcurl hands them over, then the stored status
// line and every field value read as a number and as a date. Nothing may read outside the input, and the
// reader must keep what it promises: values without surrounding blanks, a status line beginning "HTTP/".
#include "java/lang/Throwable.h"
#include "javax/microedition/io/HttpHeaderReader.h"
#include "javax/microedition/io/HttpResponseText.h"
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace javax::microedition::io;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    HttpHeaderReader reader;
    while (!input.empty()) {
        size_t end = input.find('\n');
        size_t take = end == std::string_view::npos ? input.size() : end + 1;
        reader.line(input.substr(0, take));
        input.remove_prefix(take);
    }

    // A header block can only have ended after a status line began it.
    if (reader.complete() && !reader.hasStatusLine())
        abort();
    if (reader.hasStatusLine()) {
        if (reader.statusLine().substr(0, 5) != "HTTP/")
            abort();
        JavaPtr<java::lang::String, true> status = latin1String(reader.statusLine());
        try {
            statusCodeOf(status);
        } catch (java::lang::Throwable&) {
        }
        if (!reasonPhraseOf(status))
            abort();
    }
    for (const HttpHeaderReader::Field& field : reader.fields()) {
        if (field.first.empty())
            abort();
        const std::string& v = field.second;
        if (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t'))
            abort();
        JavaPtr<java::lang::String, true> value = latin1String(v);
        headerValueInt(value, -7);
        headerValueDate(value, -7);
    }
    return 0;
}
