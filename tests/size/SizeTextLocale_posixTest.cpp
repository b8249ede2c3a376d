/*
 * Checks that size and speed texts take their decimal separator from the C locale the process runs
 * in. The fixture switches the whole process to the case's locale before a test and back to "C"
 * after it. The tests build the expected text with the case's separator and compare it with
 * SizeToStr and with what a fake window shows after a tick.
 */
#include "size/SizeText.h"

#include "CaseName.h"
#include "TempDir.h"
#include "ui/FakeWindow.h"
#include "ui/Ticks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace trelvane {
namespace {

struct LocaleCase {
    const char* name;
    const char* locale;
    const char* separator;
};
TRELVANE_PRINTS_AS_ITS_NAME(LocaleCase)

// Runs each case in a real locale built from the system's locale sources next to the tests.
class LocaleFigures : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override {
        ::setenv("LOCPATH", TRELVANE_TEST_LOCALE_DIR, 1);
        // LOCPATH has to be set before this call, which looks the locale up there. On a null
        // result the test body is skipped, as it would run in the wrong locale.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam().locale), nullptr)
            << GetParam().locale << " is not in " << TRELVANE_TEST_LOCALE_DIR;
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }

    std::string Figure(const char* whole, const char* decimals, const char* unit) const {
        return std::string(whole) + GetParam().separator + decimals + unit;
    }
};

TEST_P(LocaleFigures, SizeTextsUseTheLocalesSeparator) {
    EXPECT_EQ(SizeToStr(1, 1536), Figure("1", "5", " kB"));
    EXPECT_EQ(SizeToStr(2, 1610612736), Figure("1", "5", " Gigabyte"));
    // A whole figure has no decimals and so no separator.
    EXPECT_EQ(SizeToStr(1, 2048), "2 kB");
}

TEST_P(LocaleFigures, TickShowsTheLocalesSeparator) {
    const test::TempDir dir;
    test::FakeWindow window;
    window.path = dir / "growing.log";
    test::ResizeFile(window.path, 1536);
    test::Tick(window);
    EXPECT_EQ(window.size(), Figure("1", "5", " kB"));
    EXPECT_EQ(window.speed(), "0 b/s");

    test::ResizeFile(window.path, 3328);
    test::Tick(window);
    EXPECT_EQ(window.size(), Figure("3", "25", " kB"));
    // The file grew by 3328 - 1536 = 1792 bytes in one tick, which is 1.75 kB.
    EXPECT_EQ(window.speed(), Figure("1", "75", " kB/s"));
    EXPECT_EQ(window.peak(), Figure("1", "75", " kB/s"));
    EXPECT_EQ(window.title, Figure("1", "75", " kB/s"));
}

// U+066B takes two bytes in UTF-8, so a separator cut to one char would fail here.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleFigures,
                         testing::Values(LocaleCase{"de_DE_comma", "de_DE.UTF-8", ","},
                                         LocaleCase{"ps_AF_two_byte_separator", "ps_AF.UTF-8",
                                                    "\u066b"}),
                         [](const testing::TestParamInfo<LocaleCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
