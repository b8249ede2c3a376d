#pragma once

#include "size/Utf8.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows speaks UTF-16; the core speaks UTF-8. These two cross the line.
//
// Windows' names may hold any sequence of 16-bit units, a lone surrogate among them (legal on
// NTFS), which UTF-8 cannot spell. Inside the program such a unit is written as UTF-8 writes
// any other code point below U+10000 (three bytes, as in WTF-8), so that every name survives
// UTF-16 -> UTF-8 -> UTF-16 unchanged and never turns into another name.
namespace trelvane {

namespace utf16 {

constexpr bool IsHigh(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLow(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The length of a three-byte form of a surrogate (ED A0..BF 80..BF) at text[at], or 0.
constexpr std::size_t SurrogateLength(std::string_view text, std::size_t at) {
    if (at + 3 > text.size() || static_cast<unsigned char>(text[at]) != 0xED) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    return second >= 0xA0 && second <= 0xBF && (third & 0xC0) == 0x80 ? 3 : 0;
}

// Whether the three-byte surrogate at text[at] is a high one followed by the three bytes of
// a low one: the two units would make a pair, which has its own four-byte spelling.
constexpr bool IsSplitPair(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at + 1]) <= 0xAF && SurrogateLength(text, at + 3) == 3 &&
           static_cast<unsigned char>(text[at + 4]) >= 0xB0;
}

} // namespace utf16

// Nothing when text is neither UTF-8 nor a lone surrogate's three bytes: a damaged name must
// not find another file. A pair of surrogates written as two three-byte forms (CESU-8) is
// refused too, so that every name has one spelling.
inline std::optional<std::wstring> Utf8ToUtf16(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = Utf8CharLength(text, at);
        if (length == 1 && lead >= 0x80) {
            length = utf16::SurrogateLength(text, at);
            if (length == 0 || utf16::IsSplitPair(text, at)) {
                return std::nullopt;
            }
        }
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t i = 1; i < length; ++i) {
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 + (point >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (point & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(point);
        }
        at += length;
    }
    return wide;
}

// A pair of surrogates becomes its code point; a lone surrogate its own three bytes.
inline std::string Utf16ToUtf8(std::wstring_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t point = static_cast<char16_t>(text[at]);
        if (utf16::IsHigh(text[at]) && at + 1 < text.size() && utf16::IsLow(text[at + 1])) {
            point =
                0x10000 + ((point - 0xD800) << 10) + (static_cast<char16_t>(text[++at]) - 0xDC00);
        }
        if (point < 0x80) {
            narrow += static_cast<char>(point);
        } else if (point < 0x800) {
            narrow += static_cast<char>(0xC0 | (point >> 6));
            narrow += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            narrow += static_cast<char>(0xE0 | (point >> 12));
            narrow += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            narrow += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            narrow += static_cast<char>(0xF0 | (point >> 18));
            narrow += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            narrow += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            narrow += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return narrow;
}

} // namespace trelvane
