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
    // Starts the thread; the first read comes one period from now. Posts message to window
    // whenever Take has something. Throws when no thread can be started.
    TProbeThread(TProbeReader reader, UINT periodMilliseconds, HWND window, UINT message);
    // Tells the thread to end and returns at once: a read that hangs keeps its thread, which
    // then posts nothing, until the process ends.
    ~TProbeThread() override;
    TProbeThread(const TProbeThread&) = delete;
    TProbeThread& operator=(const TProbeThread&) = delete;

    void SetPath(std::string path) override;
    void ShowNextAnswer() override;
    std::optional<TProbeAnswer> Take() override;

private:
    struct TShared;
    static DWORD WINAPI Run(void* parameter);

    std::shared_ptr<TShared> shared_;
};

} // namespace trelvane
