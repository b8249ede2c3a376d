#pragma once

#include <string>
#include <string_view>

namespace trelvane {

// The decimal separator of the user's locale in force now: its first character (UTF-8),
// or "." when the locale supplies none.
std::string DecimalSeparator();

// Reads the separator again after the system has announced a change of settings. Where the
// platform is asked at every call this does nothing.
void RefreshDecimalSeparator();

// The first UTF-8 character of text, or fallback when text is empty. A malformed lead byte counts
// as a character of its own, so the result is never empty.
std::string FirstCharacterOr(std::string_view text, std::string_view fallback);

} // namespace trelvane
