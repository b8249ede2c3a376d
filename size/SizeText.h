#pragma once

#include <cstdint>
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

} // namespace trelvane
