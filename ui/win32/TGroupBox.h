#pragma once

#include <string_view>

#include <windows.h>

namespace trelvane {

// A group box that can hold controls: an etched frame with its caption on the top line,
// 8 pixels from the left edge. It takes no focus; Tab goes through to what it holds.
class TGroupBox {
public:
    TGroupBox(HWND parent, int left, int top, int width, int height, std::string_view text,
              HFONT font);
    ~TGroupBox();
    TGroupBox(const TGroupBox&) = delete;
    TGroupBox& operator=(const TGroupBox&) = delete;

    HWND Handle() const { return handle_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;

    HWND handle_;
    HFONT font_;
};

} // namespace trelvane
