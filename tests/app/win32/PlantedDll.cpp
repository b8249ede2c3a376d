// A stand-in for a system DLL, as someone who can write to the program's folder would plant it,
// built once under each name the program loads: once loaded into a process, it leaves a mark
// beside itself, NAME.loaded, that names the process. As oleacc its functions answer as one
// without any screen-reader support would, so that a program that imports them still starts
// and the mark alone tells.
#include <windows.h>

namespace {

void LeaveMark(HINSTANCE self) {
    // Beside the DLL, named after it in lower case: its own name is spelt as the importer
    // asked for it ("OLEACC.dll").
    wchar_t path[MAX_PATH + 16] = {};
    const DWORD length = ::GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    wchar_t* name = path + length;
    while (name > path && name[-1] != L'\\') {
        --name;
    }
    // By hand: the DLL may stand in for one that the case mapping itself needs.
    wchar_t* extension = name;
    for (; *extension != L'\0' && *extension != L'.'; ++extension) {
        if (*extension >= L'A' && *extension <= L'Z') {
            *extension = static_cast<wchar_t>(*extension - L'A' + L'a');
        }
    }
    ::lstrcpyW(extension, L".loaded");
    const HANDLE mark = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) {
        return;
    }
    char program[MAX_PATH + 2] = {};
    DWORD size = ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    program[size++] = '\n';
    DWORD written = 0;
    ::WriteFile(mark, program, size, &written, nullptr);
    ::CloseHandle(mark);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LeaveMark(self);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    AccessibleObjectFromWindow(HWND, DWORD, REFIID, void** object) {
    *object = nullptr;
    return E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    CreateStdAccessibleObject(HWND, LONG, REFIID, void** object) {
    *object = nullptr;
    return E_FAIL;
}

extern "C" __declspec(dllexport) LRESULT WINAPI LresultFromObject(REFIID, WPARAM, void*) {
    return 0;
}
