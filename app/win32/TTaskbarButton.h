#pragma once

#include <functional>
#include <optional>

#include <windows.h>

#include <shobjidl.h>

namespace trelvane {

// Makes the taskbar's object for a button; the result tells whether it could.
using TTaskbarFactory = std::function<HRESULT(ITaskbarList3** taskbar)>;

// The system's taskbar object, from the shell.
HRESULT CreateTaskbarList(ITaskbarList3** taskbar);

// The gauge drawn on the program's taskbar button (Windows 7 and later). It exists once the
// taskbar has announced the button, and afresh each time it does so again, as after a
// restart of Explorer. Without COM, a taskbar or its object the program goes on without it.
class TTaskbarButton {
public:
    explicit TTaskbarButton(TTaskbarFactory factory);
    ~TTaskbarButton();
    TTaskbarButton(const TTaskbarButton&) = delete;
    TTaskbarButton& operator=(const TTaskbarButton&) = delete;

    // The taskbar has made the button of window: shows the bar as it now is.
    void Announced(HWND window);

    // A share of 0..100, or no bar. Calls the taskbar only when its state or value changes.
    void SetProgress(std::optional<int> progress);

private:
    void Show();
    void Release();

    TTaskbarFactory factory_;
    bool comInitialised_ = false;
    bool comUsable_ = false;
    HWND window_ = nullptr;
    ITaskbarList3* taskbar_ = nullptr;
    std::optional<int> wanted_;
    // What the taskbar object shows; a new one shows no bar.
    bool barShown_ = false;
    int valueShown_ = 0;
};

} // namespace trelvane
