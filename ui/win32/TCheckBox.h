#pragma once

#include "ui/win32/TBaseWindow.h"

#include <windows.h>

namespace trelvane {

// Windows' own check box. Where the scheme's edge colours leave its box unseen against the
// window, the box is drawn again over the system's, at design size and enlarged, with its
// outer line in the text colour; where the desktop's text size draws the design larger than
// the density does, the system's box is too small, and it is drawn again enlarged as well.
// The system still draws the text, the focus cue and the mnemonic, and screen readers still
// meet a check box.
class TCheckBox : public TBaseWindow<TCheckBox> {
public:
    TCheckBox(TFrameServices& frame, HWND button);

    // The whole number each design pixel of the box is drawn at, and the one the system draws
    // its own box at, the density's.
    void SetScale(int scale, int systemScale);

private:
    friend class TBaseWindow<TCheckBox>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // How the system draws the box now: checked, pushed, disabled.
    UINT BoxLook();
    void DrawBox(HDC dc);

    int scale_ = 1;
    int systemScale_ = 1;
};

} // namespace trelvane
