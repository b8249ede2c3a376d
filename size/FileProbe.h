#pragma once

#include "size/SizeText.h"

#include <string>
#include <string_view>
#include <utility>

namespace trelvane {

// One look at the directory entry of a path: no file there, a file whose size could not be
// read (a broken file system may report any negative size), or a file and its size.
class TLook {
public:
    enum class TKind { NoFile, Unreadable, Size };

    TLook() = default;
    static TLook NoFile(std::string path) { return {std::move(path), TKind::NoFile, 0}; }
    static TLook Unreadable(std::string path) { return {std::move(path), TKind::Unreadable, 0}; }
    // A negative size is no size read.
    static TLook Sized(std::string path, ByteCount size) {
        return size < 0 ? Unreadable(std::move(path)) : TLook{std::move(path), TKind::Size, size};
    }

    const std::string& Path() const { return path_; }
    TKind Kind() const { return kind_; }
    bool NamesFile() const { return kind_ != TKind::NoFile; }
    bool HasSize() const { return kind_ == TKind::Size; }
    // The size read; 0 unless HasSize.
    ByteCount Size() const { return size_; }

    bool operator==(const TLook&) const = default;

private:
    TLook(std::string path, TKind kind, ByteCount size)
        : path_(std::move(path)), kind_(kind), size_(size) {}

    std::string path_;
    TKind kind_ = TKind::NoFile;
    ByteCount size_ = 0;
};

// One look at the first directory entry that matches path, used as typed (a "*" or "?" in
// the last component selects the first match in listing order). No file when nothing matches,
// the path cannot be searched, the entry is a folder, or its last-write time in local time
// lies outside the DOS date range (1980-01-01 to 2107-12-31); otherwise the size. The file's
// data is never opened. On Windows the size comes from an attribute query of the found name,
// current even while a writer holds the file open, and from the entry itself when that query
// fails; a path whose full form does not fit MAX_PATH names no file.
TLook ProbeFile(const std::string& path);

// What the probe reads of one directory entry.
struct DirectoryEntry {
    bool isDirectory = false;
    ByteCount size = 0;
    // Whether the last-write time, in local time, can be held as a DOS date and time.
    bool inDosRange = false;
};

// Whether an entry passes the file-exists test: no folder, and a last-write time that fits.
constexpr bool NamesFile(const DirectoryEntry& entry) {
    return !entry.isDirectory && entry.inDosRange;
}

#ifndef _WIN32
// Whether name matches pattern, where "*" stands for any run of characters and "?" for
// exactly one UTF-8 character; everything else matches itself, case-sensitively. Windows
// leaves matching to its directory search.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
#endif

// Whether a local calendar year lies in the range a DOS date can hold.
constexpr bool IsDosYear(int year) {
    return year >= 1980 && year <= 2107;
}

} // namespace trelvane
