// The bundle's table of checksums over arbitrary bytes. A table that is accepted names only plain files of the
// bundle folder, each once, and writing it out again gives the same table back.
#include "engine/resources/BundleChecksums.h"
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

using engine::BundleChecksums;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    BundleChecksums table;
    std::string error;
    if (!BundleChecksums::parse(text, table, error)) {
        if (error.empty())
            abort();
        return 0;
    }
    std::set<std::string> names;
    for (const BundleChecksums::Entry& e : table.entries)
        if (e.name.empty() || e.name.find('/') != std::string::npos || e.name == "." || e.name == ".."
            || e.name == BundleChecksums::kFileName || e.size < 0 || !names.insert(e.name).second)
            abort();
    if (table.encode() != text)
        abort();
    return 0;
}
