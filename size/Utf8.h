#pragma once

#include <cstddef>
#include <string_view>

namespace trelvane {

// The length in bytes of the UTF-8 character that starts at text[at]. A byte that does not
// start a well-formed sequence counts as a character of its own: overlong forms, surrogates
// and code points above U+10FFFF are not characters.
constexpr std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    // The range the second byte must lie in; it is narrower than 80..BF for the leads whose
    // full range would reach overlong forms, surrogates or beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (i == 1 ? (next < low || next > high) : (next & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

} // namespace trelvane
