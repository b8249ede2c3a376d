#include "ui/win32/TWindowIcon.h"

#include "ui/win32/WindowClass.h"
#include "ui/win32/WindowDpi.h"

namespace trelvane {

namespace {

// A system metric at dpi. Before Windows 10 every window has the system's density, which
// GetSystemMetrics already answers for.
int MetricForDpi(int metric, int dpi) {
    using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
    static const auto getSystemMetricsForDpi =
        LookUpFunction<TGetSystemMetricsForDpi>(WindowDpi::User32(), "GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi != nullptr) {
        if (const int value = getSystemMetricsForDpi(metric, static_cast<UINT>(dpi)); value > 0) {
            return value;
        }
    }
    return ::GetSystemMetrics(metric);
}

} // namespace

TWindowIcon::TWindowIcon(HWND window, const wchar_t* name) : window_(window), name_(name) {
    SetDpi(WindowDpi::Of(window));
}

TWindowIcon::~TWindowIcon() {
    for (const HICON icon : {small_, large_}) {
        if (icon != nullptr) {
            ::DestroyIcon(icon);
        }
    }
}

void TWindowIcon::SetDpi(int dpi) {
    Replace(ICON_SMALL, small_, SM_CXSMICON, dpi);
    Replace(ICON_BIG, large_, SM_CXICON, dpi);
}

void TWindowIcon::Replace(WPARAM which, HICON& held, int metric, int dpi) {
    const int size = MetricForDpi(metric, dpi);
    const auto icon = static_cast<HICON>(
        ::LoadImageW(ModuleInstance(), name_, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        return;
    }
    // The window lets go of the old picture before it is destroyed.
    ::SendMessageW(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    if (held != nullptr) {
        ::DestroyIcon(held);
    }
    held = icon;
}

} // namespace trelvane
