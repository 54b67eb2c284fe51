#pragma once
// The request's texts as libcurl takes them: narrow, checked, never silently altered.
#include "java/lang/String.h"
#include <optional>
#include <string>

namespace javax::microedition::io {

// The address with every character beyond ASCII written as percent-encoded UTF-8; nothing when it holds a
// control character or a broken surrogate pair.
std::optional<std::string> requestUrlText(const JavaPtr<::java::lang::String, true>& url);

// One request header as "Name: value" ("Name;" for an empty value, which libcurl would otherwise leave out);
// nothing when either text would break the request: CR, LF or NUL anywhere, characters beyond ISO-8859-1, an
// empty name, or a name holding ":", blanks or control characters.
std::optional<std::string> requestHeaderText(
    const JavaPtr<::java::lang::String, true>& name, const JavaPtr<::java::lang::String, true>& value);

} // namespace javax::microedition::io
