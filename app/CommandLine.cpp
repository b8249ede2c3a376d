#include "app/CommandLine.h"

#include <cstddef>

namespace trelvane {

namespace {

constexpr std::string_view Usage =
    "Usage: trelvane [PATH]  shows the size of the file at PATH and how fast it grows";

TCommandLine Failure(std::string message) {
    return {TCommandLine::TAction::Error, {}, "trelvane: " + message + " (try --help)"};
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    for (const std::string_view candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

// How many arguments a toolkit option at the front of the rest takes: 0 when it is none.
std::size_t ToolkitOptionLength(const TToolkitOptions& toolkit, std::string_view option,
                                std::size_t rest) {
    option.remove_prefix(option.starts_with("--") ? 2 : 1);
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    if (Contains(toolkit.withValue, name)) {
        return equals != std::string_view::npos || rest < 2 ? 1 : 2;
    }
    return equals == std::string_view::npos && Contains(toolkit.flags, name) ? 1 : 0;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments,
                              std::string_view version, const TToolkitOptions& toolkit) {
    TCommandLine result;
    bool optionsEnded = false;
    bool pathGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            if (const std::size_t taken =
                    ToolkitOptionLength(toolkit, argument, arguments.size() - i)) {
                i += taken - 1;
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                return {TCommandLine::TAction::Help, {}, std::string(Usage)};
            } else if (argument == "--version") {
                return {TCommandLine::TAction::Version, {}, "trelvane " + std::string(version)};
            } else {
                return Failure("unknown option " + std::string(argument));
            }
        } else if (pathGiven) {
            return Failure("more than one path given");
        } else {
            result.path = argument;
            pathGiven = true;
        }
    }
    return result;
}

} // namespace trelvane
