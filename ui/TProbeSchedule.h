#pragma once

#include "size/FileProbe.h"
#include "ui/TMonitor.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace trelvane {

// Reads one path: ProbeFile in the program. Tests hand in others to answer with a failure
// or an error, which a real file system shows only when it is broken or in a race.
using TProbeReader = std::function<TLook(const std::string& path)>;

// What one read gave: the reader's look, or the error it raised in place of one.
struct TProbeReading {
    TLook look;
    std::exception_ptr error;
};

// Runs one read, catching what it raises so that the error can be reported on the
// user-interface thread, like an error of any other tick.
TProbeReading ReadPath(const TProbeReader& reader, const std::string& path) noexcept;

// The rules of the probe worker, which reads the watched path off the user-interface
// thread. They hold no lock and read no clock: the owner calls them under its own lock and
// passes the time, in milliseconds of a steady clock.
//
// Reads keep one rhythm of a period each, counted from the start, and only one is ever
// outstanding. A read that outlasts its period gives up the beats that fell due meanwhile;
// the next read comes at the first beat after its answer.
//
// An answer is handed to the user-interface thread only when the tick it makes could change
// what the window shows, as the monitor's CouldChangeView says. A new path or display mode,
// and the first answer, hand the next good answer over whatever it is.
class TProbeSchedule {
public:
    TProbeSchedule(std::int64_t start, std::int64_t period);

    // User-interface side.
    void SetPath(std::string path);
    const std::string& Path() const { return path_; }
    // The display mode changed, so the next good answer must reach the window.
    void ShowNextAnswer() { forced_ = true; }
    // While on, every good answer reaches the window, as when the details are shown: each
    // tick then moves the speed history on.
    void EveryAnswer(bool on) { everyAnswer_ = on; }
    // The look handed over and not yet taken, with the reads held back before it; nothing
    // when none waits. The caller applies it as one tick. An error a read raised is raised
    // here, once.
    std::optional<TTick> TakeAnswer();
    // The reads held back since the last answer taken, as a tick of the last of them, when
    // no answer waits: what a window that starts to show every tick has missed.
    std::optional<TTick> TakeHeldBack();

    // Worker side.
    std::int64_t NextReadAt() const { return nextRead_; }
    bool Reading() const { return reading_; }
    // Starts the read that fell due and returns the path to read.
    std::string BeginRead();
    // Ends the read started last; true when the user-interface thread must be woken to take
    // the answer or the error.
    bool EndRead(const TProbeReading& reading, std::int64_t now);

    // The window is going: the worker ends at its next look and hands nothing over.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

private:
    std::int64_t period_;
    std::int64_t nextRead_;
    std::string path_;
    bool reading_ = false;
    bool stopped_ = false;
    bool forced_ = true;
    bool everyAnswer_ = false;
    // Beats are counted from 1, the first read's; a read that outlasts its period lets
    // beats go by unread.
    std::int64_t beat_ = 1;
    std::int64_t readingBeat_ = 0;
    std::int64_t handedOverBeat_ = 0;
    std::int64_t lastTakenBeat_ = 0;
    // Good reads since the last answer taken that could change nothing, each the same look
    // as that answer, and the beat of the last of them.
    int heldBack_ = 0;
    std::int64_t heldBackBeat_ = 0;
    // The last two answers taken, which the window has applied.
    TLook beforeLastTaken_;
    TLook lastTaken_;
    std::optional<TLook> handedOver_;
    std::exception_ptr error_;
};

} // namespace trelvane
