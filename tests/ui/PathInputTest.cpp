#include "ui/PathInput.h"

#include <gtest/gtest.h>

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
    const std::wstring kept(GetParam().kept.begin(), GetParam().kept.end());
    EXPECT_EQ(PastedText(wide), kept);
}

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
    EXPECT_EQ(PastedText(std::wstring_view(L"C:\\\u00e5\U0001F600\r\n")), L"C:\\\u00e5\U0001F600");
}

} // namespace
} // namespace trelvane
