#pragma once

#include "size/FileProbe.h"
#include "size/SizeText.h"
#include "ui/TView.h"

#include <cstdint>
#include <optional>
#include <string>

namespace trelvane {

// A look as the reading thread hands it over, with what passed since the one before: the
// reads it held back because they could change nothing on screen (each a tick of the same
// size), and the beats of the design's interval gone by, this look's included. A beat
// passes whether or not its read answered, or was made at all.
struct TTick {
    TLook look;
    int heldBack = 0;
    std::int64_t beats = 1;
};

// The monitor: the state of the watched file between ticks, written only by its two
// handlers, and the view it last gave. It sees no window; the window owns one and shows
// what it returns.
class TMonitor {
public:
    // One tick with a look at the watched file: size, rate, peak, gauge, taskbar bar and
    // title. A look that read no size changes nothing. A look of a path other than the last
    // tick's starts afresh.
    TView tmrUpdate1Timer(const TLook& look, TDisplayMode mode) {
        return tmrUpdate1Timer(TTick{look}, mode);
    }
    // The same, after the held-back ticks and the time that passed before the look: they
    // count for the details.
    TView tmrUpdate1Timer(const TTick& tick, TDisplayMode mode);

    // Clears the peak, leaving everything else as it is, the speed history too.
    TView lblMaxPeak1Click();

    // The state between ticks, for tests to read.
    ByteCount PreviousSize() const { return PreviousSize_; }
    ByteCount PeakSpeed() const { return PeakSpeed_; }
    bool FirstSampleTaken() const { return FirstSampleTaken_; }
    const TView& View() const { return view_; }

private:
    void NoFileReset();
    void ShowChange(ByteCount d, bool growth, TDisplayMode mode);
    void ShowDetails(TDisplayMode mode);

    ByteCount PreviousSize_ = 0;
    ByteCount PeakSpeed_ = 0;
    bool FirstSampleTaken_ = false;
    // The path of the last tick; the edit box is empty at start.
    std::string lastPath_;
    // The beats since the size last changed; none before the first change.
    std::optional<std::int64_t> beatsSinceChange_;
    // The peak keeps its text until it rises or is reset, so the view lives on between ticks.
    TView view_;
};

// Whether a look counts for a tick: a look that read no size (a failed read, or any negative
// size a broken file system reports) changes nothing on screen.
bool LookCounts(const TLook& look);

// Whether a tick with look could change what the window shows, after ticks with before and
// then last (empty looks where there were none), in the same display mode and with the peak
// untouched: a look that counts and differs from the last, or any that counts after a tick
// that showed a change, since the rate then falls back to "0 b/s". The reading thread wakes
// the window only for such a look.
bool CouldChangeView(const TLook& before, const TLook& last, const TLook& look);

// The rate d as a whole percentage of peak, rounded half to even in extended precision.
// Requires 0 < d <= peak.
int PeakShare(ByteCount d, ByteCount peak);

} // namespace trelvane
