/*
 * Checks that size and speed texts follow the decimal symbol in the user's regional settings, both
 * from SizeToStr and in the main window. The fixture changes the symbol after the base class has
 * set up and restores it before the base class tears down, announcing it each time, so a test body
 * starts with the new symbol in force.
 */
#include "size/SizeText.h"

#include "CaseName.h"
#include "MainWindowFixture.h"
#include "TempDir.h"
#include "size/win32/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace trelvane {
namespace {

struct SeparatorCase {
    const char* name;
    const wchar_t* symbol; // as the user sets it in the regional settings
    const char* separator;
};
TRELVANE_PRINTS_AS_ITS_NAME(SeparatorCase)

// The user changes the decimal symbol while the program runs, and the system announces it.
class LocaleFigures : public test::MainWindowFixture,
                      public testing::WithParamInterface<SeparatorCase> {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The old symbol is read before it is overwritten, because SetLocaleInfoW changes the
        // user's own settings, which outlast the process.
        ASSERT_GT(::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original, 8), 0);
        ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, GetParam().symbol));
        AnnounceChange();
    }
    void TearDown() override {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original);
        AnnounceChange();
        MainWindowFixture::TearDown();
    }

    // Waits for the receiving windows instead of posting, so that they can act on the change
    // before the test goes on. The 5 s limit and SMTO_ABORTIFHUNG keep a window that does not
    // answer from holding up the run for good.
    static void AnnounceChange() {
        ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                              reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000, nullptr);
    }

    std::string Figure(const char* whole, const char* decimals, const char* unit) const {
        return std::string(whole) + GetParam().separator + decimals + unit;
    }

    wchar_t original[8] = {};
};

TEST_P(LocaleFigures, SizeTextsUseTheUsersSeparator) {
    EXPECT_EQ(SizeToStr(1, 1536), Figure("1", "5", " kB"));
    EXPECT_EQ(SizeToStr(2, 1610612736), Figure("1", "5", " Gigabyte"));
}

TEST_P(LocaleFigures, TicksShowTheUsersSeparator) {
    const test::TempDir dir;
    const std::string path = dir / "growing.log";
    test::ResizeFile(path, 1536);
    SetPath(*Utf8ToUtf16(path));
    // This size has to be seen before the file grows, as the speed comes from the difference: 3328
    // - 1536 = 1792 bytes, or 1.75 kB.
    EXPECT_TRUE(Pump([&] { return Size() == Figure("1", "5", " kB"); })) << Size();
    test::ResizeFile(path, 3328);
    EXPECT_TRUE(Pump([&] { return Speed() == Figure("1", "75", " kB/s"); })) << Speed();
    // Read without another wait, so size, peak and title must have changed along with the speed.
    EXPECT_EQ(Size(), Figure("3", "25", " kB"));
    EXPECT_EQ(Peak(), Figure("1", "75", " kB/s"));
    EXPECT_EQ(*Utf8ToUtf16(Speed()), ApplicationText());
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, LocaleFigures,
    testing::Values(SeparatorCase{"comma", L",", ","},
                    SeparatorCase{"arabic_decimal_separator", L"\u066b", "\u066b"}),
    [](const testing::TestParamInfo<SeparatorCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
