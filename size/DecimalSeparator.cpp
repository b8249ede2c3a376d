/*
 * Cuts text to its first character, however many bytes that takes, or returns the whole fallback.
 */
#include "size/DecimalSeparator.h"

#include "size/Utf8.h"

namespace trelvane {

std::string FirstCharacterOr(std::string_view text, std::string_view fallback) {
    if (text.empty()) {
        return std::string(fallback);
    }
    return std::string(text.substr(0, Utf8CharLength(text, 0)));
}

} // namespace trelvane
