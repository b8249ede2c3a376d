#pragma once

#include "ui/TFrameServices.h"
#include "ui/TMonitor.h"
#include "ui/TProbeThread.h"
#include "ui/TView.h"

#include <memory>
#include <string>
#include <utility>

namespace trelvane {

// What both main windows share above their widgets: the reading thread, the monitor that
// takes its looks, and the frame the window reports to. A window builds its controls, starts
// the reading thread, wires both to the two handlers and draws what it is handed.
class TMainWindow {
public:
    // The tick: applies the answer the reading thread has waiting.
    void tmrUpdate1Timer();
    void lblMaxPeak1Click();
    // One tick with look: what tmrUpdate1Timer does with the reading thread's answer, and the
    // way a test ticks the window with a look of its own.
    void Tick(const TLook& look) { Tick(TTick{look}); }
    void Tick(const TTick& tick);

    // Shows or hides the details under the window: the reading thread then hands over every
    // tick, or again only those that could change what the window shows. Shown, they start
    // with what the reading thread held back meanwhile.
    void ShowDetails(bool shown);
    bool DetailsShown() const { return detailsShown_; }

    // Whether chkShowBytes1 is checked.
    virtual bool ShowBytesChecked() const = 0;

    // What the window shows of the monitor.
    const TView& Shown() const { return shown_; }
    // What tmrUpdate1Timer and lblMaxPeak1Click work on.
    const TMonitor& Monitor() const { return monitor_; }
    // The reading thread's period, and its end for tests that tick the window themselves.
    int ReadingInterval() const { return readingThread_->Interval(); }
    void StopReading() { readingThread_->Stop(); }

protected:
    TMainWindow() = default;
    virtual ~TMainWindow() = default;

    // The design's tmrUpdate1 is this thread, not a timer: it looks at the file once a period
    // and tells the window when an answer could change it. The window starts it as the last
    // step of loading its design and tells it of every path and display mode.
    void StartReadingThread(std::unique_ptr<TProbeThread> thread) {
        readingThread_ = std::move(thread);
    }
    TProbeThread& tmrUpdate1() { return *readingThread_; }
    void EndReadingThread() { readingThread_.reset(); }

    // The frame the window reports to; the window holds it.
    virtual TFrameServices& Frame() = 0;

    // Only draw: each is called only when its value changed.
    virtual void SetCaption(TValueLabel label, const std::string& text) = 0;
    // The Progress of gPeak1, 0..100.
    virtual void SetPeakProgress(int progress) = 0;
    // The details, only while they are shown, and whenever they are shown anew.
    virtual void SetDetails(const TDetails& details) = 0;

private:
    // The tick itself, inside the frame's guard.
    void Apply(const TTick& tick);
    // Hands the window and the frame what differs from what they show, once each.
    void Show(const TView& view);
    void ShowCaption(TValueLabel label, const std::string& text, std::string& shown);

    std::unique_ptr<TProbeThread> readingThread_;
    TMonitor monitor_;
    TView shown_;
    bool detailsShown_ = false;
    // Whether shown_.details is what the details show.
    bool detailsDrawn_ = false;
};

} // namespace trelvane
