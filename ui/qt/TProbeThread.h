#pragma once

#include "ui/TProbeSchedule.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace trelvane {

// Reads the watched path on a thread of its own, on the rhythm of TProbeSchedule, so that a
// file system that stops answering never holds the window. Everything else stays on the
// user-interface thread, where this object lives: it is told there when an answer waits.
class TProbeThread : public QObject, public TProbeWorker {
    Q_OBJECT
public:
    // Runs a function on a thread of its own that nothing waits for; false when no thread
    // can be had.
    using TThreadStart = bool (*)(std::function<void()> run);
    static bool StartDetachedThread(std::function<void()> run);

    // Starts the thread with start; the first read comes one period from now. The thread
    // keeps the program's rhythm, so without one there is no timer: throws EOutOfResources.
    TProbeThread(TProbeReader reader, int periodMilliseconds, QObject* parent = nullptr,
                 TThreadStart start = StartDetachedThread);
    // Tells the thread to end and returns at once: a read that hangs keeps its thread, which
    // then hands nothing over, until the process ends.
    ~TProbeThread() override;

    int Interval() const { return interval_; }
    // Ends the reads for good; the thread goes when its read in hand, if any, returns.
    void Stop();

    void SetPath(std::string path) override;
    void ShowNextAnswer() override;
    std::optional<TLook> Take() override;

signals:
    // On the user-interface thread, whenever Take has something.
    void Answered();

private:
    struct TShared;
    static void Run(std::shared_ptr<TShared> shared);

    std::shared_ptr<TShared> shared_;
    int interval_;
};

} // namespace trelvane
