/*
 * Splits the process's command line into the path to watch and the --details switch.
 */
#include "app/win32/CommandLinePath.h"

#include <string_view>

#include <windows.h>

#include <shellapi.h>

namespace trelvane {

TCommandLineStart CommandLineStart() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return {};
    }
    TCommandLineStart start;
    bool found = false;
    // Argument 0 is the program itself. --details counts before or after the path, and later paths
    // are dropped.
    for (int i = 1; i < count; ++i) {
        if (std::wstring_view(arguments[i]) == L"--details") {
            start.details = true;
        } else if (!found) {
            start.path = arguments[i];
            found = true;
        }
    }
    ::LocalFree(arguments);
    return start;
}

} // namespace trelvane
