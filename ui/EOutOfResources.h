#pragma once

#include <stdexcept>

namespace trelvane {

// The platform could not give what the program needs to run, such as a system timer.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* NotEnoughTimersMessage = "Not enough timers available";

} // namespace trelvane
