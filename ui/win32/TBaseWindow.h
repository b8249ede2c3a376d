#pragma once

#include "ui/TFrameServices.h"
#include "ui/win32/WindowClass.h"
#include "ui/win32/WindowObjects.h"

#include <new>
#include <utility>

#include <windows.h>

namespace trelvane {

// The base of every window of the program. Its one window procedure finds the object the
// window was made for and runs the object's HandleMessage under the frame's guard, so that
// no error unwinds into Windows' own frames. T derives from TBaseWindow<T> and has
//   LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
// which hands what it does not answer itself to Default. TFrame is what the window knows its
// frame as.
template <class T, class TFrame = TFrameServices> class TBaseWindow {
public:
    TBaseWindow(const TBaseWindow&) = delete;
    TBaseWindow& operator=(const TBaseWindow&) = delete;

    HWND Handle() const { return handle_; }

protected:
    explicit TBaseWindow(TFrame& frame) : frame_(frame) {}

    TFrame& Frame() const { return frame_; }

    // The window may outlive the object by a few messages while its parent goes; they get
    // the default handling.
    ~TBaseWindow() {
        if (handle_ == nullptr) {
            return;
        }
        if (previous_ != nullptr) {
            ::SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        }
        WindowObjects::Remove(handle_);
    }

    // Creates a window of one of the program's own classes, registered on first use.
    // Nothing when Windows refuses.
    HWND Create(const wchar_t* className, HBRUSH background, const wchar_t* iconName, DWORD exStyle,
                const wchar_t* text, DWORD style, int left, int top, int width, int height,
                HWND parent) {
        RegisterWindowClass(className, &WindowProc, background, iconName);
        Creating() = static_cast<T*>(this);
        handle_ = ::CreateWindowExW(exStyle, className, text, style, left, top, width, height,
                                    parent, nullptr, ModuleInstance(), nullptr);
        Creating() = nullptr;
        return handle_;
    }

    // Takes over a window of a system class; what HandleMessage passes on goes to the
    // class's own procedure.
    void Subclass(HWND window) {
        handle_ = window;
        WindowObjects::Add(window, static_cast<T*>(this));
        previous_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    }

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return previous_ != nullptr ? ::CallWindowProcW(previous_, handle_, message, wParam, lParam)
                                    : ::DefWindowProcW(handle_, message, wParam, lParam);
    }

private:
    // The object whose window this thread is making, from Create until the window's first
    // WM_NCCREATE.
    static T*& Creating() {
        thread_local T* creating = nullptr;
        return creating;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Only the window being made takes an object: the same message from another process
        // names no object of this one, whatever its creation data holds.
        if (message == WM_NCCREATE && WindowObjects::Find(window) == nullptr) {
            if (T* created = std::exchange(Creating(), nullptr); created != nullptr) {
                try {
                    WindowObjects::Add(window, created);
                } catch (const std::bad_alloc&) {
                    return FALSE; // Windows then fails the creation, and Create says so.
                }
                static_cast<TBaseWindow*>(created)->handle_ = window;
            }
        }
        auto* self = static_cast<T*>(WindowObjects::Find(window));
        if (self == nullptr) {
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        // A failed handler is reported by the frame and its message counts as handled.
        LRESULT result = 0;
        static_cast<TBaseWindow*>(self)->frame_.Guard(
            [&] { result = self->HandleMessage(message, wParam, lParam); });
        return result;
    }

    TFrame& frame_;
    HWND handle_ = nullptr;
    WNDPROC previous_ = nullptr;
};

} // namespace trelvane
