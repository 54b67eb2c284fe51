#pragma once
#include "java/lang/String.h"

namespace javax::microedition::io {

// The parts of an "http://" or "https://" address. The address itself is never rewritten.
struct HttpAddress {
    JavaPtr<::java::lang::String, true> protocol;
    JavaPtr<::java::lang::String, true> host;
    JavaPtr<::java::lang::String, true> file;
    JavaPtr<::java::lang::String, true> query;
    JavaPtr<::java::lang::String, true> ref;
    int port = 0;
};

// Takes an address apart. The host part ends at the first "/", "?" or "#"; user information is dropped; a port
// that is not a number throws NumberFormatException. The file is the last path segment (a lone segment too),
// null when the path is empty.
HttpAddress parseHttpAddress(const JavaPtr<::java::lang::String, true>& url);

} // namespace javax::microedition::io
