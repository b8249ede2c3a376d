#include "ui/win32/TGauge.h"

#include "ui/GaugeRule.h"
#include "ui/win32/WindowClass.h"

#include <stdexcept>
#include <string>

namespace trelvane {

namespace {

constexpr const wchar_t* ClassName = L"TGauge";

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
    if (accessible_) {
        accessible_->SetValue(AccessibleValue());
    }
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TGauge::SetName(std::string_view name) {
    // The standard object names a window after its text, which the gauge never draws.
    ::SetWindowTextW(Handle(), Wide(name).c_str());
}

// Digits by hand: std::to_wstring brings the C library's whole wide printf into the program.
std::wstring TGauge::AccessibleValue() const {
    std::wstring value = L"%";
    unsigned rest = static_cast<unsigned>(progress_); // held between 0 and 100
    do {
        value.insert(value.begin(), static_cast<wchar_t>(L'0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    return value;
}

void TGauge::SetScale(int scale) {
    scale_ = scale;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TGauge::Paint(HDC dc) const {
    RECT outer{};
    ::GetClientRect(Handle(), &outer);
    const int n = scale_;
    const int right = outer.right;
    const int bottom = outer.bottom;
    // The scheme's colours as they are now: the window paints again when they change.
    const TGaugeColours colours = SchemeGaugeColours();
    OutlineArea(dc, right, bottom, n, colours.outline);
    // The band ends before design column bandEnd; the rest of the inside shows the background.
    const int width = right / n;
    const int bandEnd = GaugeBandEnd(width, progress_);
    const int insideEnd = width - 1;
    const int split = bandEnd > 1 ? (bandEnd < insideEnd ? bandEnd : insideEnd) : 1;
    FillArea(dc, n, n, split * n, bottom - n, colours.band);
    FillArea(dc, split * n, n, insideEnd * n, bottom - n, colours.inside);
}

LRESULT TGauge::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto painted =
            PaintMessage(Handle(), message, wParam, [this](HDC dc) { Paint(dc); })) {
        return *painted;
    }
    if (const auto answer = TAccessibleWindow::AnswerMessage(
            accessible_, Handle(), message, wParam, lParam, [this](TAccessibleWindow& object) {
                object.SetRole(ROLE_SYSTEM_PROGRESSBAR);
                object.SetValue(AccessibleValue());
            })) {
        return *answer;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
