#pragma once

#include "ui/TProbeSchedule.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace trelvane {

// Reads the watched path on a thread of its own, on the rhythm of TProbeSchedule, so that a
// file system that stops answering never holds the window. Everything else stays on the
// user-interface thread, where this object lives: it is told there when an answer waits.
class TProbeThread : public QObject {
    Q_OBJECT
public:
    using TReader = std::function<TProbeAnswer(const std::string& path)>;

    // Starts the thread; the first read comes one period from now. answered runs on the
    // user-interface thread whenever Take has something.
    TProbeThread(TReader reader, int periodMilliseconds, std::function<void()> answered,
                 QObject* parent = nullptr);
    // Tells the thread to end and returns at once: a read that hangs keeps its thread, which
    // then hands nothing over, until the process ends.
    ~TProbeThread() override;
    TProbeThread(const TProbeThread&) = delete;
    TProbeThread& operator=(const TProbeThread&) = delete;

    void SetPath(std::string path);
    void ShowNextAnswer();

    // The answer to apply as one tick, nothing when none waits. An error the read raised is
    // raised here, on the user-interface thread.
    std::optional<TProbeAnswer> Take();

private:
    struct TShared;
    static void Run(std::shared_ptr<TShared> shared);

    std::shared_ptr<TShared> shared_;
    std::function<void()> answered_;
};

} // namespace trelvane
