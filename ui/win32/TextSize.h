#pragma once

#include <windows.h>

// The desktop's text size: the accessibility setting "Text size", which Windows 10 keeps as
// TextScaleFactor, in percent of the default. Windows offers 100 to 225; before that setting
// came, and wherever it was never changed, the value is missing and the size the default.
namespace trelvane::TextSize {

inline int Percent() {
    DWORD percent = 0;
    DWORD size = sizeof percent;
    if (::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Accessibility", L"TextScaleFactor",
                       RRF_RT_REG_DWORD, nullptr, &percent, &size) != ERROR_SUCCESS) {
        return 100;
    }
    return percent < 100 ? 100 : percent > 225 ? 225 : static_cast<int>(percent);
}

} // namespace trelvane::TextSize
