#pragma once

#include <functional>

#include <windows.h>

namespace trelvane {

// How the timer asks Windows for a system timer. Tests point it at a function that fails,
// the one way to see the program start without a timer.
using TSetSystemTimer = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);
extern TSetSystemTimer SetSystemTimer;

// A periodic timer bound to a hidden utility window of its own. Its ticks come through the
// message loop, and Windows merges the ones that fall due while the thread is busy.
class TTimer {
public:
    // Throws EOutOfResources when no system timer can be had.
    TTimer(UINT interval, std::function<void()> onTimer);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    HWND Handle() const { return handle_; }
    UINT Interval() const { return interval_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT interval_;
    std::function<void()> onTimer_;
    HWND handle_ = nullptr;
};

} // namespace trelvane
