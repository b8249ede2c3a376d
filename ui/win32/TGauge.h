#pragma once

#include "ui/win32/TAccessibleWindow.h"
#include "ui/win32/TBaseWindow.h"

#include <string_view>

#include <windows.h>

namespace trelvane {

// A horizontal bar gauge without text, from 0 to 100: an outline, the inside in the
// button-face colour and a band for the share reached, in the colours the system's scheme
// gives (GaugeColours) when it paints. Screen
// readers see a progress bar whose value is the share, as Windows' own progress bar reports it.
class TGauge : public TBaseWindow<TGauge> {
public:
    TGauge(TFrameServices& frame, HWND parent, int left, int top, int width, int height);

    int Progress() const { return progress_; }
    // Stores the value clamped to 0..100; only a change of the stored value redraws and tells
    // screen readers.
    void SetProgress(int value);
    // What screen readers call the gauge.
    void SetName(std::string_view name);
    // Every design pixel becomes a scale x scale block.
    void SetScale(int scale);
    void Paint(HDC dc) const;

private:
    friend class TBaseWindow<TGauge>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    std::wstring AccessibleValue() const;

    int progress_ = 0;
    int scale_ = 1;
    // Made when a screen reader first asks; disconnected when the window or the object goes.
    TAccessibleWindow::TOwner accessible_;
};

} // namespace trelvane
