#include "ui/TMainWindow.h"

namespace trelvane {

void TMainWindow::SetTaskbarProgress(std::optional<int> progress) {
    taskbarProgress_ = progress;
}

void TMainWindow::SetApplicationTitle(const std::string& title) {
    frame_.SetApplicationTitle(title);
}

void TMainWindow::tmrUpdate1Timer() {
    bool ticked = false;
    frame_.Guard([&] {
        if (const auto look = tmrUpdate1->Take()) {
            ticked = true;
            Monitor.tmrUpdate1Timer(*this, *look);
        }
    });
    // A tick may hide the bar and show it again: the taskbar sees only where it ended, also
    // when the tick failed half way.
    if (ticked) {
        frame_.Guard([this] { frame_.SetTaskbarProgress(taskbarProgress_); });
    }
}

void TMainWindow::lblMaxPeak1Click() {
    frame_.Guard([this] { Monitor.lblMaxPeak1Click(*this); });
}

} // namespace trelvane
