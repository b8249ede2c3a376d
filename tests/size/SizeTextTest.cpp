/*
 * Pins down how byte counts become text: which unit is chosen, how the figure is rounded and how
 * it is spelled. Tables feed single values to SizeToStr and ScaleSize, and a sweep over very large
 * values compares SizeToStr with std::to_chars. Except where the locale itself is tested,
 * SizeToStr is given its separator, so those results do not depend on the process's locale.
 * SizeUnitName and BytesToStr are checked directly.
 */
#include "size/SizeText.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace trelvane {
namespace {

// One value and its exact text in style 1 with "." as separator.
struct TextCase {
    const char* name;
    long double value;
    const char* text;
};
TRELVANE_PRINTS_AS_ITS_NAME(TextCase)

std::string CaseName(const testing::TestParamInfo<TextCase>& info) {
    // gtest takes only letters, digits and underscores in these names, and they must be unique
    // within one instantiation.
    return info.param.name;
}

class SizeToStrShort : public testing::TestWithParam<TextCase> {};

TEST_P(SizeToStrShort, GivesText) {
    EXPECT_EQ(SizeToStr(1, GetParam().value, "."), GetParam().text);
}

// A value moves to the next unit only when it is above 1024, so 1024 stays in bytes and 1025
// becomes kB. The unit is settled before rounding: 1073741800 is 1023.99998 MB and shows as 1024
// MB, not 1 GB. At most four decimals are kept, ties go to the even digit and trailing zeros are
// dropped: 1056 / 1024 = 1.03125 gives 1.0312, while 1120 / 1024 = 1.09375 gives 1.0938.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, SizeToStrShort,
    testing::Values(
        TextCase{"0_is_bare_zero", 0, "0 B"}, TextCase{"1_byte", 1, "1 B"},
        TextCase{"1023_stays_bytes", 1023, "1023 B"}, TextCase{"1024_stays_bytes", 1024, "1024 B"},
        TextCase{"1025_becomes_kB", 1025, "1.001 kB"},
        TextCase{"1056_tie_goes_down_to_even", 1056, "1.0312 kB"},
        TextCase{"1120_tie_goes_up_to_even", 1120, "1.0938 kB"},
        TextCase{"1536_one_decimal", 1536, "1.5 kB"}, TextCase{"2047_below_2_kB", 2047, "1.999 kB"},
        TextCase{"2048_whole_kB", 2048, "2 kB"}, TextCase{"1048064_half_kB", 1048064, "1023.5 kB"},
        TextCase{"1048575_just_below_MB", 1048575, "1023.999 kB"},
        TextCase{"1048576_stays_kB", 1048576, "1024 kB"},
        TextCase{"1048577_becomes_MB", 1048577, "1 MB"},
        TextCase{"1073741800_rounds_to_1024_MB", 1073741800, "1024 MB"},
        TextCase{"1073741824_stays_MB", 1073741824, "1024 MB"},
        TextCase{"1073741825_becomes_GB", 1073741825, "1 GB"},
        TextCase{"1610612736_one_and_a_half_GB", 1610612736, "1.5 GB"},
        TextCase{"int32_max_rounds_to_2_GB", 2147483647, "2 GB"},
        TextCase{"minus_1_never_scaled", -1, "-1 B"},
        TextCase{"minus_2000_never_scaled", -2000, "-2000 B"},
        TextCase{"int32_min_never_scaled", -2147483648.0L, "-2147483648 B"},
        TextCase{"5_GiB", 5368709120.0L, "5 GB"},
        TextCase{"int64_max_rounds_to_8_EB", 9223372036854775807.0L, "8 EB"},
        TextCase{"int64_min_never_scaled", -9223372036854775807.0L - 1, "-9223372036854775808 B"},
        TextCase{"1025_YB_stays_YB", 1025.0L * 1208925819614629174706176.0L, "1025 YB"}),
    CaseName);

