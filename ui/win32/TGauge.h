#pragma once

#include <windows.h>

namespace trelvane {

// A horizontal bar gauge without text, from 0 to 100: a black outline, the inside in the
// button-face colour and a band in the button-shadow colour for the share reached.
class TGauge {
public:
    TGauge(HWND parent, int left, int top, int width, int height);
    ~TGauge();
    TGauge(const TGauge&) = delete;
    TGauge& operator=(const TGauge&) = delete;

    HWND Handle() const { return handle_; }
    int Progress() const { return progress_; }
    // Stores the value clamped to 0..100 and redraws only when the stored value changes.
    void SetProgress(int value);
    void Paint(HDC dc) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND handle_;
    int progress_ = 0;
};

} // namespace trelvane
