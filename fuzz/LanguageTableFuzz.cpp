// The language table walk over arbitrary bytes. Every text that loads is decoded, broken into lines with its
// guidelines and substituted into another, so the ENC readers see whatever headers the walk accepted.
#include "engine/text/EncString.h"
#include "engine/text/LanguageTable.h"
#include "engine/text/TextSplitter.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

using engine::text::ByteArray;
using engine::text::EncString;
using engine::text::LanguageTable;
using engine::text::TextSplitter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    JavaPtr<ByteArray> file = new ByteArray(int(size));
    if (size)
        memcpy(file->span(), data, size);
    JavaPtr<LanguageTable::EncTable> table = LanguageTable::parse(file);
    if (!table)
        return 0;
    TextSplitter splitter([](int, unsigned short c) { return c == ' ' ? 3 : int(c % 7) + 1; });
    JavaPtr<ByteArray> previous;
    for (int i = 0; i < table->length; ++i) {
        JavaPtr<ByteArray> enc = table->span()[i];
        if (!enc)
            continue;
        // The walk keeps only entries that decode.
        if (!EncString::getStringFromENCString(enc) || !splitter.splitENCString(enc, 0, 20))
            abort();
        if (previous) {
            JavaPtr<ByteArray> joined = EncString::insertENCStringIntoENCString(enc, jstr("a"), previous);
            if (!EncString::getStringFromENCString(joined))
                abort();
        }
        previous = enc;
    }
    return 0;
}