// Figures that do not fit 64 bits are written out exactly instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    BeyondFixedPoint, SizeToStrShort,
    testing::Values(
        TextCase{"minus_1e20_written_exactly", -1e20L, "-100000000000000000000 B"},
        TextCase{"2_pow_53_YB_written_exactly", 9007199254740992.0L * 1208925819614629174706176.0L,
                 "9007199254740992 YB"},
        TextCase{"infinity", std::numeric_limits<long double>::infinity(), "inf YB"},
        TextCase{"minus_infinity", -std::numeric_limits<long double>::infinity(), "-inf B"},
        // 2^50 plus a fraction: the decimals are rounded like the fixed-point figures.
        TextCase{"fraction_tie_goes_down_to_even", -(1125899906842624.0L + 1.0L / 32),
                 "-1125899906842624.0312 B"},
        TextCase{"fraction_tie_goes_up_to_even",
                 (1125899906842624.0L + 3.0L / 32) * 1024 * 1024 * 1024 * 1024 * 1024 * 1024 *
                     1024 * 1024,
                 "1125899906842624.0938 YB"},
        TextCase{"smallest_fraction_kept", -(1125899906842624.0L + 1.0L / 4096),
                 "-1125899906842624.0002 B"},
        TextCase{"limb_boundary_keeps_inner_zeros", -1000000000000000000000000000.0L,
                 "-1000000000000000000000000000 B"}),
    CaseName);

// Every finite value beyond the fixed point matches the standard library's exact printing.
TEST(SizeToStr, BeyondFixedPointMatchesExactPrinting) {
    // Gives the reference text: std::to_chars with four fixed decimals, then shortened the way
    // SizeToStr shortens its figures.
    const auto exact = [](long double value) {
        // The largest 80-bit long double has 4933 digits before the point, so the sign, the point
        // and four decimals fit as well.
        std::array<char, 5200> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, 4);
        std::string text(buffer.data(), result.ptr);
        // Four decimals are always printed, so the zeros removed here stand after the point and
        // those of a whole number stay. "-1024.0000" becomes "-1024." and then loses its point.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    };
    // Negative values are never scaled, so each is written as it is.
    std::vector<long double> values = {std::numeric_limits<long double>::lowest()};
    // Across the exponents where bits below the point remain, and far beyond them.
    for (int exponent = 50; exponent < 16384; exponent += exponent < 70 ? 1 : 331) {
        // The exponent goes up by 1 from 50 to 70 and then by 331 up to 16289, so doubling the
        // power below stays within the range of an 80-bit long double.
        const long double power = std::ldexp(1.0L, exponent);
        values.push_back(-power);
        // In a 64-bit significand the last bit of such a value is worth 2^(exponent - 63), so this
        // sets a pattern in the lowest bits.
        values.push_back(-(power + std::ldexp(1.0L, exponent - 63) * 12345));
        // The last value before the next power of two, with all 64 significant bits set.
        values.push_back(-(power * 2 - std::ldexp(1.0L, exponent - 63)));
    }
    for (const long double value : values) {
        EXPECT_EQ(SizeToStr(1, value, "."), exact(value) + " B") << static_cast<double>(value);
    }
}

TEST(SizeToStr, NanGivesNanText) {
    // The sign of a NaN is left open, but the unit is not: it must stay at bytes.
    const std::string text = SizeToStr(1, std::numeric_limits<long double>::quiet_NaN(), ".");
    EXPECT_TRUE(text == "nan B" || text == "-nan B") << text;
}

TEST(SizeToStr, StylesAndSeparator) {
    EXPECT_EQ(SizeToStr(2, 1, "."), "1 Byte");
    EXPECT_EQ(SizeToStr(2, 0, "."), "0 Byte");
    EXPECT_EQ(SizeToStr(2, 1536, "."), "1.5 Kilobyte");
    // Style 3 has no unit names, yet the space after the figure remains.
    EXPECT_EQ(SizeToStr(3, 1536, "."), "1.5 ");
    EXPECT_EQ(SizeToStr(1, 1536, ","), "1,5 kB");
    EXPECT_EQ(SizeToStr(1, 1536, "\u066b"), "1\u066b5 kB");
}

