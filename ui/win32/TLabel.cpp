#include "ui/win32/TLabel.h"

#include "app/win32/TApplication.h"
#include "app/win32/Utf16.h"
#include "app/win32/WindowClass.h"

#include <stdexcept>

#include <windowsx.h>

namespace trelvane {

namespace {

std::wstring Wide(std::string_view text) {
    return Utf8ToUtf16(text).value_or(L"");
}

} // namespace

TLabel::TLabel(HWND parent, int left, int top, std::string_view text, HFONT font, int lineHeight)
    : font_(font), lineHeight_(lineHeight) {
    // SS_NOTIFY lets the label see the mouse; its own click notice is never let out.
    handle_ =
        ::CreateWindowExW(0, L"STATIC", Wide(text).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFTNOWORDWRAP | SS_NOTIFY,
                          left, top, 0, lineHeight, parent, nullptr, ModuleInstance(), nullptr);
    if (handle_ == nullptr) {
        throw std::runtime_error("Cannot create a label");
    }
    ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    staticProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    AdjustSize();
}

TLabel::~TLabel() {
    // The window may outlive this object by a few messages while its parent goes.
    ::SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(staticProc_));
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

std::wstring TLabel::WideCaption() const {
    return WindowText(handle_);
}

std::string TLabel::Caption() const {
    return Utf16ToUtf8(WideCaption());
}

void TLabel::SetCaption(const std::string& text) {
    if (text == Caption()) {
        return;
    }
    ::SetWindowTextW(handle_, Wide(text).c_str());
    AdjustSize();
}

void TLabel::AdjustSize() {
    const std::wstring text = WideCaption();
    RECT extent{};
    if (!text.empty()) {
        const HDC dc = ::GetDC(handle_);
        const HGDIOBJ previous = ::SelectObject(dc, font_);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                    DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
        ::SelectObject(dc, previous);
        ::ReleaseDC(handle_, dc);
    }
    ::SetWindowPos(handle_, nullptr, 0, 0, extent.right - extent.left, lineHeight_,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TLabel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TLabel*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return Guarded([&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = true;
        ::SetCapture(handle_);
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed_;
        pressed_ = false;
        if (::GetCapture() == handle_) {
            ::ReleaseCapture();
        }
        RECT client{};
        ::GetClientRect(handle_, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (wasPressed && ::PtInRect(&client, at) && OnClick) {
            OnClick();
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed_ = false;
        break;
    default:
        break;
    }
    return ::CallWindowProcW(staticProc_, handle_, message, wParam, lParam);
}

} // namespace trelvane
