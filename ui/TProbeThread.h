#pragma once

#include "ui/TProbeSchedule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace trelvane {

// Reads the watched path on a thread of its own, on the rhythm of TProbeSchedule, so that a
// file system that stops answering never holds the window. Everything else stays on the
// user-interface thread: the window says how it is told that an answer waits.
class TProbeThread {
public:
    // Runs a function on a thread of its own that nothing waits for; false when no thread
    // can be had.
    using TThreadStart = bool (*)(std::function<void()> run);
    static bool StartDetachedThread(std::function<void()> run);

    // Called on the reading thread whenever Take has something; it must only post the news
    // to the user-interface thread (a queued call, a posted message) and never throw.
    using TAnnounce = std::function<void()>;

    // Starts the thread with start; the first read comes one period from now. The thread
    // keeps the program's rhythm, so without one there is no timer: throws EOutOfResources.
    TProbeThread(TProbeReader reader, int periodMilliseconds, TAnnounce announce,
                 TThreadStart start = StartDetachedThread);
    // Tells the thread to end and returns at once: a read that hangs keeps its thread, which
    // then announces nothing, until the process ends.
    ~TProbeThread();
    TProbeThread(const TProbeThread&) = delete;
    TProbeThread& operator=(const TProbeThread&) = delete;

    int Interval() const { return interval_; }
    // Ends the reads for good; the thread goes when its read in hand, if any, returns.
    void Stop();

    // The text of edtFile1 changed.
    void SetPath(std::string path);
    // chkShowBytes1 changed.
    void ShowNextAnswer();
    // See TProbeSchedule::EveryAnswer.
    void EveryAnswer(bool on);
    // See TProbeSchedule::TakeAnswer and TakeHeldBack.
    std::optional<TTick> Take();
    std::optional<TTick> TakeHeldBack();

private:
    struct TShared;
    static void Run(const std::shared_ptr<TShared>& shared);

    std::shared_ptr<TShared> shared_;
    int interval_;
};

} // namespace trelvane
