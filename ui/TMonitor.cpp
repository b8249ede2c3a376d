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
    PreviousSize_ = 0;
    PeakSpeed_ = 0;
    FirstSampleTaken_ = false;
}

// A change shows its rate, may raise the peak and sets the gauge. Growth follows the
// display mode; a decrease is always scaled.
void TMonitor::ShowChange(TMainWindowOps& window, ByteCount d, bool growth) {
    const bool bytes = window.ShowBytesChecked();
    window.SetCaption(TValueLabel::lblSpeed1,
                      growth && bytes ? BytesToStr(d) + " /s" : Scaled(d) + "/s");
    if (d > PeakSpeed_) {
        PeakSpeed_ = d;
        window.SetCaption(TValueLabel::lblMaxPeak1,
                          bytes ? BytesToStr(PeakSpeed_) : Scaled(PeakSpeed_) + "/s");
    }
    const int share = PeakShare(d, PeakSpeed_);
    window.SetPeakProgress(share);
    window.SetTaskbarProgress(share);
}

int PeakShare(ByteCount d, ByteCount peak) {
    const long double quotient = static_cast<long double>(d) / static_cast<long double>(peak);
    const long double percent = quotient * 100.0L;
    return static_cast<int>(RoundHalfEven(percent));
}

void TMonitor::tmrUpdate1Timer(TMainWindowOps& window, const TLook& look) {
    // A broken file system may report any negative size; only a size read counts, and a
    // failed read changes nothing, so a new path waits for a look that answers.
    if (look.Kind() == TLook::TKind::Unreadable) {
        return;
    }
    // Another file's size is no change of this one's: a drop, a paste or an undo switches
    // files in one edit, and the difference between two files is no rate. Unseeded, the
    // monitor has nothing to start afresh from.
    const bool newPath = look.Path() != lastPath_;
    if (newPath) {
        lastPath_ = look.Path();
    }
    if (!look.NamesFile() || (newPath && FirstSampleTaken_)) {
        NoFileReset(window);
    }
    if (!look.NamesFile()) {
        return;
    }
    const ByteCount CurrentSize = look.Size();
    if (!FirstSampleTaken_) {
        PreviousSize_ = CurrentSize;
        FirstSampleTaken_ = true;
    }
    window.SetCaption(TValueLabel::lblFileSize1,
                      window.ShowBytesChecked() ? BytesToStr(CurrentSize) : Scaled(CurrentSize));
    if (CurrentSize == PreviousSize_) {
        window.SetCaption(TValueLabel::lblSpeed1, "0 b/s");
        window.SetPeakProgress(0);
        window.SetTaskbarProgress(0);
    } else if (CurrentSize > PreviousSize_) {
        ShowChange(window, CurrentSize - PreviousSize_, true);
    } else {
        ShowChange(window, PreviousSize_ - CurrentSize, false);
    }
    window.SetApplicationTitle(window.Caption(TValueLabel::lblSpeed1));
    PreviousSize_ = CurrentSize;
}

void TMonitor::lblMaxPeak1Click(TMainWindowOps& window) {
    window.SetCaption(TValueLabel::lblMaxPeak1, "0");
    PeakSpeed_ = 0;
}

} // namespace trelvane
