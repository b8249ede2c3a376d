#pragma once

#include "ui/TFrameServices.h"
#include "ui/TMainWindowOps.h"
#include "ui/TMonitor.h"
#include "ui/TProbeThread.h"

#include <memory>
#include <optional>
#include <string>

namespace trelvane {

// What both main windows share above their widgets: the reading thread, the monitor that
// takes its looks, and the frame the window reports to. A window builds its controls, starts
// tmrUpdate1 and wires both to the two handlers.
class TMainWindow : public TMainWindowOps {
public:
    void SetTaskbarProgress(std::optional<int> progress) override;
    void SetApplicationTitle(const std::string& title) override;

    // The tick: applies the answer tmrUpdate1 has waiting.
    void tmrUpdate1Timer();
    void lblMaxPeak1Click();

    std::unique_ptr<TProbeThread> tmrUpdate1;
    // What tmrUpdate1Timer and lblMaxPeak1Click work on.
    TMonitor Monitor;

protected:
    explicit TMainWindow(TFrameServices& frame) : frame_(frame) {}
    ~TMainWindow() override = default;

private:
    TFrameServices& frame_;
    // What the running tick set for the taskbar button; the frame gets only its last word.
    std::optional<int> taskbarProgress_;
};

} // namespace trelvane
