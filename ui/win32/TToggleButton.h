#pragma once

#include "ui/win32/TAccessibleWindow.h"
#include "ui/win32/TBaseWindow.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace trelvane {

// Windows' own push button that stays down while it is on: a check box drawn as a button,
// so that the mouse, Space, the focus cue and the drawing stay the system's. Its owner turns
// it on and off on each click. Where the scheme's edge colours leave the button unseen against
// the window, an outline in the text colour is drawn over the system's edge. Screen readers meet a
// push button, pressed while on, as Windows reads its toggle buttons.
class TToggleButton : public TBaseWindow<TToggleButton> {
public:
    // Takes over button, a BS_CHECKBOX | BS_PUSHLIKE button.
    TToggleButton(TFrameServices& frame, HWND button);

    bool On() const;
    // Shows the state and text, and tells screen readers of the change.
    void SetOn(bool on, std::string_view text);
    // Every design pixel of the outline becomes a scale x scale block.
    void SetScale(int scale) { scale_ = scale; }
    // The key that clicks the button, which screen readers give as its shortcut.
    void SetShortcut(std::string_view shortcut) { shortcut_ = Wide(shortcut); }

private:
    friend class TBaseWindow<TToggleButton>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Describe(TAccessibleWindow& object) const;
    void DrawOutline(HDC dc) const;

    int scale_ = 1;
    std::wstring shortcut_;
    // Made when a screen reader first asks; disconnected when the window or the object goes.
    TAccessibleWindow::TOwner accessible_;
};

} // namespace trelvane
