#pragma once

#include <string>

namespace host {

// Whether the text forms an absolute URL: a scheme, then only URL characters and well-formed % escapes.
bool isValidUrl(const std::string& url);

// Hands a valid URL to xdg-open (no shell; the child is reaped). False if invalid or xdg-open cannot start.
bool openUrl(const std::string& url);

} // namespace host
