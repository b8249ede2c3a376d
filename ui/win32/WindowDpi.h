#pragma once

#include "size/win32/LookUpFunction.h"

#include <algorithm>
#include <optional>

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

// The density a WM_DPICHANGED gives, when a monitor could have it. Any process can send the
// message; one with a density no monitor has did not come from Windows.
inline std::optional<int> Changed(WPARAM wParam) {
    constexpr int lowest = 48;
    constexpr int highest = 960;
    const int dpi = HIWORD(wParam);
    if (LOWORD(wParam) != dpi || dpi < lowest || dpi > highest) {
        return std::nullopt;
    }
    return dpi;
}

// The rectangle a WM_DPICHANGED suggests, when lParam points to one in this process that a
// window of the given client size could have at the new density: at least that size, at most
// twice it (no frame is as large as what it frames), and on the virtual screen. The copy is
// made by the system, so an address that cannot be read gives nothing instead of a fault.
inline std::optional<RECT> Suggested(LPARAM lParam, SIZE client) {
    RECT rect{};
    SIZE_T read = 0;
    if (!::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &rect,
                             sizeof rect, &read) ||
        read != sizeof rect) {
        return std::nullopt;
    }
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT screen{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (width < client.cx || height < client.cy || width > 2 * client.cx ||
        height > 2 * client.cy || rect.left < screen.left || rect.top < screen.top ||
        rect.right > screen.right || rect.bottom > screen.bottom) {
        return std::nullopt;
    }
    return rect;
}

// Where a window of the given outer size goes when it keeps its place: its corner, moved as
// far as needed to bring it onto the work area of its monitor.
inline POINT KeptOnMonitor(HWND window, SIZE outer) {
    RECT now{};
    ::GetWindowRect(window, &now);
    POINT corner{now.left, now.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return corner;
    }
    const RECT& work = monitor.rcWork;
    corner.x = std::max(work.left, std::min(corner.x, work.right - outer.cx));
    corner.y = std::max(work.top, std::min(corner.y, work.bottom - outer.cy));
    return corner;
}

} // namespace trelvane::WindowDpi
