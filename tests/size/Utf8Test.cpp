/*
 * Checks how text is split into UTF-8 characters, with well-formed sequences and malformed ones
 * from both sides of the encoding's limits. Each case is counted by stepping through it with
 * Utf8CharLength. Outside Windows the same count must also hold for "?" in MatchesWildcard and for
 * a probe of a real file.
 */
#include "size/Utf8.h"

#ifndef _WIN32
#include "size/FileProbe.h"
#include "size/SizeText.h"

#include "ProbeAnswer.h"
#include "TempDir.h"
#endif

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace trelvane {
namespace {

// How many characters the probe sees in text.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // The loop ends only because Utf8CharLength gives at least 1 for malformed bytes too.
    for (std::size_t at = 0; at < text.size(); at += Utf8CharLength(text, at)) {
        ++count;
    }
    return count;
}

// characters is the number of steps expected: 1 for a well-formed sequence, otherwise its number
// of bytes.
struct Utf8Case {
    const char* name;
    const char* text;
    std::size_t characters;
};
TRELVANE_PRINTS_AS_ITS_NAME(Utf8Case)

class Utf8Characters : public testing::TestWithParam<Utf8Case> {};

// A malformed sequence is one character per byte, so "?" never swallows it whole.
TEST_P(Utf8Characters, EachMalformedByteIsACharacterOfItsOwn) {
    const std::string text = GetParam().text;
    const std::size_t characters = GetParam().characters;
    EXPECT_EQ(CharacterCount(text), characters);
#ifndef _WIN32
    EXPECT_EQ(MatchesWildcard("?", text), characters == 1);
    EXPECT_TRUE(MatchesWildcard(std::string(characters, '?'), text));
    // One "?" too many must fail, so "?" cannot match nothing.
    EXPECT_FALSE(MatchesWildcard(std::string(characters + 1, '?'), text));

    // The same through the probe, on a real file carrying the bytes in its name.
    const test::TempDir dir;
    // The leading x is matched literally, which leaves the case's bytes to the wildcards. The size
    // 7 shows that this file was found.
    test::ResizeFile(dir / ("x" + text), 7);
    EXPECT_EQ(test::SizeAt(dir / "x?"),
              characters == 1 ? std::optional<ByteCount>(7) : std::nullopt);
    EXPECT_EQ(test::SizeAt(dir / ("x" + std::string(characters, '?'))), 7);
#endif
}

// The cases sit in pairs around a limit: ED 9F BF is U+D7FF and counts as 1, while ED A0 80 would
// be the surrogate U+D800 and counts as 3. A lone 80 is malformed but a single byte, so one "?"
// matches it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Characters,
    testing::Values(Utf8Case{"ascii", "a", 1}, Utf8Case{"two_byte_smallest", "\xC2\x80", 1},
                    Utf8Case{"lead_C0_overlong", "\xC0\xAF", 2},
                    Utf8Case{"lead_C1_overlong", "\xC1\xBF", 2},
                    Utf8Case{"three_byte_smallest", "\xE0\xA0\x80", 1},
                    Utf8Case{"three_byte_overlong", "\xE0\x80\x80", 3},
                    Utf8Case{"last_before_surrogates", "\xED\x9F\xBF", 1},
                    Utf8Case{"surrogate_first", "\xED\xA0\x80", 3},
                    Utf8Case{"surrogate_last", "\xED\xBF\xBF", 3},
                    Utf8Case{"first_after_surrogates", "\xEE\x80\x80", 1},
                    Utf8Case{"four_byte_smallest", "\xF0\x90\x80\x80", 1},
                    Utf8Case{"four_byte_overlong", "\xF0\x8F\xBF\xBF", 4},
                    Utf8Case{"largest_code_point", "\xF4\x8F\xBF\xBF", 1},
                    Utf8Case{"above_largest_code_point", "\xF4\x90\x80\x80", 4},
                    Utf8Case{"lead_F5", "\xF5\x80\x80\x80", 4},
                    Utf8Case{"cut_short", "\xE2\x82", 2}, Utf8Case{"lone_continuation", "\x80", 1}),
    [](const testing::TestParamInfo<Utf8Case>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
