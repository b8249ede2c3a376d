/*
 * Checks the two ways a path comes in from outside the program: PastedText strips line breaks from
 * the end of pasted text, narrow or wide, and LocalFileBytes turns a dropped file address into the
 * raw bytes of a local path, or into nothing. Both run from tables of named cases, and a plain
 * test adds pasted text outside ASCII.
 */
#include "ui/PathInput.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace trelvane {
namespace {

struct PasteCase {
    const char* name;
    std::string_view pasted;
    std::string_view kept;
};

class PastedTextTest : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedTextTest, DropsOnlyTrailingLineBreaks) {
    EXPECT_EQ(PastedText(GetParam().pasted), GetParam().kept);
    // The wide form, as Windows' clipboard gives it, follows the same rule.
    const std::wstring wide(GetParam().pasted.begin(), GetParam().pasted.end());
    // Copying char by char widens correctly only while the table is ASCII. A UTF-8 sequence would
    // become one wide character per byte, so such names belong in the multibyte test below.
    const std::wstring kept(GetParam().kept.begin(), GetParam().kept.end());
    EXPECT_EQ(PastedText(wide), kept);
}

// Only the run of CR and LF at the very end goes, in whatever order: "/tmp/a\n\r\n\n" loses four
// characters. A blank or tab ends the run and stays, since a file name may end in one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PastedTextTest,
    testing::Values(PasteCase{"plain_path_unchanged", "/tmp/a.iso", "/tmp/a.iso"},
                    PasteCase{"newline_dropped", "/tmp/a.iso\n", "/tmp/a.iso"},
                    PasteCase{"crlf_dropped", "C:\\a.iso\r\n", "C:\\a.iso"},
                    PasteCase{"several_breaks_dropped", "/tmp/a\n\r\n\n", "/tmp/a"},
                    PasteCase{"trailing_blank_kept", "/tmp/name \n", "/tmp/name "},
                    PasteCase{"leading_blank_and_break_kept", "\n /tmp/a", "\n /tmp/a"},
                    PasteCase{"inner_break_kept", "/tmp/a\nb\n", "/tmp/a\nb"},
                    PasteCase{"tab_kept", "/tmp/a\t", "/tmp/a\t"},
                    PasteCase{"only_breaks_become_empty", "\r\n", ""},
                    PasteCase{"empty_stays_empty", "", ""}),
    [](const testing::TestParamInfo<PasteCase>& p) { return p.param.name; });

TEST(PastedTextTest, KeepsMultibyteCharactersWhole) {
    EXPECT_EQ(PastedText("/tmp/f\xc3\xa5l\n"), "/tmp/f\xc3\xa5l");
    // The last character takes two units where wchar_t has 16 bits and one where it has 32; both
    // forms must survive the trimming.
    EXPECT_EQ(PastedText(std::wstring_view(L"C:\\\u00e5\U0001F600\r\n")), L"C:\\\u00e5\U0001F600");
}

struct DropCase {
    const char* name;
    std::string_view address;
    // Without a value the address is refused, which is not the same as an empty path.
    std::optional<std::string> bytes;
};
TRELVANE_PRINTS_AS_ITS_NAME(DropCase)

class LocalFileBytesTest : public testing::TestWithParam<DropCase> {};

// A dropped address names the bytes it spells on this machine, or no file at all: never the
// same path on another machine, nor a name with a replacement character in it.
TEST_P(LocalFileBytesTest, KeepsTheBytesOfThisMachinesFiles) {
    EXPECT_EQ(LocalFileBytes(GetParam().address), GetParam().bytes);
}

// Escapes are decoded once, to bytes and not to characters: %e9 gives the single byte E9, %C3%A9
// gives two bytes. A broken escape or %00 refuses the whole address. An empty host and localhost
// in either case mean this machine, but localhost with a port does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalFileBytesTest,
    testing::Values(
        DropCase{"no_host", "file:///tmp/a.iso", "/tmp/a.iso"},
        DropCase{"no_authority", "file:/tmp/a.iso", "/tmp/a.iso"},
        DropCase{"no_host_byte_not_utf8", "file:///tmp/y%FF.bin", "/tmp/y\xFF.bin"},
        DropCase{"localhost_byte_not_utf8", "file://localhost/tmp/y%FF.bin", "/tmp/y\xFF.bin"},
        DropCase{"localhost_in_capitals", "FILE://LocalHost/tmp/a", "/tmp/a"},
        DropCase{"escapes_of_either_case", "file:///%e9t%C3%A9%20%2f%25", "/\xE9t\xC3\xA9 /%"},
        DropCase{"query_and_fragment_left_out", "file:///tmp/a?x=1#top", "/tmp/a"},
        DropCase{"another_host", "file://host/tmp/%FF", std::nullopt},
        DropCase{"another_host_that_starts_alike", "file://localhost.example/tmp/a", std::nullopt},
        DropCase{"host_with_a_port", "file://localhost:21/tmp/a", std::nullopt},
        DropCase{"host_without_a_path", "file://localhost", std::nullopt},
        DropCase{"escape_cut_short", "file:///tmp/a%F", std::nullopt},
        DropCase{"escape_not_hex", "file:///tmp/a%G0", std::nullopt},
        DropCase{"zero_byte", "file:///tmp/a%00b", std::nullopt},
        DropCase{"relative_path", "file:a.iso", std::nullopt},
        DropCase{"web_address", "https://example.org/x.iso", std::nullopt},
        DropCase{"scheme_alike", "files:///tmp/a", std::nullopt},
        DropCase{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<DropCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
