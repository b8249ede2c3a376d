#pragma once

#include "app/TErrorReports.h"
#include "app/win32/TTaskbarButton.h"
#include "ui/win32/TBaseWindow.h"
#include "ui/win32/TWindowFrame.h"
#include "ui/win32/TWindowIcon.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

namespace trelvane {

// The application object: a hidden window that owns the taskbar entry and holds the
// application title, the message loop, and the error box. The main window is owned by
// the application window, so its own caption never reaches the taskbar.
class TApplication final : public TWindowFrame, public TBaseWindow<TApplication> {
public:
    // The taskbar object for the gauge on the button comes from taskbar; tests hand in one
    // that records its calls or fails, as on a system without a taskbar.
    explicit TApplication(TTaskbarFactory taskbar = CreateTaskbarList);
    ~TApplication();

    HWND OwnerWindow() const override { return Handle(); }

    // The text of the taskbar entry. Setting the text it already holds changes nothing.
    void SetTitle(const std::string& title);
    void SetApplicationTitle(const std::string& title) override { SetTitle(title); }
    void SetTaskbarProgress(std::optional<int> progress) override {
        taskbarButton_.SetProgress(progress);
    }

    // The first window created; closing it ends the program.
    // keys: the window's accelerators, translated before the dialog keys.
    void SetMainWindow(HWND window, HACCEL keys = nullptr) {
        mainWindow_ = window;
        mainKeys_ = keys;
    }

    // Shows the main window as the launcher asked (a Windows show command), then runs the
    // message loop until the quit request.
    void Run(int showCommand);
    void ShowMainWindow(int showCommand);
    // One pass of the loop for a message already taken from the queue.
    void ProcessMessage(MSG& message);
    void Terminate() override { ::PostQuitMessage(0); }

    // Minimising the main window minimises the program to its taskbar entry.
    void Minimize() override;
    void Restore();

    // Reports an error caught while handling a message and carries on.
    void HandleException(std::string_view message);

private:
    friend class TBaseWindow<TApplication>;
    void RunGuarded(void (*call)(void* handler), void* handler) noexcept override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowErrorBox(const std::string& text);
    void ShowMainWindowCentred();

    // The taskbar entry's pictures, for the density of the window that carries it.
    std::optional<TWindowIcon> icon_;
    HWND mainWindow_ = nullptr;
    HACCEL mainKeys_ = nullptr;
    std::string title_;
    TErrorReports reports_;
    TTaskbarButton taskbarButton_;
    // The message by which the taskbar announces the button; 0 when it cannot be had.
    UINT taskbarButtonCreated_ = 0;
    bool mainShown_ = false;
    bool mainHiddenByMinimize_ = false;
};

// The show command the launcher put into the start-up information, or SW_SHOWNORMAL.
int StartupShowCommand();

// Places a top-level window in the middle of the primary screen, never above or left of it.
void CentreOnScreen(HWND window);

} // namespace trelvane
