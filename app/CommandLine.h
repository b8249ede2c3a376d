#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trelvane {

// What the Linux program was asked to do by the arguments left after Qt took its own.
struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction action = TAction::Run;
    // For Run: the path to put in edtFile1, empty when none was given.
    std::string path;
    // For Help, Version and Error: the one line to print, without its line break.
    std::string message;
    // For Run: how many arguments, from the first, are the toolkit's to see: all of them, or
    // those before the "--" that ends the options, after which every argument is a path.
    std::size_t toolkitArguments = 0;
    // For Run: whether --details asked for the details under the window to show from the start.
    bool details = false;
    // The process's exit code when the program does not run.
    int ExitCode() const { return action == TAction::Error ? 2 : 0; }
};

// The options a toolkit takes for itself, each written with one dash or two: those that take
// a value ("-style fusion" or "-style=fusion") and those that stand alone.
struct TToolkitOptions {
    std::vector<std::string_view> withValue;
    std::vector<std::string_view> flags;
};

// trelvane [--details] [--] [PATH] | -h | --help | --version. "--" ends the options, so a path may
// start with "-"; a lone "-" is a path too. The toolkit's options are passed over, so that the
// command line can be judged before the toolkit has taken them, and so before it opens a
// display.
TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments,
                              std::string_view version, const TToolkitOptions& toolkit = {});

} // namespace trelvane
