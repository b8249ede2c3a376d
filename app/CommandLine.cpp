#include "app/CommandLine.h"

namespace trelvane {

namespace {

constexpr std::string_view Usage =
    "Usage: trelvane [PATH]  shows the size of the file at PATH and how fast it grows";

TCommandLine Failure(std::string message) {
    return {TCommandLine::TAction::Error, {}, "trelvane: " + message + " (try --help)"};
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments,
                              std::string_view version) {
    TCommandLine result;
    bool optionsEnded = false;
    bool pathGiven = false;
    for (const std::string_view argument : arguments) {
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help") {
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
