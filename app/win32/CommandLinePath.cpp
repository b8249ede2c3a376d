#include "app/win32/CommandLinePath.h"

#include <windows.h>

#include <shellapi.h>

namespace trelvane {

std::wstring CommandLinePath() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return {};
    }
    std::wstring path = count > 1 ? arguments[1] : L"";
    ::LocalFree(arguments);
    return path;
}

} // namespace trelvane
