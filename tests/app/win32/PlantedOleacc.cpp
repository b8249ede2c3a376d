// A stand-in for oleacc.dll, as someone who can write to the program's folder would plant it:
// once loaded into a process, it leaves a mark beside itself that names the process. Its
// functions answer as an oleacc without any screen-reader support would, so that a program
// that imports them still starts and the mark alone tells.
#include <windows.h>

namespace {

void LeaveMark(HINSTANCE self) {
    // Beside the DLL under a name of its own: the DLL's own name is spelt as the importer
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
    ::lstrcpyW(name, L"oleacc.loaded");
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
