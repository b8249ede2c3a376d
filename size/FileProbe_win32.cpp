#include "size/FileProbe.h"

#include "app/win32/Utf16.h"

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

// The path for the W functions, or nothing when it cannot name a file: a NUL would cut
// it short there and look up another name.
std::optional<std::wstring> WidePath(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return Utf8ToUtf16(path);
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
    entry.size = static_cast<ByteCount>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
                                        data.nFileSizeLow);
    entry.inDosRange = InDosRange(data.ftLastWriteTime);
    return entry;
}

// The first entry for an already widened pattern; the search itself skips no kind of entry.
std::optional<DirectoryEntry> FirstEntry(const std::wstring& pattern) {
    const TSearch search(pattern);
    if (!search.found()) {
        return std::nullopt;
    }
    return EntryOf(search.data());
}

// The first entry for the full form of path, as the size lookup sees it.
std::optional<DirectoryEntry> FindFirstEntryOfFullPath(const std::string& path) {
    const auto wide = WidePath(path);
    if (!wide || wide->empty()) {
        return std::nullopt;
    }
    // A full form longer than the buffer would be a different, unchecked path: no entry.
    wchar_t full[MAX_PATH];
    const DWORD length = ::GetFullPathNameW(wide->c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        return std::nullopt;
    }
    return FirstEntry(std::wstring(full, length));
}

} // namespace

std::optional<DirectoryEntry> FindFirstEntry(const std::string& path) {
    const auto wide = WidePath(path);
    if (!wide || wide->empty()) {
        return std::nullopt;
    }
    return FirstEntry(*wide);
}

ByteCount GetSizeOfFile(const std::string& path) {
    const auto entry = FindFirstEntryOfFullPath(path);
    return entry ? entry->size : -1;
}

bool FileExists(const std::string& path) {
    const auto entry = FindFirstEntry(path);
    return entry && NamesFile(*entry);
}

// One search, of the full form: a path too long for a size names no file here.
std::optional<ByteCount> ProbeFile(const std::string& path) {
    const auto entry = FindFirstEntryOfFullPath(path);
    if (!entry || !NamesFile(*entry)) {
        return std::nullopt;
    }
    return entry->size;
}

} // namespace trelvane
