#pragma once

#include <string_view>

#include "ui/win32/TBaseWindow.h"

#include <windows.h>

namespace trelvane {

// A group box that can hold controls: an etched frame with its caption on the top line,
// where the design puts it. It takes no focus; Tab goes through to what it holds.
class TGroupBox : public TBaseWindow<TGroupBox> {
public:
    TGroupBox(TFrameServices& frame, HWND parent, int left, int top, int width, int height,
              std::string_view text, HFONT font);

private:
    friend class TBaseWindow<TGroupBox>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;

    HFONT font_;
};

} // namespace trelvane
