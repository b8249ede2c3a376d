#pragma once

#include "ui/TProbeSchedule.h"

#include <memory>
#include <optional>
#include <string>

#include <windows.h>

namespace trelvane {

// Reads the watched path on a Win32 thread of its own, on the rhythm of TProbeSchedule, so
// that an unreachable share never holds the window. Everything else stays on the
// user-interface thread: a message posted to its window tells it that an answer waits.
class TProbeThread final : public TProbeWorker {
public:
    // How the thread is started: CreateThread. Tests hand in one that fails.
    using TThreadStart = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE,
                                         LPVOID, DWORD, LPDWORD);

    // Starts the thread; the first read comes one period from now. Posts message to window
    // whenever Take has something. The thread keeps the program's rhythm, so without one
    // there is no timer: throws EOutOfResources.
    TProbeThread(TProbeReader reader, UINT periodMilliseconds, HWND window, UINT message,
                 TThreadStart start = &::CreateThread);
    // Tells the thread to end and returns at once: a read that hangs keeps its thread, which
    // then posts nothing, until the process ends.
    ~TProbeThread() override;
    TProbeThread(const TProbeThread&) = delete;
    TProbeThread& operator=(const TProbeThread&) = delete;

    UINT Interval() const { return interval_; }

    void SetPath(std::string path) override;
    void ShowNextAnswer() override;
    std::optional<TLook> Take() override;

private:
    struct TShared;
    static DWORD WINAPI Run(void* parameter);

    std::shared_ptr<TShared> shared_;
    UINT interval_;
};

} // namespace trelvane
