#include "size/FileProbe.h"

#include "size/Utf8.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace trelvane {

namespace {

constexpr std::string_view Wildcards = "*?";

// Set once statx has answered ENOSYS (an old kernel, some sandboxes), so that such a
// system pays for no failed call at later looks.
std::atomic<bool> statxMissing{false};

// statx by its system call: the C library's stand-in for a kernel without it refuses
// AT_STATX_FORCE_SYNC with EINVAL, which would hide the ENOSYS that calls for stat.
int ForcedStatx(const std::string& path, struct statx& status) {
#ifdef SYS_statx
    return static_cast<int>(::syscall(SYS_statx, AT_FDCWD, path.c_str(), AT_STATX_FORCE_SYNC,
                                      STATX_TYPE | STATX_SIZE | STATX_MTIME, &status));
#else
    errno = ENOSYS;
    return -1;
#endif
}

DirectoryEntry Entry(ByteCount size, std::time_t written, bool isDirectory) {
    DirectoryEntry entry;
    entry.isDirectory = isDirectory;
    entry.size = size;
    std::tm local{};
    entry.inDosRange =
        ::localtime_r(&written, &local) != nullptr && IsDosYear(local.tm_year + 1900);
    return entry;
}

// The entry of what path names, following symbolic links, so that a dangling link or a
// loop is no entry; nothing is opened. statx with AT_STATX_FORCE_SYNC makes a network or
// FUSE file system ask its server instead of answering from its attribute cache, which may
// hold a growing file's size for seconds; local file systems ignore the flag.
std::optional<DirectoryEntry> EntryAt(const std::string& path) {
    if (!statxMissing.load(std::memory_order_relaxed)) {
        struct statx status {};
        if (ForcedStatx(path, status) == 0) {
            return Entry(static_cast<ByteCount>(status.stx_size),
                         static_cast<std::time_t>(status.stx_mtime.tv_sec),
                         S_ISDIR(status.stx_mode));
        }
        if (errno != ENOSYS) {
            return std::nullopt;
        }
        statxMissing.store(true, std::memory_order_relaxed);
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return Entry(static_cast<ByteCount>(status.st_size), status.st_mtime, S_ISDIR(status.st_mode));
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += Utf8CharLength(name, n);
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            // Let the last "*" swallow one more character and try again from there.
            starName += Utf8CharLength(name, starName);
            n = starName;
            p = starPattern;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

namespace {

// The first directory entry that matches path, used as typed. A "*" or "?" in the last
// component makes it a pattern that selects the first match in listing order. Nothing when
// no entry matches or the path cannot be searched.
std::optional<DirectoryEntry> FindFirstEntry(const std::string& path) {
    // The C interfaces would cut the path short at a NUL and look up another name.
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string_view name = std::string_view(path).substr(nameStart);
    if (name.find_first_of(Wildcards) == std::string_view::npos) {
        return EntryAt(path);
    }
    const std::string folder = path.substr(0, nameStart);
    if (folder.find_first_of(Wildcards) != std::string::npos) {
        return std::nullopt;
    }
    const std::unique_ptr<DIR, DirCloser> listing(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!listing) {
        return std::nullopt;
    }
    while (const dirent* item = ::readdir(listing.get())) {
        if (MatchesWildcard(name, item->d_name)) {
            return EntryAt(folder + item->d_name);
        }
    }
    return std::nullopt;
}

} // namespace

TLook ProbeFile(const std::string& path) {
    const auto entry = FindFirstEntry(path);
    if (!entry || !NamesFile(*entry)) {
        return TLook::NoFile(path);
    }
    return TLook::Sized(path, entry->size);
}

} // namespace trelvane
