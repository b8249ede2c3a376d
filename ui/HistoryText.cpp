/*
 * Words durations, the last change and the graph's description, with DurationText supplying the
 * span for the other two.
 */
#include "ui/HistoryText.h"

#include "size/SizeText.h"

namespace trelvane {

// The digits are the byte counts' own, which the program has anyway.
std::string DurationText(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    std::string text;
    if (hours > 0) {
        text = BytesToStr(hours) + " h ";
    }
    // Tests the whole span, not minutes, so that 3605 seconds keep a zero between hour and
    // seconds: 3605 / 60 % 60 is 0.
    if (seconds >= 60) {
        text += BytesToStr(minutes) + " min ";
    }
    return text + BytesToStr(seconds % 60) + " s";
}

std::string LastChangeText(std::optional<std::int64_t> seconds) {
    // A held zero still counts as a change; only an empty optional gives "none".
    return seconds ? DurationText(*seconds) + " ago" : "none";
}

std::string HistoryDescription(std::int64_t spanSeconds, const std::string& highest,
                               const std::string& lowest, const std::string& average) {
    if (spanSeconds <= 0) {
        return "No speeds yet.";
    }
    return "Last " + DurationText(spanSeconds) + ": highest " + highest + ", lowest " + lowest +
           ", average " + average + ".";
}

} // namespace trelvane
