#pragma once

#include <string>

namespace trelvane {

// What the program was started with, as Windows splits the command line.
struct TCommandLineStart {
    // The first argument but --details. A file dropped on the program or its shortcut
    // arrives this way; of several files the first is taken, as in a drop on the window.
    // Empty when there is none. A file named --details is reached as .\--details.
    std::wstring path;
    // Whether --details asked for the details under the window to show from the start.
    bool details = false;
};

TCommandLineStart CommandLineStart();

} // namespace trelvane
