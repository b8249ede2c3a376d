#include "ui/TMonitor.h"

#include "size/RoundHalfEven.h"
#include "ui/HistoryText.h"

#include <limits>

namespace trelvane {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the gauge share relies on the 80-bit extended type");

namespace {

constexpr int ScaledStyle = 1;

std::string Scaled(ByteCount count) {
    return SizeToStr(ScaledStyle, static_cast<long double>(count));
}

// A speed of the details, written as the size is, "/s" added. The average is no whole
// count, so bytes round it half to even.
std::string DetailSpeed(long double speed, TDisplayMode mode) {
    if (mode == TDisplayMode::Bytes) {
        return BytesToStr(static_cast<ByteCount>(RoundHalfEven(speed))) + "/s";
    }
    return SizeToStr(ScaledStyle, speed) + "/s";
}

std::int64_t Seconds(std::int64_t beats) {
    return beats * frmMain1Design::TimerInterval / 1000;
}

} // namespace

void TMonitor::NoFileReset() {
    view_ = TView{};
    PreviousSize_ = 0;
    PeakSpeed_ = 0;
    FirstSampleTaken_ = false;
    beatsSinceChange_.reset();
}

void TMonitor::ShowDetails(TDisplayMode mode) {
    TDetails& details = view_.details;
    const TSpeedHistory& history = details.history;
    details.highest = DetailSpeed(static_cast<long double>(history.Highest()), mode);
    details.average = DetailSpeed(history.Mean(), mode);
    details.lastChange = LastChangeText(
        beatsSinceChange_ ? std::optional(Seconds(*beatsSinceChange_)) : std::nullopt);
    details.description = HistoryDescription(
        Seconds(history.Count()), details.highest,
        DetailSpeed(static_cast<long double>(history.Lowest()), mode), details.average);
}

// A change shows its rate, may raise the peak and sets the gauge. Growth follows the
// display mode; a decrease is always scaled.
void TMonitor::ShowChange(ByteCount d, bool growth, TDisplayMode mode) {
    const bool bytes = mode == TDisplayMode::Bytes;
    view_.speed = growth && bytes ? BytesToStr(d) + " /s" : Scaled(d) + "/s";
    if (d > PeakSpeed_) {
        PeakSpeed_ = d;
        view_.peak = bytes ? BytesToStr(PeakSpeed_) : Scaled(PeakSpeed_) + "/s";
    }
    view_.share = PeakShare(d, PeakSpeed_);
}

int PeakShare(ByteCount d, ByteCount peak) {
    const long double quotient = static_cast<long double>(d) / static_cast<long double>(peak);
    const long double percent = quotient * 100.0L;
    return static_cast<int>(RoundHalfEven(percent));
}

bool LookCounts(const TLook& look) {
    return look.Kind() != TLook::TKind::Unreadable;
}

bool CouldChangeView(const TLook& before, const TLook& last, const TLook& look) {
    if (!LookCounts(look)) {
        return false;
    }
    // A size other than the one before of the same path showed a change; anything else, a
    // new path included, showed "0 b/s" or no file.
    const bool lastShowedChange = last.HasSize() && before.HasSize() &&
                                  last.Path() == before.Path() && last.Size() != before.Size();
    return look != last || lastShowedChange;
}

TView TMonitor::tmrUpdate1Timer(const TTick& tick, TDisplayMode mode) {
    const TLook& look = tick.look;
    // A failed read's time still passes, and shows with the next look that answers.
    if (beatsSinceChange_) {
        *beatsSinceChange_ += tick.beats;
    }
    // Only a size read counts, and a failed read changes nothing, so a new path waits for a
    // look that answers.
    if (!LookCounts(look)) {
        return view_;
    }
    // The held-back ticks came before this look, of the file the last one saw.
    if (FirstSampleTaken_) {
        view_.details.history.AddStill(tick.heldBack);
    }
    // Another file's size is no change of this one's: a drop, a paste or an undo switches
    // files in one edit, and the difference between two files is no rate. Unseeded, the
    // monitor has nothing to start afresh from.
    const bool newPath = look.Path() != lastPath_;
    if (newPath) {
        lastPath_ = look.Path();
    }
    if (!look.NamesFile() || (newPath && FirstSampleTaken_)) {
        NoFileReset();
    }
    if (!look.NamesFile()) {
        return view_;
    }
    const ByteCount CurrentSize = look.Size();
    if (!FirstSampleTaken_) {
        PreviousSize_ = CurrentSize;
        FirstSampleTaken_ = true;
    }
    view_.size = mode == TDisplayMode::Bytes ? BytesToStr(CurrentSize) : Scaled(CurrentSize);
    ByteCount d = 0;
    if (CurrentSize == PreviousSize_) {
        view_.speed = "0 b/s";
        view_.share = 0;
    } else if (CurrentSize > PreviousSize_) {
        d = CurrentSize - PreviousSize_;
        ShowChange(d, true, mode);
    } else {
        d = PreviousSize_ - CurrentSize;
        ShowChange(d, false, mode);
    }
    view_.taskbar = view_.share;
    view_.title = view_.speed;
    PreviousSize_ = CurrentSize;
    view_.details.history.Add(d);
    if (d != 0) {
        beatsSinceChange_ = 0;
    }
    ShowDetails(mode);
    return view_;
}

TView TMonitor::lblMaxPeak1Click() {
    view_.peak = "0";
    PeakSpeed_ = 0;
    return view_;
}

} // namespace trelvane