TEST(SizeToStr, UsesTheLocaleSeparatorInForce) {
    // The test main runs in the C locale.
    EXPECT_EQ(SizeToStr(1, 1536), "1.5 kB");
}

TEST(SizeUnitName, EveryIndexAndStyle) {
    const char* shortNames[] = {"B", "kB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    const char* longNames[] = {"Byte",     "Kilobyte", "Megabyte", "Gigabyte", "Terabyte",
                               "Petabyte", "Exabyte",  "Zetabyte", "Yotabyte"};
    // Units are counted from 1, so index i belongs to array element i - 1. Styles other than 1 and
    // 2 give an empty name.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(SizeUnitName(i, 1), shortNames[i - 1]);
        EXPECT_EQ(SizeUnitName(i, 2), longNames[i - 1]);
        EXPECT_EQ(SizeUnitName(i, 0), "");
        EXPECT_EQ(SizeUnitName(i, 3), "");
    }
    // Indexes on either side of 1 to 9 give an empty name instead of reading past the names.
    for (int index : {-1, 0, 10}) {
        EXPECT_EQ(SizeUnitName(index, 1), "") << index;
        EXPECT_EQ(SizeUnitName(index, 2), "") << index;
    }
}

// value and index go in, scaled and scaledIndex are what ScaleSize must leave in the same two
// variables.
struct ScaleCase {
    const char* name;
    long double value;
    int index;
    long double scaled;
    int scaledIndex;
};
TRELVANE_PRINTS_AS_ITS_NAME(ScaleCase)

class ScaleSizeCases : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleSizeCases, ScalesValueAndIndex) {
    long double value = GetParam().value;
    int index = GetParam().index;
    ScaleSize(value, index);
    // Exact comparison works here because dividing by 1024 changes only the exponent of a binary
    // floating-point value.
    EXPECT_EQ(value, GetParam().scaled);
    EXPECT_EQ(index, GetParam().scaledIndex);
}

// A start index of 0 counts as 1: 1048576 is divided once, to 1024 at index 2, and stops there
// because 1024 is not above 1024. At index 9 or beyond nothing is divided, however large the
// value. 2^80 * 4096 from index 1 takes eight divisions and ends as 4096 at index 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleSizeCases,
    testing::Values(ScaleCase{"MiB_from_0_stops_at_1024_kB", 1048576, 0, 1024, 2},
                    ScaleCase{"start_index_3_counts_on", 2048, 3, 2, 4},
                    ScaleCase{"start_index_9_left_alone", 5000, 9, 5000, 9},
                    ScaleCase{"start_index_12_left_alone", 5000, 12, 5000, 12},
                    ScaleCase{"negative_never_scaled", -3000, 0, -3000, 1},
                    ScaleCase{"1024_not_scaled", 1024, 0, 1024, 1},
                    ScaleCase{"stops_at_YB", 1208925819614629174706176.0L * 4096, 1, 4096, 9}),
    [](const testing::TestParamInfo<ScaleCase>& p) { return p.param.name; });

// Counts are written in full, with no unit, grouping or scaling, over the whole signed 64-bit
// range.
TEST(BytesToStr, PlainDigits) {
    EXPECT_EQ(BytesToStr(0), "0");
    EXPECT_EQ(BytesToStr(1048576), "1048576");
    EXPECT_EQ(BytesToStr(-1), "-1");
    EXPECT_EQ(BytesToStr(2147483647), "2147483647");
    EXPECT_EQ(BytesToStr(-2147483648LL), "-2147483648");
    EXPECT_EQ(BytesToStr(5368709120LL), "5368709120");
    EXPECT_EQ(BytesToStr(std::numeric_limits<ByteCount>::max()), "9223372036854775807");
    // The smallest count has no positive counterpart in 64 bits, so negating it first would
    // overflow.
    EXPECT_EQ(BytesToStr(std::numeric_limits<ByteCount>::min()), "-9223372036854775808");
}

} // namespace
} // namespace trelvane
