#include "size/SizeText.h"

#include "size/DecimalSeparator.h"
#include "size/RoundHalfEven.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace trelvane {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the figures rely on the 80-bit extended type");

namespace {

constexpr int MaxUnitIndex = 9;

constexpr std::array<std::string_view, MaxUnitIndex> ShortNames = {"B",  "kB", "MB", "GB", "TB",
                                                                   "PB", "EB", "ZB", "YB"};
constexpr std::array<std::string_view, MaxUnitIndex> LongNames = {
    "Byte",     "Kilobyte", "Megabyte", "Gigabyte", "Terabyte",
    "Petabyte", "Exabyte",  "Zetabyte", "Yotabyte"};

std::string FixedPointText(std::int64_t figure, std::string_view separator) {
    if (figure == 0) {
        return "0";
    }
    const std::uint64_t magnitude =
        figure < 0 ? 0 - static_cast<std::uint64_t>(figure) : static_cast<std::uint64_t>(figure);
    std::string text = figure < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    if (const std::uint64_t fraction = magnitude % 10000; fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += separator;
        text += digits;
    }
    return text;
}

// Values whose figure does not fit 64 bits only come from callers passing huge, infinite or
// NaN values directly. They are written exactly, rounded to four decimals, instead of
// wrapping into a wrong figure: "nan", "inf" and "-inf" for the non-finite ones.
std::string OutOfRangeText(long double value, std::string_view separator) {
    std::array<char, 5200> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, 4);
    if (ec != std::errc{}) {
        return "?";
    }
    std::string text(buffer.data(), end);
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        } else {
            text.replace(point, 1, separator);
        }
    }
    return text;
}

} // namespace

std::string SizeUnitName(int index, int style) {
    if (index < 1 || index > MaxUnitIndex) {
        return {};
    }
    const auto i = static_cast<std::size_t>(index - 1);
    switch (style) {
    case 1:
        return std::string(ShortNames[i]);
    case 2:
        return std::string(LongNames[i]);
    default:
        return {};
    }
}

void ScaleSize(long double& value, int& index) {
    if (index == 0) {
        index = 1;
    }
    while (value > 1024.0L && index < MaxUnitIndex) {
        value /= 1024.0L;
        ++index;
    }
}

std::string SizeToStr(int style, long double value, std::string_view decimalSeparator) {
    long double scaled = value;
    int index = 0;
    ScaleSize(scaled, index);

    // 2^63: the first value that no longer fits a signed 64-bit figure.
    constexpr long double Limit = 9223372036854775808.0L;
    const long double figure = RoundHalfEven(scaled * 10000.0L);
    std::string number = (figure >= -Limit && figure < Limit)
                             ? FixedPointText(static_cast<std::int64_t>(figure), decimalSeparator)
                             : OutOfRangeText(scaled, decimalSeparator);
    return number + " " + SizeUnitName(index, style);
}

std::string SizeToStr(int style, long double value) {
    return SizeToStr(style, value, DecimalSeparator());
}

std::string BytesToStr(ByteCount count) {
    return std::to_string(count);
}

} // namespace trelvane
