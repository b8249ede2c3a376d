#include "size/FileProbe.h"

#include "size/win32/LookUpFunction.h"
#include "size/win32/Utf16.h"

#include <optional>

#include <windows.h>

namespace trelvane {

namespace {

// Closes the search on every way out, an exception passing through included.
class TSearch {
public:
    explicit TSearch(const std::wstring& pattern)
        : handle_(::FindFirstFileW(pattern.c_str(), &data_)) {}
    ~TSearch() {
        if (found()) {
            ::FindClose(handle_);
        }
    }
    TSearch(const TSearch&) = delete;
    TSearch& operator=(const TSearch&) = delete;

    bool found() const { return handle_ != INVALID_HANDLE_VALUE; }
    const WIN32_FIND_DATAW& data() const { return data_; }

private:
    WIN32_FIND_DATAW data_{};
    HANDLE handle_;
};

// A 32-bit process on 64-bit Windows sees SysWOW64 where a typed path says System32. While
// this lives, the thread sees the folders the user sees. Windows without WoW64 lacks the two
// functions, so they are looked up rather than imported.
class TRealSystemFolders {
public:
    TRealSystemFolders() {
        if constexpr (sizeof(void*) == 4) {
            static const TSwitches switches = LookUp();
            if (switches.disable != nullptr && switches.revert != nullptr &&
                switches.disable(&previous_)) {
                revert_ = switches.revert;
            }
        }
    }
    ~TRealSystemFolders() {
        if (revert_ != nullptr) {
            revert_(previous_);
        }
    }
    TRealSystemFolders(const TRealSystemFolders&) = delete;
    TRealSystemFolders& operator=(const TRealSystemFolders&) = delete;

private:
    using TDisable = BOOL(WINAPI*)(PVOID*);
    using TRevert = BOOL(WINAPI*)(PVOID);
    struct TSwitches {
        TDisable disable = nullptr;
        TRevert revert = nullptr;
    };

    static TSwitches LookUp() {
        const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
        if (kernel == nullptr) {
            return {};
        }
        return {LookUpFunction<TDisable>(kernel, "Wow64DisableWow64FsRedirection"),
                LookUpFunction<TRevert>(kernel, "Wow64RevertWow64FsRedirection")};
    }

    PVOID previous_ = nullptr;
    TRevert revert_ = nullptr;
};

// The path for the W functions, or nothing when it cannot name a file: a NUL would cut
// it short there and look up another name.
std::optional<std::wstring> WidePath(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return Utf8ToUtf16(path);
}

// The full form, or nothing when it does not fit MAX_PATH with its terminator: such a path
// would be a different, unchecked one, and names no file here.
std::optional<std::wstring> FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    const DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        return std::nullopt;
    }
    return std::wstring(full, length);
}

ByteCount SizeOf(DWORD high, DWORD low) {
    return static_cast<ByteCount>((static_cast<std::uint64_t>(high) << 32) | low);
}

// FileTimeToDosDateTime wraps years past 2107 instead of failing, so the range is ours.
bool InDosRange(const FILETIME& written) {
    FILETIME local{};
    SYSTEMTIME date{};
    return ::FileTimeToLocalFileTime(&written, &local) && ::FileTimeToSystemTime(&local, &date) &&
           IsDosYear(date.wYear);
}

DirectoryEntry EntryOf(const WIN32_FIND_DATAW& data) {
    DirectoryEntry entry;
    entry.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.size = SizeOf(data.nFileSizeHigh, data.nFileSizeLow);
    entry.inDosRange = InDosRange(data.ftLastWriteTime);
    return entry;
}

// The first entry for an already widened pattern; the search itself skips no kind of entry.
std::optional<WIN32_FIND_DATAW> FirstEntry(const std::wstring& pattern) {
    const TSearch search(pattern);
    if (!search.found()) {
        return std::nullopt;
    }
    return search.data();
}

// The found name in the folder of a full pattern, in the form that Windows takes literally:
// no length limit, and a name ending in a dot or a blank stays that name.
std::optional<std::wstring> FoundPath(const std::wstring& fullPattern, const wchar_t* name) {
    const std::size_t slash = fullPattern.find_last_of(L'\\');
    if (slash == std::wstring::npos) {
        return std::nullopt;
    }
    const std::wstring path = fullPattern.substr(0, slash + 1) + name;
    if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) {
        return path;
    }
    if (path.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + path.substr(2);
    }
    return L"\\\\?\\" + path;
}

// NTFS leaves the size in a file's directory entry stale while a writer holds the file open;
// the file's own record is current. An attribute query reads that record without data access,
// so no sharing mode stands in its way. The entry's size stays for when the query fails.
ByteCount LiveSize(const std::wstring& fullPattern, const WIN32_FIND_DATAW& found) {
    const ByteCount recorded = SizeOf(found.nFileSizeHigh, found.nFileSizeLow);
    const auto path = FoundPath(fullPattern, found.cFileName);
    WIN32_FILE_ATTRIBUTE_DATA live{};
    if (!path || !::GetFileAttributesExW(path->c_str(), GetFileExInfoStandard, &live)) {
        return recorded;
    }
    return SizeOf(live.nFileSizeHigh, live.nFileSizeLow);
}

// The first entry for the full form of path, with that full form. The caller holds the
// real system folders in view.
struct TFound {
    std::wstring fullPattern;
    WIN32_FIND_DATAW data;
};
std::optional<TFound> FindInFullPath(const std::string& path) {
    const auto wide = WidePath(path);
    if (!wide || wide->empty()) {
        return std::nullopt;
    }
    auto full = FullPath(*wide);
    if (!full) {
        return std::nullopt;
    }
    const auto found = FirstEntry(*full);
    if (!found) {
        return std::nullopt;
    }
    return TFound{std::move(*full), *found};
}

} // namespace

// One search, of the full form: its entry answers whether there is a file, and the size is
// that file's own record, current even while a writer holds the file open.
TLook ProbeFile(const std::string& path) {
    const TRealSystemFolders realFolders;
    const auto found = FindInFullPath(path);
    if (!found || !NamesFile(EntryOf(found->data))) {
        return TLook::NoFile(path);
    }
    return TLook::Sized(path, LiveSize(found->fullPattern, found->data));
}

} // namespace trelvane
