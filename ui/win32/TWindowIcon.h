#pragma once

#include <windows.h>

namespace trelvane {

// The pictures a window gives the desktop: the small one for its caption and the large one
// for the taskbar and the task switcher, each taken from the program's icon at the size the
// window's density asks for, so that Windows need not stretch a smaller one into a blur.
class TWindowIcon {
public:
    // name names an icon resource of the program.
    TWindowIcon(HWND window, const wchar_t* name);
    ~TWindowIcon();
    TWindowIcon(const TWindowIcon&) = delete;
    TWindowIcon& operator=(const TWindowIcon&) = delete;

    // Gives the window the pictures for dpi; where one cannot be had, the window keeps the
    // one it has.
    void SetDpi(int dpi);

private:
    void Replace(WPARAM which, HICON& held, int metric, int dpi);

    HWND window_;
    const wchar_t* name_;
    HICON small_ = nullptr;
    HICON large_ = nullptr;
};

} // namespace trelvane
