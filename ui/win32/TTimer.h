#pragma once

#include <functional>

#include "ui/win32/TBaseWindow.h"

#include <windows.h>

namespace trelvane {

// How the timer asks Windows for a system timer: SetTimer. Tests hand in a function that
// fails, the one way to see the program start without a timer.
using TSetSystemTimer = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);

// A periodic timer bound to a hidden utility window of its own. Its ticks come through the
// message loop, and Windows merges the ones that fall due while the thread is busy.
class TTimer : public TBaseWindow<TTimer> {
public:
    // Throws EOutOfResources when no system timer can be had.
    TTimer(TFrameServices& frame, UINT interval, std::function<void()> onTimer,
           TSetSystemTimer setSystemTimer = &::SetTimer);
    ~TTimer();

    UINT Interval() const { return interval_; }

private:
    friend class TBaseWindow<TTimer>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    UINT interval_;
    std::function<void()> onTimer_;
};

} // namespace trelvane
