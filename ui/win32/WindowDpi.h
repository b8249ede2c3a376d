#pragma once

#include "size/win32/LookUpFunction.h"

#include <windows.h>

// The pixel density a window is drawn for. The functions that tell it per monitor came with
// Windows 10; they are looked up, and before them every window has the system's density.
namespace trelvane::WindowDpi {

inline HMODULE User32() {
    return ::GetModuleHandleW(L"user32.dll");
}

// The dots per inch of the monitor window is on.
inline int Of(HWND window) {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        LookUpFunction<TGetDpiForWindow>(User32(), "GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

// The outer size of a window with the given client size, with its frame as drawn at dpi.
inline SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    using TAdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi =
        LookUpFunction<TAdjustForDpi>(User32(), "AdjustWindowRectExForDpi");
    RECT outer{0, 0, clientWidth, clientHeight};
    if (adjustForDpi == nullptr ||
        !adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        outer = RECT{0, 0, clientWidth, clientHeight};
        ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    }
    return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

} // namespace trelvane::WindowDpi
