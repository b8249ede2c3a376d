#include "ui/TMainWindow.h"

namespace trelvane {

void TMainWindow::tmrUpdate1Timer() {
    Frame().Guard([this] {
        if (const auto tick = readingThread_->Take()) {
            Apply(*tick);
        }
    });
}

void TMainWindow::Tick(const TTick& tick) {
    Frame().Guard([&] { Apply(tick); });
}

void TMainWindow::ShowDetails(bool shown) {
    if (shown == detailsShown_) {
        return;
    }
    detailsShown_ = shown;
    detailsDrawn_ = false;
    readingThread_->EveryAnswer(shown);
    if (!shown) {
        return;
    }
    Frame().Guard([this] {
        if (const auto tick = readingThread_->Take()) {
            Apply(*tick);
        }
        if (const auto tick = readingThread_->TakeHeldBack()) {
            Apply(*tick);
        }
        Show(monitor_.View());
    });
}

void TMainWindow::Apply(const TTick& tick) {
    Show(monitor_.tmrUpdate1Timer(tick,
                                  ShowBytesChecked() ? TDisplayMode::Bytes : TDisplayMode::Scaled));
}

void TMainWindow::lblMaxPeak1Click() {
    Frame().Guard([this] { Show(monitor_.lblMaxPeak1Click()); });
}

void TMainWindow::ShowCaption(TValueLabel label, const std::string& text, std::string& shown) {
    if (text != shown) {
        SetCaption(label, text);
        shown = text;
    }
}

// Each part counts as shown once drawn, so that a draw that fails half way is drawn again
// at the next view.
void TMainWindow::Show(const TView& view) {
    ShowCaption(TValueLabel::lblFileSize1, view.size, shown_.size);
    ShowCaption(TValueLabel::lblSpeed1, view.speed, shown_.speed);
    ShowCaption(TValueLabel::lblMaxPeak1, view.peak, shown_.peak);
    if (view.share != shown_.share) {
        SetPeakProgress(view.share);
        shown_.share = view.share;
    }
    // The taskbar hears a tick's last word only: a switch between two files never hides the
    // bar to show it again.
    if (view.taskbar != shown_.taskbar) {
        Frame().SetTaskbarProgress(view.taskbar);
        shown_.taskbar = view.taskbar;
    }
    if (view.title != shown_.title) {
        Frame().SetApplicationTitle(view.title);
        shown_.title = view.title;
    }
    // Hidden details cost nothing to draw.
    if (detailsShown_ && (!detailsDrawn_ || view.details != shown_.details)) {
        SetDetails(view.details);
        shown_.details = view.details;
        detailsDrawn_ = true;
    }
}

} // namespace trelvane
