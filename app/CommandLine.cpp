#include "app/CommandLine.h"

#include "size/Utf8.h"

#include <cstddef>

namespace trelvane {

namespace {

constexpr std::string_view Usage =
    "Usage: trelvane [QT-OPTION...] [--] [PATH] | -h | --help | --version  shows the size of "
    "the file at PATH and how fast it grows";

TCommandLine Failure(std::string message) {
    return {TCommandLine::TAction::Error, {}, "trelvane: " + message + " (try --help)"};
}

// How much of an option an error line echoes, in characters.
constexpr std::size_t EchoLength = 200;

// An argument as an error line may show it on a terminal: a control character (C0, DEL and
// C1) or a byte that is not UTF-8 as "\x1b", so that no argument can command the terminal,
// and no more than EchoLength characters, with a mark where it was cut.
std::string Echoed(std::string_view argument) {
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string echoed;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < argument.size(); ++characters) {
        if (characters == EchoLength) {
            return echoed + "...(cut)";
        }
        const std::size_t length = Utf8CharLength(argument, at);
        const auto lead = static_cast<unsigned char>(argument[at]);
        const auto next = length == 2 ? static_cast<unsigned char>(argument[at + 1]) : 0;
        const bool control =
            length == 1 ? lead < 0x20 || lead >= 0x7F : lead == 0xC2 && next < 0xA0;
        if (control) {
            for (std::size_t i = at; i < at + length; ++i) {
                const auto byte = static_cast<unsigned char>(argument[i]);
                echoed += "\\x";
                echoed += Hex[byte >> 4];
                echoed += Hex[byte & 0xF];
            }
        } else {
            echoed += argument.substr(at, length);
        }
        at += length;
    }
    return echoed;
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
            } else if (argument == "--help" || argument == "-h") {
                return {TCommandLine::TAction::Help, {}, std::string(Usage)};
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
