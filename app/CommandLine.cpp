#include "app/CommandLine.h"

#include "app/ErrorText.h"

#include <cstddef>

namespace trelvane {

namespace {

constexpr std::string_view Usage =
    "Usage: trelvane [QT-OPTION...] [--details] [--] [PATH] | -h | --help | --version  shows the "
    "size of the file at PATH and how fast it grows";

TCommandLine Failure(std::string message) {
    return {TCommandLine::TAction::Error, {}, "trelvane: " + message + " (try --help)"};
}

// How much of an option an error line echoes, in characters.
constexpr std::size_t EchoLength = 200;

// An argument as an error line shows it on a terminal.
std::string Echoed(std::string_view argument) {
    return TerminalText(argument, EchoLength);
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    for (const std::string_view candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

// How many arguments a toolkit option at the front of the rest takes: 0 when it is none, 1
// for a flag or an option with its value joined ("-style=fusion"), 2 for one whose value
// follows, and NoValue for one that needs a value and is the last argument.
constexpr std::size_t NoValue = static_cast<std::size_t>(-1);

std::size_t ToolkitOptionLength(const TToolkitOptions& toolkit, std::string_view option,
                                std::size_t rest) {
    option.remove_prefix(option.starts_with("--") ? 2 : 1);
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    if (Contains(toolkit.withValue, name)) {
        if (equals != std::string_view::npos) {
            return 1;
        }
        return rest < 2 ? NoValue : 2;
    }
    return equals == std::string_view::npos && Contains(toolkit.flags, name) ? 1 : 0;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments,
                              std::string_view version, const TToolkitOptions& toolkit) {
    TCommandLine result;
    result.toolkitArguments = arguments.size();
    bool optionsEnded = false;
    bool pathGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            const std::size_t taken = ToolkitOptionLength(toolkit, argument, arguments.size() - i);
            if (taken == NoValue) {
                return Failure("option " + Echoed(argument) + " needs a value");
            }
            if (taken != 0) {
                i += taken - 1;
            } else if (argument == "--") {
                optionsEnded = true;
                result.toolkitArguments = i;
            } else if (argument == "--help" || argument == "-h") {
                return {TCommandLine::TAction::Help, {}, std::string(Usage)};
            } else if (argument == "--details") {
                result.details = true;
            } else if (argument == "--version") {
                return {TCommandLine::TAction::Version, {}, "trelvane " + std::string(version)};
            } else {
                return Failure("unknown option " + Echoed(argument));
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
