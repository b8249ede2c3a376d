#pragma once

#include "ui/win32/TBaseWindow.h"

#include <windows.h>

namespace trelvane {

// Windows' own check box. Where the scheme's edge colours leave its box unseen against the
// window, the box is drawn again over the system's, at design size and enlarged, with its
// outer line in the text colour. The system still draws the text, the focus cue and the
// mnemonic, and screen readers still meet a check box.
class TCheckBox : public TBaseWindow<TCheckBox> {
public:
    TCheckBox(TFrameServices& frame, HWND button);

    // The whole number each design pixel of the box is drawn at.
    void SetScale(int scale);

private:
    friend class TBaseWindow<TCheckBox>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // How the system draws the box now: checked, pushed, disabled.
    UINT BoxLook();
    void DrawBox(HDC dc);

    int scale_ = 1;
};

} // namespace trelvane
