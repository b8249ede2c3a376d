#include "ui/win32/TGauge.h"

#include "app/win32/WindowClass.h"
#include "ui/GaugeRule.h"

#include <stdexcept>

namespace trelvane {

namespace {

constexpr const wchar_t* ClassName = L"TGauge";

void Fill(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    if (right > left && bottom > top) {
        const RECT area{left, top, right, bottom};
        ::FillRect(dc, &area, brush);
    }
}

} // namespace

TGauge::TGauge(HWND parent, int left, int top, int width, int height) {
    RegisterWindowClass(ClassName, &WindowProc, nullptr);
    handle_ = ::CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, left,
                                top, width, height, parent, nullptr, ModuleInstance(), this);
    if (handle_ == nullptr) {
        throw std::runtime_error("Cannot create the gauge");
    }
}

TGauge::~TGauge() {
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

void TGauge::SetProgress(int value) {
    const int stored = ClampProgress(value);
    if (stored == progress_) {
        return;
    }
    progress_ = stored;
    ::InvalidateRect(handle_, nullptr, FALSE);
}

void TGauge::Paint(HDC dc) const {
    RECT outer{};
    ::GetClientRect(handle_, &outer);
    const int width = outer.right;
    const int height = outer.bottom;
    ::FrameRect(dc, &outer, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // The band ends before column bandEnd; the rest of the inside shows the background.
    const int bandEnd = GaugeBandEnd(width, progress_);
    const int insideEnd = width - 1;
    const int split = bandEnd > 1 ? (bandEnd < insideEnd ? bandEnd : insideEnd) : 1;
    Fill(dc, 1, 1, split, height - 1, SystemBrush(COLOR_BTNSHADOW));
    Fill(dc, split, 1, insideEnd, height - 1, SystemBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK TGauge::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* self = WindowObject<TGauge>(window, message, lParam);
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // Paint covers every pixel.
    case WM_PAINT:
        return PaintWindow(window, [self](HDC dc) { self->Paint(dc); });
    case WM_PRINTCLIENT:
        self->Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace trelvane
