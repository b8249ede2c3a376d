#include "app/win32/SystemDllSearch.h"

#include "size/win32/LookUpFunction.h"

#include <windows.h>

namespace trelvane {

// Windows 7 has SetDefaultDllDirectories only with update KB2533623: without it the current
// folder at least leaves the search, and the program's folder stays first.
void SearchSystemFolderForDlls() {
    using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = LookUpFunction<TSetDefaultDllDirectories>(
        ::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (setDefaultDllDirectories == nullptr ||
        !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        ::SetDllDirectoryW(L"");
    }
}

namespace {

// The loader calls the program's TLS callbacks once the imported DLLs are in and before its
// entry point, so this runs ahead of the C runtime's start-up, of every constructor, GCC's
// prioritised ones included, and of the stack protector's seeding, which loads the system's
// cryptography DLLs and, through them, others by name.
void NTAPI OnProcessAttach(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        SearchSystemFolderForDlls();
    }
}

} // namespace

} // namespace trelvane

// The section's name puts the callback ahead of the runtime's own in the loader's list.
extern "C" __attribute__((used, section(".CRT$XLB")))
const PIMAGE_TLS_CALLBACK trelvaneSystemDllSearch = trelvane::OnProcessAttach;
