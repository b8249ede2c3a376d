#pragma once

#include "size/SizeText.h"

#include <optional>
#include <string>
#include <string_view>

namespace trelvane {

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

// The first directory entry that matches path, used as typed. A "*" or "?" in the last
// component makes it a pattern that selects the first match in listing order. Nothing when
// no entry matches or the path cannot be searched.
std::optional<DirectoryEntry> FindFirstEntry(const std::string& path);

// Whether name matches pattern, where "*" stands for any run of characters and "?" for
// exactly one UTF-8 character; everything else matches itself, case-sensitively.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// Whether a local calendar year lies in the range a DOS date can hold.
constexpr bool IsDosYear(int year) {
    return year >= 1980 && year <= 2107;
}

} // namespace trelvane
