#include "size/SizeText.h"

#include "size/DecimalSeparator.h"
#include "size/RoundHalfEven.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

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

// Four decimals with their trailing zeros dropped; nothing at all for none.
void AppendDecimals(std::string& text, std::uint64_t decimals, std::string_view separator) {
    if (decimals == 0) {
        return;
    }
    std::string digits = std::to_string(decimals);
    digits.insert(0, 4 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += separator;
    text += digits;
}

std::string FixedPointText(std::int64_t figure, std::string_view separator) {
    if (figure == 0) {
        return "0";
    }
    const std::uint64_t magnitude =
        figure < 0 ? 0 - static_cast<std::uint64_t>(figure) : static_cast<std::uint64_t>(figure);
    std::string text = figure < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    AppendDecimals(text, magnitude % 10000, separator);
    return text;
}

// Decimal digits of mantissa * 2^shift, exact for any finite long double. Base 10^9 limbs,
// least significant first: a static Windows build stays far smaller than with the
// library's long double printing.
std::string WholeText(std::uint64_t mantissa, int shift) {
    constexpr std::uint32_t Base = 1000000000;
    std::vector<std::uint32_t> limbs;
    for (; mantissa != 0; mantissa /= Base) {
        limbs.push_back(static_cast<std::uint32_t>(mantissa % Base));
    }
    while (shift > 0) {
        const int step = shift < 29 ? shift : 29; // A limb times 2^29 still fits 64 bits.
        shift -= step;
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = (std::uint64_t{limb} << step) + carry;
            limb = static_cast<std::uint32_t>(product % Base);
            carry = product / Base;
        }
        for (; carry != 0; carry /= Base) {
            limbs.push_back(static_cast<std::uint32_t>(carry % Base));
        }
    }
    if (limbs.empty()) {
        return "0";
    }
    std::string text = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string digits = std::to_string(limbs[i]);
        text.append(9 - digits.size(), '0');
        text += digits;
    }
    return text;
}

// Values whose figure does not fit 64 bits only come from callers passing huge, infinite or
// NaN values directly, so the magnitude is at least 2^49. They are written exactly, rounded
// to four decimals, instead of wrapping into a wrong figure: "nan", "inf" and "-inf" for the
// non-finite ones.
std::string OutOfRangeText(long double value, std::string_view separator) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = exponent - 64;
    if (shift >= 0) {
        return sign + WholeText(mantissa, shift);
    }
    // At most 14 bits below the point, so ten thousand times them fits 64 bits.
    const int bits = -shift;
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    std::uint64_t whole = mantissa >> bits;
    const std::uint64_t scaled = (mantissa & mask) * 10000;
    std::uint64_t decimals = scaled >> bits;
    const std::uint64_t rest = scaled & mask;
    const std::uint64_t half = std::uint64_t{1} << (bits - 1);
    if (rest > half || (rest == half && decimals % 2 != 0)) {
        ++decimals;
    }
    if (decimals == 10000) {
        ++whole;
        decimals = 0;
    }
    std::string text = sign + std::to_string(whole);
    AppendDecimals(text, decimals, separator);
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
