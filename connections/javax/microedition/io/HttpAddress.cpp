/*
 * Splits an http or https address into protocol, host, port, file, query and reference by
 * successive substring cuts on a shrinking remainder. The host part is cut off first, and user
 * information and port are taken from it. The reference, the query and any ';' parameters are then
 * peeled from the end of what remains, in that order, and the last path segment becomes the file.
 */
#include "javax/microedition/io/HttpAddress.h"

#include "java/lang/Integer.h"

namespace javax::microedition::io {

using ::java::lang::String;

namespace {
    // The first of "/", "?" or "#" in s, or -1.
    int hostEnd(String& s)
    {
        int end = -1;
        for (int c : { '/', '?', '#' }) {
            int at = s.indexOf(c);
            if (at >= 0 && (end < 0 || at < end))
                end = at;
        }
        return end;
    }
}

HttpAddress parseHttpAddress(const JavaPtr<String, true>& url)
{
    HttpAddress a;
    int colon = url->indexOf(':');
    a.protocol = url->substring(0, colon < 0 ? 0 : colon);
    // colon + 3 skips "://", and std::min keeps the start inside the string: "http:" (length 5)
    // has colon 4, so it gives substring(5), which is empty.
    JavaPtr<String, true> rest = url->substring(std::min(url->length(), colon + 3));

    JavaPtr<String, true> hostPart;
    int end = hostEnd(*rest);
    if (end < 0) {
        hostPart = rest;
        rest = jstr("");
    } else {
        hostPart = rest->substring(0, end);
        // "/" belongs to neither part; "?" and "#" stay to start the query or the reference.
        rest = rest->substring(rest->charAt(end) == '/' ? end + 1 : end);
    }

    int at = hostPart->indexOf('@');
    if (at >= 0)
        hostPart = hostPart->substring(at + 1);
    int portColon = hostPart->indexOf(':');
    if (portColon >= 0) {
        a.port = ::java::lang::Integer::parseInt(hostPart->substring(portColon + 1));
        hostPart = hostPart->substring(0, portColon);
    } else {
        // Without an explicit port, a four-letter protocol such as "http" gets 80 and any other
        // gets 443.
        a.port = a.protocol->length() == 4 ? 80 : 443;
    }
    a.host = hostPart;

    // The reference goes before the query, so a '?' inside it starts no query: "a?b#c?d" gives ref
    // "c?d" and query "b".
    int hash = rest->lastIndexOf('#');
    if (hash >= 0) {
        a.ref = rest->substring(hash + 1);
        rest = rest->substring(0, hash);
    }
    int question = rest->lastIndexOf('?');
    if (question >= 0) {
        a.query = rest->substring(question + 1);
        rest = rest->substring(0, question);
    }
    // Parameters after the last ';' are dropped from the path and kept nowhere.
    int semicolon = rest->lastIndexOf(';');
    if (semicolon >= 0)
        rest = rest->substring(0, semicolon);

    if (rest->length() > 0) {
        int slash = rest->lastIndexOf('/');
        // "dir/page.html" gives the file "page.html"; a lone "page.html" is the file itself.
        a.file = slash >= 0 ? rest->substring(slash + 1) : rest;
    }
    return a;
}

} // namespace javax::microedition::io
