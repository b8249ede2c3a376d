#include "size/win32/Utf16.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

// The conversions are plain code, so they are tried on every build; wchar_t holds the
// 16-bit units on Windows and wider ones elsewhere.
namespace trelvane {
namespace {

std::wstring Units(std::initializer_list<unsigned> units) {
    std::wstring text;
    for (const unsigned unit : units) {
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

struct NameCase {
    const char* name;
    std::wstring wide;
    std::string narrow;
};
TRELVANE_PRINTS_AS_ITS_NAME(NameCase)

class Utf16Names : public testing::TestWithParam<NameCase> {};

// Every name Windows can hold has one spelling inside the program and comes back unchanged.
TEST_P(Utf16Names, RoundTripUnchanged) {
    const NameCase& c = GetParam();
    EXPECT_EQ(Utf16ToUtf8(c.wide), c.narrow);
    EXPECT_EQ(Utf8ToUtf16(c.narrow), c.wide);
    // Never the name with a replacement character in the unit's place.
    EXPECT_EQ(c.narrow.find("\xEF\xBF\xBD"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Names,
    testing::Values(
        NameCase{"empty", L"", ""}, NameCase{"ascii", L"x.bin", "x.bin"},
        NameCase{"two_and_three_bytes", Units({0x3A9, 0x65E5}), "\xCE\xA9\xE6\x97\xA5"},
        NameCase{"last_unit_before_the_surrogates", Units({0xD7FF}), "\xED\x9F\xBF"},
        NameCase{"first_unit_after_them", Units({0xE000}), "\xEE\x80\x80"},
        NameCase{"pair_is_one_code_point", Units({'a', 0xD83D, 0xDE00}), "a\xF0\x9F\x98\x80"},
        NameCase{"highest_code_point", Units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
        NameCase{"lone_high", Units({'x', 0xD800, '.', 'b'}), "x\xED\xA0\x80.b"},
        NameCase{"lone_high_at_the_end", Units({'x', 0xDBFF}), "x\xED\xAF\xBF"},
        NameCase{"lone_low", Units({'x', 0xDC00, '.'}), "x\xED\xB0\x80."},
        // From U+DFC0 up the second byte is BF, the last one a surrogate's form may have.
        NameCase{"lone_low_at_the_top_of_its_range", Units({'x', 0xDFC0, '.'}), "x\xED\xBF\x80."},
        NameCase{"reversed_pair", Units({0xDC00, 0xD800}), "\xED\xB0\x80\xED\xA0\x80"},
        NameCase{"two_highs", Units({0xD800, 0xD800, 0xDC00}), "\xED\xA0\x80\xF0\x90\x80\x80"},
        NameCase{"high_and_low_apart", Units({0xDBFF, '-', 0xDC00}), "\xED\xAF\xBF-\xED\xB0\x80"},
        NameCase{"two_lows", Units({0xDFFF, 0xDC00}), "\xED\xBF\xBF\xED\xB0\x80"},
        NameCase{"high_then_a_pair_then_low", Units({0xDBFF, 0xD800, 0xDC00, 0xDFFF}),
                 "\xED\xAF\xBF\xF0\x90\x80\x80\xED\xBF\xBF"}),
    [](const testing::TestParamInfo<NameCase>& p) { return p.param.name; });

struct BytesCase {
    const char* name;
    std::string narrow;
};
TRELVANE_PRINTS_AS_ITS_NAME(BytesCase)

class Utf16Bytes : public testing::TestWithParam<BytesCase> {};

// Bytes that spell no unit name no file, rather than one with a replacement character.
TEST_P(Utf16Bytes, NameNoFile) {
    EXPECT_EQ(Utf8ToUtf16(GetParam().narrow), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf16Bytes,
                         testing::Values(BytesCase{"byte_ff", "y\xFF.bin"},
                                         BytesCase{"lone_continuation", "\x80"},
                                         BytesCase{"cut_short", "a\xE6\x97"},
                                         BytesCase{"overlong_slash", "\xC0\xAF"},
                                         BytesCase{"overlong_three_bytes", "\xE0\x9F\xBF"},
                                         BytesCase{"surrogate_cut_short", "\xED\xA0"},
                                         BytesCase{"surrogate_bad_last_byte", "\xED\xA0\x41"},
                                         BytesCase{"above_10ffff", "\xF4\x90\x80\x80"},
                                         BytesCase{"lead_f5", "\xF5\x80\x80\x80"},
                                         // A pair as two surrogates' bytes, which would be
                                         // a second spelling of F0 90 80 80.
                                         BytesCase{"cesu8_first_pair", "\xED\xA0\x80\xED\xB0\x80"},
                                         BytesCase{"cesu8_last_pair", "a\xED\xAF\xBF\xED\xBF\xBF"},
                                         BytesCase{"cesu8_pair_after_a_lone_high",
                                                   "\xED\xA0\x80\xED\xA0\x80\xED\xB0\x80"}),
                         [](const testing::TestParamInfo<BytesCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
