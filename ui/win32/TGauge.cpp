#include "ui/win32/TGauge.h"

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

TGauge::TGauge(TFrameServices& frame, HWND parent, int left, int top, int width, int height)
    : TBaseWindow(frame) {
    if (Create(ClassName, nullptr, nullptr, 0, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, left,
               top, width, height, parent) == nullptr) {
        throw std::runtime_error("Cannot create the gauge");
    }
}

void TGauge::SetProgress(int value) {
    const int stored = ClampProgress(value);
    if (stored == progress_) {
        return;
    }
    progress_ = stored;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TGauge::Paint(HDC dc) const {
    RECT outer{};
    ::GetClientRect(Handle(), &outer);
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

LRESULT TGauge::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // Paint covers every pixel.
    case WM_PAINT:
        return PaintWindow(Handle(), [this](HDC dc) { Paint(dc); });
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

} // namespace trelvane
