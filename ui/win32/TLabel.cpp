/*
 * Keeps a STATIC control as wide as its text and lets it be clicked by mouse or by a screen
 * reader. The window itself holds the text, so Caption reads it back from there, and each change
 * of text or font ends in AdjustSize. A mouse click passes through pressed_ and the mouse capture
 * in HandleMessage, while a DefaultAction message calls OnClick directly.
 */
#include "ui/win32/TLabel.h"

#include "ui/win32/WindowClass.h"
#include "ui/win32/WindowMessages.h"

#include <stdexcept>

#include <windowsx.h>

namespace trelvane {

namespace {

// The name the Linux program gives a clickable label's action too.
constexpr const wchar_t* PressAction = L"Press";

} // namespace

TLabel::TLabel(TFrameServices& frame, HWND parent, int left, int top, std::string_view text,
               HFONT font, int lineHeight)
    : TBaseWindow(frame), font_(font), lineHeight_(lineHeight) {
    // SS_NOTIFY lets the label see the mouse; its own click notice is never let out.
    const HWND handle =
        ::CreateWindowExW(0, L"STATIC", Wide(text).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFTNOWORDWRAP | SS_NOTIFY,
                          left, top, 0, lineHeight, parent, nullptr, ModuleInstance(), nullptr);
    if (handle == nullptr) {
        throw std::runtime_error("Cannot create a label");
    }
    ::SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The window was created with width 0 and gets its real one from AdjustSize, which works on
    // Handle() and so comes after the window is taken over.
    Subclass(handle);
    AdjustSize();
}

std::wstring TLabel::WideCaption() const {
    return WindowText(Handle());
}

std::string TLabel::Caption() const {
    return Utf16ToUtf8(WideCaption());
}

void TLabel::SetCaption(const std::string& text) {
    if (text == Caption()) {
        return;
    }
    ::SetWindowTextW(Handle(), Wide(text).c_str());
    AdjustSize();
}

void TLabel::SetFont(HFONT font, int lineHeight) {
    // Both fields are set before AdjustSize, which measures with them.
    font_ = font;
    lineHeight_ = lineHeight;
    ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    AdjustSize();
}

void TLabel::AdjustSize() {
    const std::wstring text = WideCaption();
    RECT extent{};
    // An empty text leaves the extent at zero: the label becomes 0 wide but stays lineHeight_
    // high.
    if (!text.empty()) {
        const HDC dc = ::GetDC(Handle());
        // A fresh device context holds the system font, so without font_ the width would not fit
        // the drawn text. An ampersand counts as a prefix here, as it does in the control, which
        // has no SS_NOPREFIX.
        const HGDIOBJ previous = ::SelectObject(dc, font_);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                    DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
        ::SelectObject(dc, previous);
        ::ReleaseDC(Handle(), dc);
    }
    ::SetWindowPos(Handle(), nullptr, 0, 0, extent.right - extent.left, lineHeight_,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The second press of a double click comes as its own message, so a double click runs
        // OnClick twice. The capture brings the release here even when the pointer has left the
        // label.
        pressed_ = true;
        ::SetCapture(Handle());
        return 0;
    case WM_LBUTTONUP: {
        // Read before ReleaseCapture, which sends WM_CAPTURECHANGED and so clears pressed_ during
        // this very call.
        const bool wasPressed = pressed_;
        pressed_ = false;
        if (::GetCapture() == Handle()) {
            ::ReleaseCapture();
        }
        RECT client{};
        ::GetClientRect(Handle(), &client);
        // Under capture the position can be outside, even negative. In a client area 40 wide, x
        // from 0 to 39 counts as inside; -5 and 40 do not.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (wasPressed && ::PtInRect(&client, at) && OnClick) {
            OnClick();
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // When another window takes the capture the press is dropped, and a later release here
        // clicks nothing.
        pressed_ = false;
        break;
    case WindowMessage::DefaultAction:
        if (OnClick) {
            OnClick();
        }
        return 0;
    case WM_GETOBJECT:
        // A label that does nothing when clicked is a plain static text to screen readers.
        if (!OnClick) {
            break;
        }
        if (const auto answer = TAccessibleWindow::AnswerClient(
                accessible_, Handle(), wParam, lParam, [this](TAccessibleWindow& object) {
                    // Said here, for not every system's standard object knows a static text.
                    object.SetRole(ROLE_SYSTEM_STATICTEXT);
                    object.SetDefaultAction(PressAction);
                    if (!Hint.empty()) {
                        object.SetDescription(Wide(Hint));
                    }
                    if (!Shortcut.empty()) {
                        object.SetKeyboardShortcut(Wide(Shortcut));
                    }
                })) {
            return *answer;
        }
        break;
    case WM_NCDESTROY:
        accessible_.reset();
        break;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
