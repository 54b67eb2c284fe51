// plimsett-bundle: builds the quiz's bundle directory from bundle/content and bundle/art, checks a built
// bundle, or draws every picture on one contact sheet.
#include "Builder.h"
#include "Validator.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Prints the three accepted forms to stderr and returns status 2. That is the same status main
// gives for an exception, so a caller can tell bad usage apart from found faults.
int usage()
{
    std::fprintf(stderr,
        "usage: plimsett-bundle [--content DIR] [--art DIR] [--font TTF] [--bold-font TTF] --out DIR\n"
        "       plimsett-bundle --check DIR\n"
        "       plimsett-bundle [--art DIR] [--font TTF] [--bold-font TTF] --contact-sheet OUT.png\n");
    return 2;
}

// Prints each fault to stderr, then a count line with "s" only when there is more than one fault.
// Returns 1 if any fault was listed, else 0.
int report(const char* what, const std::vector<std::string>& faults)
{
    for (const std::string& f : faults)
        std::fprintf(stderr, "plimsett-bundle: %s\n", f.c_str());
    if (!faults.empty())
        std::fprintf(stderr, "plimsett-bundle: %s failed with %zu fault%s\n", what, faults.size(),
            faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    bundle::BuildOptions options;
    options.contentDir = PLIMSETT_BUNDLE_SOURCE "/content";
    options.artDir = PLIMSETT_BUNDLE_SOURCE "/art";
    options.regularFont = PLIMSETT_DEJAVU_SANS;
    options.boldFont = PLIMSETT_DEJAVU_SANS_BOLD;
    std::string check, sheet;
    // Every option takes a value, so each pass consumes two arguments. A trailing option without a
    // value, or an unknown option, ends with usage. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        std::string v = argv[++i];
        if (a == "--content")
            options.contentDir = v;
        else if (a == "--art")
            options.artDir = v;
        else if (a == "--font")
            options.regularFont = v;
        else if (a == "--bold-font")
            options.boldFont = v;
        else if (a == "--out")
            options.outDir = v;
        else if (a == "--check")
            check = v;
        else if (a == "--contact-sheet")
            sheet = v;
        else
            return usage();
    }
    // Exactly one of --check, --contact-sheet and --out must be set. For example, --out with
    // --check sums to 2 and is rejected.
    if (int(!check.empty()) + int(!sheet.empty()) + int(!options.outDir.empty()) != 1)
        return usage();
    try {
        if (!check.empty()) {
            bundle::CheckReport r = bundle::checkBundle(check);
            // Notes go to stdout and faults to stderr, so the summary can be captured apart from
            // the faults.
            for (const std::string& n : r.notes)
                std::printf("%s\n", n.c_str());
            return report("check", r.faults);
        }
        if (!sheet.empty()) {
            bundle::writeContactSheet(options, sheet);
            return 0;
        }
        return report("build", bundle::buildBundle(options));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plimsett-bundle: %s\n", e.what());
        return 2;
    }
}
