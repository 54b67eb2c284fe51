/*
 * Resolves a redirect Location against the requested address using UTF-16 copies of both. A
 * reference with its own scheme comes back unchanged. Any other reference is split into scheme,
 * authority, path, query and fragment, merged with the base's parts and rebuilt into a new String.
 * removeDotSegments collapses "." and ".." in every path that comes from, or is merged with, a
 * non-empty reference path.
 */
#include "VZHttpRedirect.h"

#include <optional>
#include <string>

namespace {

using Text = std::u16string;

Text unitsOf(const JavaPtr<::java::lang::String, true>& s)
{
    Text out;
    for (int i = 0; i < s->length(); ++i)
        out += char16_t(s->charAt(i));
    return out;
}

bool isAlpha(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool hasScheme(const Text& ref)
{
    // Example: "https:x" and "a+b:y" have a scheme; "/p:q" and "x/y:z" do not, since the first
    // character must be a letter and a '/' ends the search.
    if (ref.empty() || !isAlpha(ref[0]))
        return false;
    for (size_t i = 1; i < ref.size(); ++i) {
        char16_t c = ref[i];
        if (c == ':')
            return true;
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

struct Parts {
    // std::optional tells an absent part from an empty one, so a lone "?" gives an empty query
    // that is still written out.
    Text scheme;
    std::optional<Text> authority;
    Text path;
    std::optional<Text> query;
    std::optional<Text> fragment;
};

// Splits a reference (no scheme) into authority, path, query and fragment.
void splitReference(Text rest, Parts& parts)
{
    // The fragment is taken first, then the query, so "//h/p?q#f?g" gives authority "h", path
    // "/p", query "q" and fragment "f?g".
    size_t hash = rest.find(u'#');
    if (hash != Text::npos) {
        parts.fragment = rest.substr(hash + 1);
        rest.resize(hash);
    }
    size_t question = rest.find(u'?');
    if (question != Text::npos) {
        parts.query = rest.substr(question + 1);
        rest.resize(question);
    }
    if (rest.rfind(u"//", 0) == 0) {
        size_t slash = rest.find(u'/', 2);
        parts.authority = rest.substr(2, slash == Text::npos ? Text::npos : slash - 2);
        rest = slash == Text::npos ? Text() : rest.substr(slash);
    }
    parts.path = rest;
}

Text removeDotSegments(Text in)
{
    Text out;
    while (!in.empty()) {
        // Example: "/a/b/../c" appends "/a", then "/b", drops "/b" at "/../", then appends "/c",
        // giving "/a/c".
        if (in.rfind(u"../", 0) == 0) {
            in.erase(0, 3);
        } else if (in.rfind(u"./", 0) == 0) {
            in.erase(0, 2);
        } else if (in.rfind(u"/./", 0) == 0) {
            in.erase(0, 2);
        } else if (in == u"/.") {
            in = u"/";
        } else if (in.rfind(u"/../", 0) == 0 || in == u"/..") {
            in = in.size() == 3 ? Text(u"/") : in.substr(3);
            // A ".." above the root removes nothing: with out empty, resize(0) keeps it empty.
            size_t last = out.rfind(u'/');
            out.resize(last == Text::npos ? 0 : last);
        } else if (in == u"." || in == u"..") {
            in.clear();
        } else {
            size_t next = in.find(u'/', in[0] == u'/' ? 1 : 0);
            out += in.substr(0, next);
            in = next == Text::npos ? Text() : in.substr(next);
        }
    }
    return out;
}

} // namespace

JavaPtr<::java::lang::String, true> resolveRedirectLocation(
    const JavaPtr<::java::lang::String, true>& base, const JavaPtr<::java::lang::String, true>& location)
{
    if (!location)
        return nullptr;
    Text ref = unitsOf(location);
    // A null base leaves nothing to resolve against, so the Location is returned as given.
    if (!base || hasScheme(ref))
        return location;

    Text baseText = unitsOf(base);
    Parts from;
    size_t colon = baseText.find(u':');
    // The scheme is everything before the base's first colon; a base without a colon gives an
    // empty scheme, so the result starts with ":".
    from.scheme = colon == Text::npos ? Text() : baseText.substr(0, colon);
    splitReference(colon == Text::npos ? baseText : baseText.substr(colon + 1), from);

    Parts r;
    splitReference(ref, r);
    Parts to;
    to.scheme = from.scheme;
    to.fragment = r.fragment;
    if (r.authority) {
        to.authority = r.authority;
        to.path = removeDotSegments(r.path);
        to.query = r.query;
    } else {
        to.authority = from.authority;
        // An empty path, as in "?x" or "#f", keeps the base path, and keeps the base query unless
        // the reference has its own.
        if (r.path.empty()) {
            to.path = from.path;
            to.query = r.query ? r.query : from.query;
        } else {
            if (r.path[0] == u'/') {
                to.path = removeDotSegments(r.path);
            } else {
                Text merged;
                if (from.authority && from.path.empty()) {
                    merged = u"/" + r.path;
                } else {
                    size_t slash = from.path.rfind(u'/');
                    merged = (slash == Text::npos ? Text() : from.path.substr(0, slash + 1)) + r.path;
                }
                to.path = removeDotSegments(merged);
            }
            to.query = r.query;
        }
    }

    Text out = to.scheme + u":";
    if (to.authority)
        out += u"//" + *to.authority;
    out += to.path;
    if (to.query)
        out += u"?" + *to.query;
    if (to.fragment)
        out += u"#" + *to.fragment;
    return new ::java::lang::String(reinterpret_cast<const unsigned short*>(out.data()), int(out.size()));
}
