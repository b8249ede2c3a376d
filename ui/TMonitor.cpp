#include "ui/TMonitor.h"

#include "size/RoundHalfEven.h"

#include <limits>

namespace trelvane {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the gauge share relies on the 80-bit extended type");

namespace {

constexpr int ScaledStyle = 1;

std::string Scaled(ByteCount count) {
    return SizeToStr(ScaledStyle, static_cast<long double>(count));
}

} // namespace

void TMonitor::NoFileReset(TMainWindowOps& window) {
    window.SetCaption(TValueLabel::lblFileSize1, "0");
    window.SetCaption(TValueLabel::lblSpeed1, "0");
    window.SetCaption(TValueLabel::lblMaxPeak1, "0");
    window.SetPeakProgress(0);
    window.SetTaskbarProgress(std::nullopt);
    window.SetApplicationTitle(ApplicationName);
    CurrentSize = 0;
    PreviousSize = 0;
    PeakSpeed = 0;
    FirstSampleTaken = false;
}

// A change shows its rate, may raise the peak and sets the gauge. Growth follows the
// display mode; a decrease is always scaled.
void TMonitor::ShowChange(TMainWindowOps& window, ByteCount d, bool growth) {
    const bool bytes = window.ShowBytesChecked();
    window.SetCaption(TValueLabel::lblSpeed1,
                      growth && bytes ? BytesToStr(d) + " /s" : Scaled(d) + "/s");
    if (d > PeakSpeed) {
        PeakSpeed = d;
        window.SetCaption(TValueLabel::lblMaxPeak1,
                          bytes ? BytesToStr(PeakSpeed) : Scaled(PeakSpeed) + "/s");
    }
    const int share = PeakShare(d, PeakSpeed);
    window.SetPeakProgress(share);
    window.SetTaskbarProgress(share);
}

int PeakShare(ByteCount d, ByteCount peak) {
    const long double quotient = static_cast<long double>(d) / static_cast<long double>(peak);
    const long double percent = quotient * 100.0L;
    return static_cast<int>(RoundHalfEven(percent));
}

void TMonitor::tmrUpdate1Timer(TMainWindowOps& window) {
    std::string path = window.FileText();
    TProbeAnswer answer = probe_(path);
    tmrUpdate1Timer(window, {std::move(path), answer});
}

void TMonitor::tmrUpdate1Timer(TMainWindowOps& window, const TLook& look) {
    // A broken file system may report any negative size; only a size read counts, and a
    // failed read changes nothing, so a new path waits for a look that answers.
    if (look.answer && *look.answer < 0) {
        CurrentSize = *look.answer;
        return;
    }
    // Another file's size is no change of this one's: a drop, a paste or an undo switches
    // files in one edit, and the difference between two files is no rate. Unseeded, the
    // monitor has nothing to start afresh from.
    const bool newPath = look.path != lastPath_;
    if (newPath) {
        lastPath_ = look.path;
    }
    if (!look.answer || (newPath && FirstSampleTaken)) {
        NoFileReset(window);
    }
    if (!look.answer) {
        return;
    }
    CurrentSize = *look.answer;
    if (!FirstSampleTaken) {
        PreviousSize = CurrentSize;
        FirstSampleTaken = true;
    }
    window.SetCaption(TValueLabel::lblFileSize1,
                      window.ShowBytesChecked() ? BytesToStr(CurrentSize) : Scaled(CurrentSize));
    if (CurrentSize == PreviousSize) {
        window.SetCaption(TValueLabel::lblSpeed1, "0 b/s");
        window.SetPeakProgress(0);
        window.SetTaskbarProgress(0);
    } else if (CurrentSize > PreviousSize) {
        ShowChange(window, CurrentSize - PreviousSize, true);
    } else {
        ShowChange(window, PreviousSize - CurrentSize, false);
    }
    window.SetApplicationTitle(window.Caption(TValueLabel::lblSpeed1));
    PreviousSize = CurrentSize;
}

void TMonitor::lblMaxPeak1Click(TMainWindowOps& window) {
    window.SetCaption(TValueLabel::lblMaxPeak1, "0");
    PeakSpeed = 0;
}

} // namespace trelvane
