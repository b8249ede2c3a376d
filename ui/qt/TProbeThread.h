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
    // Starts the thread; the first read comes one period from now. answered runs on the
    // user-interface thread whenever Take has something.
    TProbeThread(TProbeReader reader, int periodMilliseconds, std::function<void()> answered,
                 QObject* parent = nullptr);
    // Tells the thread to end and returns at once: a read that hangs keeps its thread, which
    // then hands nothing over, until the process ends.
    ~TProbeThread() override;

    void SetPath(std::string path) override;
    void ShowNextAnswer() override;
    std::optional<TProbeAnswer> Take() override;

private:
    struct TShared;
    static void Run(std::shared_ptr<TShared> shared);

    std::shared_ptr<TShared> shared_;
    std::function<void()> answered_;
};

} // namespace trelvane
