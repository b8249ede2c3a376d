#include "ui/win32/TToggleButton.h"

#include "ui/win32/WindowClass.h"

#include <optional>

namespace trelvane {

TToggleButton::TToggleButton(TFrameServices& frame, HWND button) : TBaseWindow(frame) {
    Subclass(button);
}

bool TToggleButton::On() const {
    return ::SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TToggleButton::SetOn(bool on, std::string_view text) {
    ::SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SetWindowTextW(Handle(), Wide(text).c_str());
    if (accessible_) {
        Describe(*accessible_);
    }
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TToggleButton::Describe(TAccessibleWindow& object) const {
    object.SetRole(ROLE_SYSTEM_PUSHBUTTON);
    // A check box's standard object calls the checked state checked.
    object.SetStates(STATE_SYSTEM_PRESSED | STATE_SYSTEM_CHECKED, On() ? STATE_SYSTEM_PRESSED : 0);
    object.SetKeyboardShortcut(shortcut_);
}

// A push button's edge draws the same four lines as a sunken one.
void TToggleButton::DrawOutline(HDC dc) const {
    if (const std::optional<TRgb> outline = SunkenEdgeOutline()) {
        RECT line{};
        ::GetClientRect(Handle(), &line);
        for (int i = 0; i < scale_; ++i) {
            FrameIn(dc, line, *outline);
            ::InflateRect(&line, -1, -1);
        }
    }
}

LRESULT TToggleButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto answer = TAccessibleWindow::AnswerMessage(
            accessible_, Handle(), message, wParam, lParam,
            [this](TAccessibleWindow& object) { Describe(object); })) {
        return *answer;
    }
    if (message == WM_NCDESTROY) {
        return Default(message, wParam, lParam);
    }
    // The system draws the button at once when a click, a key or the focus changes it, not
    // only when it paints, so a change of state is drawn over as well.
    const LRESULT before = Default(BM_GETSTATE, 0, 0);
    const LRESULT result = Default(message, wParam, lParam);
    if (message == WM_PRINTCLIENT) {
        DrawOutline(reinterpret_cast<HDC>(wParam));
    } else if (message == WM_PAINT || Default(BM_GETSTATE, 0, 0) != before) {
        const HDC dc = ::GetDC(Handle());
        DrawOutline(dc);
        ::ReleaseDC(Handle(), dc);
    }
    return result;
}

} // namespace trelvane
