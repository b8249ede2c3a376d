#pragma once

#include "ui/win32/TBaseWindow.h"

#include <windows.h>

namespace trelvane {

// A horizontal bar gauge without text, from 0 to 100: a black outline, the inside in the
// button-face colour and a band in the button-shadow colour for the share reached.
class TGauge : public TBaseWindow<TGauge> {
public:
    TGauge(TFrameServices& frame, HWND parent, int left, int top, int width, int height);

    int Progress() const { return progress_; }
    // Stores the value clamped to 0..100 and redraws only when the stored value changes.
    void SetProgress(int value);
    void Paint(HDC dc) const;

private:
    friend class TBaseWindow<TGauge>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    int progress_ = 0;
};

} // namespace trelvane
