#pragma once

#include "app/win32/TApplication.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <windows.h>

// What the window tests share: waiting on conditions with a deadline, never on fixed
// sleeps, and reading windows of this or another process.
namespace trelvane::test {

// Runs this thread's messages through the application's loop until done() holds or the
// time is up; says whether done() held.
inline bool PumpUntil(TApplication& application, const std::function<bool()>& done,
                      DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            application.ProcessMessage(message);
        }
        if (done()) {
            return true;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                    static_cast<DWORD>(deadline - now > 20 ? 20 : deadline - now),
                                    QS_ALLINPUT);
    }
}

// Bounds that a loaded machine meets: a program started beside other work may take many
// seconds to show its first window, and a moment more to set what it shows.
inline constexpr DWORD WindowWaitMs = 20000;
inline constexpr DWORD TextWaitMs = 10000;

// Waits without a message loop of its own, for conditions in other threads or processes.
inline bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = TextWaitMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() >= deadline) {
            return false;
        }
        ::Sleep(20);
    }
    return true;
}

// WM_GETTEXT works for any window of any process, an edit box included. A busy process may
// let the message time out, which is no empty text: it is asked again, within a bound.
inline std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    WaitFor([&] {
        return ::SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text),
                                     SMTO_ABORTIFHUNG, 5000, &length) != 0 ||
               !::IsWindow(window);
    });
    return std::wstring(text, length);
}

// Another process sets its texts in its own time: waits until the window shows expected,
// and says what it showed last when it never does.
inline testing::AssertionResult TextBecomes(HWND window, std::wstring_view expected,
                                            DWORD timeoutMs = TextWaitMs) {
    std::wstring shown;
    if (WaitFor([&] { return (shown = TextOf(window)) == expected; }, timeoutMs)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the text stayed " << testing::PrintToString(shown);
}

inline RECT RectInParent(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A top-level window of the given class that belongs to the given process.
inline HWND FindProcessWindow(DWORD processId, const wchar_t* className,
                              const wchar_t* caption = nullptr) {
    HWND window = nullptr;
    while ((window = ::FindWindowExW(nullptr, window, className, caption)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            return window;
        }
    }
    return nullptr;
}

// The text of a message box: its static text control has the id 0xFFFF.
inline std::wstring MessageBoxText(HWND box) {
    return TextOf(::GetDlgItem(box, 0xFFFF));
}

// A file of size bytes under a name of any characters; says whether it was made.
inline bool CreateFileOfSize(const std::wstring& path, DWORD size) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::string bytes(size, 'x');
    DWORD written = 0;
    const bool wrote = ::WriteFile(file, bytes.data(), size, &written, nullptr) && written == size;
    ::CloseHandle(file);
    return wrote;
}

// Sets the size of a file, made if need be, in one step, so that no look sees it empty on
// the way; says whether it could.
inline bool SetFileSize(const std::wstring& path, std::int64_t size) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER end{};
    end.QuadPart = size;
    const bool set = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    ::CloseHandle(file);
    return set;
}

// What pressing OK does.
inline void PressOk(HWND box) {
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace trelvane::test
