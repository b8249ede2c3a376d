#pragma once

#include <string>

namespace trelvane {

// The path the program was started with: the first argument, as Windows splits the
// command line. A file dropped on the program or its shortcut arrives this way; of several
// files the first is taken, as in a drop on the window. Empty when there is none.
std::wstring CommandLinePath();

} // namespace trelvane
