#include "ui/win32/TGroupBox.h"

#include "app/win32/Utf16.h"
#include "app/win32/WindowClass.h"

#include <stdexcept>
#include <string>

namespace trelvane {

namespace {

constexpr const wchar_t* ClassName = L"TGroupBox";
constexpr int CaptionLeft = 8;

} // namespace

TGroupBox::TGroupBox(HWND parent, int left, int top, int width, int height, std::string_view text,
                     HFONT font)
    : font_(font) {
    RegisterWindowClass(ClassName, &WindowProc, SystemBrush(COLOR_BTNFACE));
    handle_ =
        ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, Utf8ToUtf16(text).value_or(L"").c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, left, top,
                          width, height, parent, nullptr, ModuleInstance(), this);
    if (handle_ == nullptr) {
        throw std::runtime_error("Cannot create the group box");
    }
    ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

TGroupBox::~TGroupBox() {
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

void TGroupBox::Paint(HDC dc) const {
    const HGDIOBJ previous = ::SelectObject(dc, font_);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    RECT frame{};
    ::GetClientRect(handle_, &frame);
    frame.top = metrics.tmHeight / 2 - 1;
    ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);

    const std::wstring text = WindowText(handle_);
    if (!text.empty()) {
        RECT caption{CaptionLeft, 0, 0, metrics.tmHeight};
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                    DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                    DT_LEFT | DT_SINGLELINE);
    }
    ::SelectObject(dc, previous);
}

LRESULT CALLBACK TGroupBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* self = WindowObject<TGroupBox>(window, message, lParam);
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT:
        return PaintWindow(window, [self](HDC dc) { self->Paint(dc); });
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(self->font_);
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace trelvane
