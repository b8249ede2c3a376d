#pragma once

#include <windows.h>

// The program's own window messages, numbered in one place so that no two meet, and the
// system's messages that the headers for Windows 7 do not name.
namespace trelvane::WindowMessage {

// Posted by the reading thread to the main window: an answer waits.
constexpr UINT ProbeAnswered = WM_APP + 1;
// Posted by accDoDefaultAction to the window a screen reader asked: its default action runs
// in its own procedure, once the client's call has returned.
constexpr UINT DefaultAction = WM_APP + 2;

// WM_DPICHANGED: the window was moved to a monitor of another density.
constexpr UINT DpiChanged = 0x02E0;
// WM_SYSTIMER: the system's own timer message, which like WM_TIMER may carry a callback.
constexpr UINT SystemTimer = 0x0118;

} // namespace trelvane::WindowMessage
