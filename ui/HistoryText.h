#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trelvane {

// A span of whole seconds as the details write it: "4 s", "2 min 5 s", "1 h 0 min 5 s".
std::string DurationText(std::int64_t seconds);

// The time since the size last changed: "4 s ago", or "none" before the first change.
std::string LastChangeText(std::optional<std::int64_t> seconds);

// What screen readers hear of the speed graph: the span it covers, then its highest and
// lowest speed and the average, as the window writes them. An empty span has none.
std::string HistoryDescription(std::int64_t spanSeconds, const std::string& highest,
                               const std::string& lowest, const std::string& average);

} // namespace trelvane
