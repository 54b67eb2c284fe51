// The HTTP address splitter and redirect resolution over arbitrary text: the input is an address, a line
// end, then a Location value. The splitter either throws NumberFormatException for a port that is not a
// number or gives parts that hold no separator they were cut at. A Location with a scheme is kept as it is;
// any other is resolved against the address, keeping its scheme and its fragment, and never grows beyond the
// two texts together.
#include "VZHttpRedirect.h"
#include "java/lang/NumberFormatException.h"
#include "javax/microedition/io/HttpAddress.h"
#include "javax/microedition/io/HttpResponseText.h"
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace javax::microedition::io;
using java::lang::String;

namespace {

std::string text(const JavaPtr<String, true>& s)
{
    std::string out;
    for (int i = 0; i < s->length(); ++i)
        out += char(s->charAt(i));
    return out;
}

void splitAddress(const JavaPtr<String, true>& url)
{
    HttpAddress a;
    try {
        a = parseHttpAddress(url);
    } catch (java::lang::NumberFormatException&) {
        return;
    }
    if (!a.protocol || !a.host)
        abort();
    std::string host = text(a.host);
    if (host.find_first_of("/?#:") != std::string::npos)
        abort();
    if (a.file && text(a.file).find('/') != std::string::npos)
        abort();
    if (a.ref && text(a.ref).find('#') != std::string::npos)
        abort();
}

bool hasScheme(const std::string& ref)
{
    size_t colon = ref.find(':');
    if (colon == std::string::npos || colon == 0 || !isalpha(static_cast<unsigned char>(ref[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(ref[i]);
        if (!isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    std::string base = input.substr(0, newline);
    std::string location = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    JavaPtr<String, true> baseText = latin1String(base);
    JavaPtr<String, true> locationText = latin1String(location);
    splitAddress(baseText);
    splitAddress(locationText);

    JavaPtr<String, true> resolved = resolveRedirectLocation(baseText, locationText);
    if (!resolved)
        abort();
    if (hasScheme(location)) {
        if (resolved != locationText)
            abort();
        return 0;
    }
    std::string out = text(resolved);
    size_t colon = base.find(':');
    std::string scheme = colon == std::string::npos ? std::string() : base.substr(0, colon);
    if (out.rfind(scheme + ":", 0) != 0 || out.size() > base.size() + location.size() + 4)
        abort();
    size_t hash = location.find('#');
    if (hash != std::string::npos) {
        std::string fragment = location.substr(hash);
        if (out.size() < fragment.size() || out.compare(out.size() - fragment.size(), fragment.size(), fragment) != 0)
            abort();
    }
    splitAddress(resolved);
    return 0;
}
