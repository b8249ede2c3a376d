#include "ui/win32/TToggleButton.h"

#include "ui/win32/WindowClass.h"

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

LRESULT TToggleButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto answer = TAccessibleWindow::AnswerMessage(
            accessible_, Handle(), message, wParam, lParam,
            [this](TAccessibleWindow& object) { Describe(object); })) {
        return *answer;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
