#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trelvane {

// A number of bytes. -1 means that no size could be read.
using ByteCount = std::int64_t;

// The unit name for an index from 1 (bytes) to 9 (yottabytes) in style 1 (short symbols)
// or style 2 (long names); empty text for any other index or style.
std::string SizeUnitName(int index, int style);

// Divides value by 1024 while it exceeds 1024 and the index is below 9. A start index of 0
// stands for 1.
void ScaleSize(long double& value, int& index);

// The scaled number with at most four decimals, a blank and the unit name, using the
// decimal separator in force at the time of the call.
std::string SizeToStr(int style, long double value);

// The same with a given decimal separator (one character, UTF-8).
std::string SizeToStr(int style, long double value, std::string_view decimalSeparator);

// The count in plain decimal digits.
std::string BytesToStr(ByteCount count);

// The size of what the first directory entry matching path names, or -1. The file's data is
// never opened. On Windows the size comes from an attribute query of the found name, current
// even while a writer holds the file open, and from the entry itself when that query fails.
ByteCount GetSizeOfFile(const std::string& path);

// True when the first directory entry matching path is not a folder and its last-write time,
// in local time, lies in the DOS date range (1980-01-01 to 2107-12-31). On Windows a path whose
// full form does not fit MAX_PATH names no file.
bool FileExists(const std::string& path);

// Both answers from one look at one directory entry: nothing where FileExists would be false,
// otherwise the size that entry records. Never opens the file.
std::optional<ByteCount> ProbeFile(const std::string& path);

} // namespace trelvane
