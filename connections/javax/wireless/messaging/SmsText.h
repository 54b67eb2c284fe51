#pragma once
#include "java/lang/String.h"
#include <optional>
#include <string>

namespace javax::wireless::messaging {

// The UTF-8 form of a text for the composer: surrogate pairs become one four-byte character and a lone
// surrogate becomes U+FFFD. Nothing for a text holding U+0000, which a zero-terminated text cannot carry.
std::optional<std::string> smsUtf8(const JavaPtr<::java::lang::String, true>& text);

} // namespace javax::wireless::messaging
