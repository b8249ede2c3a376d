#include "MainWindowFixture.h"
#include "ui/Schemes.h"
#include "ui/win32/TGauge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

// The gauge under the colour schemes users run. Wine neither tells a running program that
// the colours changed nor changes them in another process, so the test sets them in its own
// process and sends the message Windows broadcasts.
namespace trelvane {
namespace {

using test::SchemeCase;

constexpr int Elements[] = {COLOR_BTNFACE, COLOR_WINDOWTEXT, COLOR_BTNSHADOW, COLOR_HIGHLIGHT};

COLORREF Ref(TRgb rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

TRgb Rgb(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

class GaugeInScheme : public test::MainWindowFixture,
                      public testing::WithParamInterface<SchemeCase> {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < std::size(Elements); ++i) {
            saved_[i] = ::GetSysColor(Elements[i]);
        }
        MainWindowFixture::SetUp();
    }
    // The colours go back: wine keeps them for the programs started after this one.
    void TearDown() override {
        ::SetSysColors(static_cast<int>(std::size(Elements)), Elements, saved_);
        MainWindowFixture::TearDown();
    }

    void UseScheme(const TScheme& scheme) {
        const COLORREF colours[] = {Ref(scheme.button), Ref(scheme.windowText),
                                    Ref(scheme.buttonShadow), Ref(scheme.highlight)};
        ASSERT_TRUE(::SetSysColors(static_cast<int>(std::size(Elements)), Elements, colours));
        ::SendMessageW(form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    }

    // What the screen shows of the group box at a point, once the window has painted what
    // it was asked to.
    TRgb Pixel(int x, int y) const {
        ::UpdateWindow(form->Handle());
        const HWND box = form->GroupBox1()->Handle();
        const HDC dc = ::GetDC(box);
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(box, dc);
        return Rgb(colour);
    }

private:
    COLORREF saved_[std::size(Elements)] = {};
};

// The window at half the peak, painted before the change and again after it: the outline against
// the group box just above the gauge, the band against the inside beside it.
TEST_P(GaugeInScheme, StandsOutAfterTheSchemeChanges) {
    const SchemeCase& c = GetParam();
    form->SetPeakProgress(50);
    ASSERT_TRUE(Pump([] { return true; }));
    const RECT gauge = test::RectInParent(form->gPeak1()->Handle());
    const TRgb before = Pixel(gauge.left + 11, gauge.top);
    ASSERT_EQ(before, test::Hex(0x000000)); // Wine's own scheme is a light one.

    UseScheme(c.scheme);
    const TRgb around = Pixel(gauge.left + 11, gauge.top - 1);
    const TRgb outline = Pixel(gauge.left + 11, gauge.top);
    const TRgb band = Pixel(gauge.left + 5, gauge.top + 5);
    const TRgb inside = Pixel(gauge.left + 15, gauge.top + 5);
    const double outlineRatio = ContrastRatio(outline, around);
    const double bandRatio = ContrastRatio(band, inside);
    std::printf("%-20s outline %5.2f:1  band %5.2f:1\n", c.name, outlineRatio, bandRatio);
    EXPECT_EQ(around, c.scheme.window);
    EXPECT_EQ(outline, c.outline);
    EXPECT_EQ(Pixel(gauge.left, gauge.top + 5), c.outline);
    EXPECT_EQ(band, c.band);
    EXPECT_EQ(inside, c.scheme.button);
    EXPECT_NEAR(outlineRatio, c.outlineRatio, 0.01);
    EXPECT_NEAR(bandRatio, c.bandRatio, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Schemes, GaugeInScheme,
                         testing::Values(test::WindowsClassic, test::HighContrastWhite,
                                         test::HighContrastBlack, test::WindowsDarkSet),
                         [](const testing::TestParamInfo<SchemeCase>& p) { return p.param.name; });

// Wine repaints every window of the process itself after SetSysColors, so the window's own
// answer to each message of a change is seen as the paint it asks for.
TEST_F(GaugeInScheme, EachMessageOfAChangeRepaintsTheWindow) {
    const HWND gauge = form->gPeak1()->Handle();
    const HWND label = form->lblDispSpeed1()->Handle();
    for (const UINT message :
         {UINT{WM_SYSCOLORCHANGE}, UINT{WM_THEMECHANGED}, UINT{WM_SETTINGCHANGE}}) {
        SCOPED_TRACE(message);
        ::UpdateWindow(form->Handle());
        ASSERT_FALSE(::GetUpdateRect(gauge, nullptr, FALSE));
        ::SendMessageW(form->Handle(), message, 0, 0);
        EXPECT_TRUE(::GetUpdateRect(gauge, nullptr, FALSE));
        EXPECT_TRUE(::GetUpdateRect(label, nullptr, FALSE));
    }
}

} // namespace
} // namespace trelvane
