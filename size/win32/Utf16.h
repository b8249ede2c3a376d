#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

// Windows speaks UTF-16; the core speaks UTF-8. These two cross the line.
namespace trelvane {

// Nothing when text is not well-formed UTF-8: a damaged name must not find another file.
inline std::optional<std::wstring> Utf8ToUtf16(std::string_view text) {
    std::wstring wide;
    if (text.empty()) {
        return wide;
    }
    const int length = static_cast<int>(text.size());
    const int needed =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (needed <= 0) {
        return std::nullopt;
    }
    wide.resize(static_cast<std::size_t>(needed));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), needed);
    return wide;
}

// A lone surrogate becomes U+FFFD.
inline std::string Utf16ToUtf8(std::wstring_view text) {
    std::string narrow;
    if (text.empty()) {
        return narrow;
    }
    const int length = static_cast<int>(text.size());
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return narrow;
    }
    narrow.resize(static_cast<std::size_t>(needed));
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), needed, nullptr, nullptr);
    return narrow;
}

} // namespace trelvane
