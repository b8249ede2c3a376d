#pragma once

#include "ui/TFrameServices.h"
#include "ui/TMonitor.h"
#include "ui/TProbeThread.h"
#include "ui/TView.h"

#include <memory>
#include <string>

namespace trelvane {

// What both main windows share above their widgets: the reading thread, the monitor that
// takes its looks, and the frame the window reports to. A window builds its controls, starts
// tmrUpdate1, wires both to the two handlers and draws what it is handed.
class TMainWindow {
public:
    // The tick: applies the answer tmrUpdate1 has waiting.
    void tmrUpdate1Timer();
    void lblMaxPeak1Click();
    // One tick with look, as an answer of tmrUpdate1 makes it.
    void Take(const TLook& look);

    // Whether chkShowBytes1 is checked.
    virtual bool ShowBytesChecked() const = 0;

    // What the window shows of the monitor.
    const TView& Shown() const { return shown_; }

    std::unique_ptr<TProbeThread> tmrUpdate1;
    // What tmrUpdate1Timer and lblMaxPeak1Click work on.
    TMonitor Monitor;

protected:
    TMainWindow() = default;
    virtual ~TMainWindow() = default;

    // The frame the window reports to; the window holds it.
    virtual TFrameServices& Frame() = 0;

    // Only draw: each is called only when its value changed.
    virtual void SetCaption(TValueLabel label, const std::string& text) = 0;
    // The Progress of gPeak1, 0..100.
    virtual void SetPeakProgress(int progress) = 0;

private:
    // The tick itself, inside the frame's guard.
    void Tick(const TLook& look);
    // Hands the window and the frame what differs from what they show, once each.
    void Show(const TView& view);
    void ShowCaption(TValueLabel label, const std::string& text, std::string& shown);

    TView shown_;
};

} // namespace trelvane
