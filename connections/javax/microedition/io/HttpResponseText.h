#pragma once
// Readers of the stored response texts: the status line's code and message, numeric fields and HTTP dates.
#include "java/lang/String.h"
#include <string_view>

namespace javax::microedition::io {

// Header bytes as text, one byte to one character (ISO-8859-1).
JavaPtr<::java::lang::String, true> latin1String(std::string_view bytes);

// The text from the first blank to the next blank or the end of the line, read by Integer::parseInt.
int statusCodeOf(const JavaPtr<::java::lang::String, true>& statusLine);
// The text after the second blank; with one blank the text after it; with none the whole line.
JavaPtr<::java::lang::String, true> reasonPhraseOf(const JavaPtr<::java::lang::String, true>& statusLine);
// The value as a whole decimal number; def when it is not one or when it is -1.
int headerValueInt(const JavaPtr<::java::lang::String, true>& value, int def);
// An RFC 1123, RFC 850 or asctime date, read as GMT, in milliseconds; def for anything else.
long long headerValueDate(const JavaPtr<::java::lang::String, true>& value, long long def);

} // namespace javax::microedition::io
