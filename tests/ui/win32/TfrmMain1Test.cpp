#include "CaseName.h"
#include "MainWindowFixture.h"
#include "TempDir.h"
#include "WindowPicture.h"
#include "size/win32/Utf16.h"
#include "ui/CaptionInk.h"
#include "ui/DesignScale.h"
#include "ui/GaugeRule.h"
#include "ui/Ticks.h"
#include "ui/frmMain1Design.h"
#include "ui/win32/WindowDpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace trelvane {
namespace {

namespace design = frmMain1Design;
using test::RectInParent;

class MainWindow : public test::MainWindowFixture {
protected:
    HWND Control(design::Id id) const { return form->Control(id); }

    // The width of one line of text in the window's font.
    int TextWidth(const std::wstring& text) const {
        const HDC dc = ::GetDC(form->Handle());
        const auto font =
            reinterpret_cast<HFONT>(::SendMessageW(form->edtFile1(), WM_GETFONT, 0, 0));
        const HGDIOBJ previous = ::SelectObject(dc, font);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ::SelectObject(dc, previous);
        ::ReleaseDC(form->Handle(), dc);
        return extent.cx;
    }

    // Tells window it is now on a monitor of dpi, suggesting, as Windows does, the place at
    // the screen's corner, where even three times the design fits, and the size of its frame
    // around the design, designHeight high, at the new scale.
    static void MoveTo(HWND window, int dpi, int designHeight = design::ClientHeight) {
        RECT outer{};
        RECT client{};
        ::GetWindowRect(window, &outer);
        ::GetClientRect(window, &client);
        const int n = DesignScale(dpi);
        RECT suggested{0, 0, design::ClientWidth * n + (outer.right - outer.left) - client.right,
                       designHeight * n + (outer.bottom - outer.top) - client.bottom};
        SendDpiChanged(window, dpi, suggested);
    }

    static void SendDpiChanged(HWND window, int dpi, const RECT& suggested) {
        ::SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&suggested));
    }

    // What the screen shows of a window at a point of its client area.
    static COLORREF PixelOf(HWND window, int x, int y) {
        ::UpdateWindow(::GetAncestor(window, GA_ROOT));
        const HDC dc = ::GetDC(window);
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(window, dc);
        return colour;
    }

    // The client area, every control and the font at n times the design.
    void ExpectLayoutAt(int n) const {
        RECT client{};
        ::GetClientRect(form->Handle(), &client);
        EXPECT_EQ(client.right, design::ClientWidth * n);
        EXPECT_EQ(client.bottom, design::ClientHeight * n);
        for (const design::Control& control : design::Controls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND handle = Control(control.id);
            const RECT rect = RectInParent(handle);
            EXPECT_EQ(rect.left, control.left * n);
            EXPECT_EQ(rect.top, control.top * n);
            EXPECT_EQ(rect.bottom - rect.top, control.height * n);
            EXPECT_EQ(rect.right - rect.left, control.kind == design::Kind::Label
                                                  ? TextWidth(*Utf8ToUtf16(control.text))
                                                  : control.width * n);
            if (control.kind != design::Kind::Gauge) {
                LOGFONTW font{};
                const auto used = reinterpret_cast<HFONT>(::SendMessageW(handle, WM_GETFONT, 0, 0));
                ASSERT_EQ(::GetObjectW(used, sizeof font, &font), static_cast<int>(sizeof font));
                EXPECT_EQ(font.lfHeight, -design::FontPixelHeight * n);
            }
        }
    }
};

// Both programs draw the caption at the same pixels: the first ink of its text at the
// designed left edge, over the frame line, which runs on up to it.
TEST_F(MainWindow, GroupBoxCaptionStartsWhereTheDesignSays) {
    const HWND box = form->GroupBox1()->Handle();
    const auto lightness = [](COLORREF c) {
        return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
    };
    const int face = lightness(::GetSysColor(COLOR_BTNFACE));
    const int firstInk = test::FirstCaptionInk(
        [&](int x, int y) { return lightness(PixelOf(box, x, y)) < face - 64; });
    const HDC dc = ::GetDC(box);
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(box, WM_GETFONT, 0, 0)));
    ABC first{};
    ASSERT_TRUE(::GetCharABCWidthsW(dc, L'T', L'T', &first));
    ::SelectObject(dc, previous);
    ::ReleaseDC(box, dc);
    // A glyph that reaches left of its cell is cut at the caption's edge.
    EXPECT_EQ(firstInk, design::GroupBoxCaptionLeft + std::max(0, first.abcA));
    EXPECT_NE(PixelOf(box, design::GroupBoxCaptionLeft - 1, design::GroupBoxFrameTop),
              ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(MainWindow, WindowSettings) {
    const HWND window = form->Handle();
    EXPECT_EQ(test::TextOf(window), L"Trelvane");
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 242);
    EXPECT_EQ(client.bottom, 122);

    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    // Owned by the application window, so its caption never reaches the taskbar.
    EXPECT_EQ(::GetWindow(window, GW_OWNER), application.Handle());
    EXPECT_NE(::GetClassLongPtrW(window, GCLP_HICON), 0u);
    EXPECT_NE(::GetClassLongPtrW(window, GCLP_HICONSM), 0u);

    RECT outer{};
    ::GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, (::GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (::GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
}

TEST_F(MainWindow, ControlsStandWhereTheDesignPutsThem) {
    for (const design::Control& control : design::Controls) {
        SCOPED_TRACE(std::string(control.name));
        const HWND handle = Control(control.id);
        ASSERT_NE(handle, nullptr);
        const HWND parent =
            control.parent == design::Parent::Window ? form->Handle() : form->GroupBox1()->Handle();
        EXPECT_EQ(::GetParent(handle), parent);
        const RECT rect = RectInParent(handle);
        EXPECT_EQ(rect.left, control.left);
        EXPECT_EQ(rect.top, control.top);
        EXPECT_EQ(rect.bottom - rect.top, control.height);
        if (control.kind == design::Kind::Label) {
            // Labels take the width of their text. Wine's Tahoma is a pixel or three wider
            // than Windows' for most of the design's texts, so the design widths are no measure.
            EXPECT_EQ(rect.right - rect.left, TextWidth(*Utf8ToUtf16(control.text)));
        } else {
            EXPECT_EQ(rect.right - rect.left, control.width);
        }
        if (control.kind != design::Kind::Gauge) {
            EXPECT_EQ(test::TextOf(handle), *Utf8ToUtf16(control.text));
        }
        LOGFONTW font{};
        const auto used = reinterpret_cast<HFONT>(::SendMessageW(handle, WM_GETFONT, 0, 0));
        if (control.kind != design::Kind::Gauge) {
            ASSERT_EQ(::GetObjectW(used, sizeof font, &font), static_cast<int>(sizeof font));
            EXPECT_EQ(font.lfHeight, -11);
            EXPECT_STREQ(font.lfFaceName, L"Tahoma");
            EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
        }
    }
    // The font really is Tahoma, not a stand-in, and one line of it is 13 pixels high.
    const HDC dc = ::GetDC(form->Handle());
    const HGDIOBJ previous = ::SelectObject(
        dc, reinterpret_cast<HFONT>(::SendMessageW(form->edtFile1(), WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(form->Handle(), dc);
    EXPECT_STREQ(face, L"Tahoma");
    EXPECT_EQ(metrics.tmHeight, design::LineHeight);

    const auto editStyle = ::GetWindowLongPtrW(form->edtFile1(), GWL_EXSTYLE);
    EXPECT_TRUE(editStyle & WS_EX_CLIENTEDGE);
    EXPECT_GT(::SendMessageW(form->edtFile1(), EM_GETLIMITTEXT, 0, 0), 0x7FFF0000);
    // The check box stays the system's own, from which screen readers take its role and state.
    wchar_t checkClass[16] = {};
    ::GetClassNameW(form->chkShowBytes1(), checkClass, 16);
    EXPECT_STREQ(checkClass, L"Button");
    EXPECT_EQ(::GetWindowLongPtrW(form->chkShowBytes1(), GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
}

TEST_F(MainWindow, FirstView) {
    EXPECT_TRUE(Pump([&] { return ::GetFocus() == form->edtFile1(); }));
    EXPECT_EQ(test::TextOf(form->edtFile1()), L"");
    EXPECT_EQ(Size(), "0");
    EXPECT_EQ(Speed(), "0");
    EXPECT_EQ(Peak(), "0");
    EXPECT_EQ(form->gPeak1()->Progress(), 0);
    EXPECT_EQ(::SendMessageW(form->chkShowBytes1(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(form->ShowBytesChecked() == false);
    ::SendMessageW(form->chkShowBytes1(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(form->ShowBytesChecked());
}

TEST_F(MainWindow, LabelsGrowAndShrinkWithTheirText) {
    const HWND label = form->lblSpeed1()->Handle();
    form->SetCaption(TValueLabel::lblSpeed1, "1023.9999 kB/s");
    RECT rect = RectInParent(label);
    EXPECT_EQ(rect.left, 106);
    EXPECT_EQ(rect.right - rect.left, TextWidth(L"1023.9999 kB/s"));
    EXPECT_EQ(rect.bottom - rect.top, 13);
    const int wide = rect.right;

    form->SetCaption(TValueLabel::lblSpeed1, "5 B/s");
    rect = RectInParent(label);
    EXPECT_EQ(rect.left, 106);
    EXPECT_EQ(rect.right - rect.left, TextWidth(L"5 B/s"));
    // What the label no longer covers shows the group box again.
    EXPECT_EQ(PixelOf(form->GroupBox1()->Handle(), wide - 2, 66), ::GetSysColor(COLOR_BTNFACE));

    // The text it already shows changes nothing, not even a repaint.
    ::UpdateWindow(form->Handle());
    form->SetCaption(TValueLabel::lblSpeed1, "5 B/s");
    EXPECT_FALSE(::GetUpdateRect(label, nullptr, FALSE));
}

TEST_F(MainWindow, PeakLabelCoversTheGaugeWhereTheyMeet) {
    form->SetCaption(TValueLabel::lblMaxPeak1, "1023.9999 YB/s and more than that");
    const RECT label = RectInParent(form->lblMaxPeak1()->Handle());
    ASSERT_GT(label.right, 227);
    // The gauge's top-left outline pixel is black; the label's background lies over it.
    EXPECT_EQ(PixelOf(form->GroupBox1()->Handle(), 204, 80), ::GetSysColor(COLOR_BTNFACE));
    form->SetCaption(TValueLabel::lblMaxPeak1, "0");
    EXPECT_EQ(PixelOf(form->GroupBox1()->Handle(), 204, 80), RGB(0, 0, 0));
}

// The gauge as drawn: one column per entry, read along its middle row and its outline.
std::vector<COLORREF> GaugeRow(const TGauge& gauge, int row) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 23;
    info.bmiHeader.biHeight = -12;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    ::SendMessageW(gauge.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<COLORREF> colours;
    for (int x = 0; x < 23; ++x) {
        colours.push_back(::GetPixel(dc, x, row));
    }
    ::SelectObject(dc, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return colours;
}

struct GaugeCase {
    const char* name;
    int written;
    int stored;
    int bandColumns;
};
TRELVANE_PRINTS_AS_ITS_NAME(GaugeCase)

class GaugePixels : public test::MainWindowFixture,
                    public testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugePixels, BandFollowsThePixelRule) {
    TGauge& gauge = *form->gPeak1();
    form->SetPeakProgress(GetParam().written);
    EXPECT_EQ(gauge.Progress(), GetParam().stored);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    for (int row : {1, 6, 10}) {
        const std::vector<COLORREF> colours = GaugeRow(gauge, row);
        EXPECT_EQ(colours[0], black);
        EXPECT_EQ(colours[22], black);
        for (int x = 1; x <= 21; ++x) {
            EXPECT_EQ(colours[static_cast<std::size_t>(x)],
                      x <= GetParam().bandColumns ? shadow : face)
                << "row " << row << " column " << x;
        }
    }
    for (int row : {0, 11}) {
        for (COLORREF colour : GaugeRow(gauge, row)) {
            EXPECT_EQ(colour, black) << "row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GaugePixels,
                         testing::Values(GaugeCase{"zero", 0, 0, 0}, GaugeCase{"five", 5, 5, 0},
                                         GaugeCase{"nine", 9, 9, 0}, GaugeCase{"ten", 10, 10, 1},
                                         GaugeCase{"half", 50, 50, 10},
                                         GaugeCase{"ninety_nine", 99, 99, 20},
                                         GaugeCase{"full", 100, 100, 21},
                                         GaugeCase{"above", 150, 100, 21},
                                         GaugeCase{"below", -5, 0, 0}),
                         [](const testing::TestParamInfo<GaugeCase>& p) { return p.param.name; });

// A monitor of another density: the window lays the design out again at the new whole-number
// scale, every line a block of whole pixels and the text in the font at the scaled height,
// and back again on the way home.
struct DensityCase {
    const char* name;
    int dpi;
    int scale;
};

class MovedToMonitor : public MainWindow, public testing::WithParamInterface<DensityCase> {
protected:
    void MoveTo(int dpi) const { MainWindow::MoveTo(form->Handle(), dpi); }
};

TEST_P(MovedToMonitor, LaysTheDesignOutAtTheRoundedScale) {
    const int n = GetParam().scale;
    form->SetPeakProgress(50);
    MoveTo(GetParam().dpi);
    EXPECT_EQ(form->Scale(), n);
    ExpectLayoutAt(n);

    // The gauge: an n-pixel outline, then n pixels per design column of band or background.
    // It draws into a picture first filled with a colour it never uses, so that any pixel it
    // leaves out shows.
    const int width = 23 * n;
    const int height = 12 * n;
    const test::TMemoryPicture picture(width, height);
    const HDC dc = picture.Dc();
    ::SendMessageW(form->gPeak1()->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                   PRF_CLIENT);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    std::string wrong;
    for (int y = 0; y < height && wrong.empty(); ++y) {
        for (int x = 0; x < width && wrong.empty(); ++x) {
            const int dx = x / n;
            const int dy = y / n;
            const bool outline = dx == 0 || dy == 0 || dx == 22 || dy == 11;
            const COLORREF expected = outline ? black : (dx <= 10 ? shadow : face);
            if (::GetPixel(dc, x, y) != expected) {
                wrong = "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    EXPECT_EQ(wrong, "");
    // The group box's frame lines, corners included, are blocks of n x n pixels.
    const HWND box = form->GroupBox1()->Handle();
    const int top = design::GroupBoxFrameTop * n;
    const auto block = [&](int x, int y) {
        return PixelOf(box, x - x % n, top + (y - top) / n * n);
    };
    for (int y = top; y < top + 4 * n; ++y) {
        for (int x = 0; x < 4 * n; ++x) {
            ASSERT_EQ(PixelOf(box, x, y), block(x, y)) << "pixel " << x << "," << y;
        }
    }
    EXPECT_NE(PixelOf(box, 0, top + 2 * n), PixelOf(box, n, top + 2 * n)); // Two lines.

    MoveTo(96);
    EXPECT_EQ(form->Scale(), 1);
    ExpectLayoutAt(1);
}

INSTANTIATE_TEST_SUITE_P(Densities, MovedToMonitor,
                         testing::Values(DensityCase{"120_125_percent_stays_1", 120, 1},
                                         DensityCase{"144_150_percent_gives_2", 144, 2},
                                         DensityCase{"192_200_percent_gives_2", 192, 2},
                                         DensityCase{"288_300_percent_gives_3", 288, 3}),
                         [](const testing::TestParamInfo<DensityCase>& p) { return p.param.name; });

// The accessibility setting "Text size" in this user's registry, as the Settings app writes
// it; what it was comes back at the end.
class TextSizeSetting {
public:
    TextSizeSetting() {
        DWORD size = sizeof previous_;
        had_ = ::RegGetValueW(HKEY_CURRENT_USER, Key, Name, RRF_RT_REG_DWORD, nullptr, &previous_,
                              &size) == ERROR_SUCCESS;
    }
    ~TextSizeSetting() {
        if (had_) {
            Set(static_cast<int>(previous_));
        } else {
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, Key, Name);
        }
    }
    TextSizeSetting(const TextSizeSetting&) = delete;
    TextSizeSetting& operator=(const TextSizeSetting&) = delete;

    static void Set(int percent) {
        const auto value = static_cast<DWORD>(percent);
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, Key, Name, REG_DWORD, &value, sizeof value),
                  ERROR_SUCCESS);
    }

private:
    static constexpr const wchar_t* Key = L"Software\\Microsoft\\Accessibility";
    static constexpr const wchar_t* Name = L"TextScaleFactor";
    DWORD previous_ = 0;
    bool had_ = false;
};

// A larger text size draws the design larger, as a denser screen does: the larger of the
// two whole numbers wins, from the start and on a monitor of another density.
struct TextSizeCase {
    const char* name;
    int percent;
    int dpi;
    int scale;
};

class AtTextSize : public MainWindow, public testing::WithParamInterface<TextSizeCase> {
protected:
    void SetUp() override {
        TextSizeSetting::Set(GetParam().percent);
        MainWindow::SetUp();
    }
    TextSizeSetting setting;
};

TEST_P(AtTextSize, LaysTheDesignOutAtTheLargerScale) {
    if (GetParam().dpi != WindowDpi::Of(form->Handle())) {
        MoveTo(form->Handle(), GetParam().dpi);
    }
    EXPECT_EQ(form->Scale(), GetParam().scale);
    ExpectLayoutAt(GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, AtTextSize,
    testing::Values(TextSizeCase{"100_percent_is_the_design", 100, 96, 1},
                    TextSizeCase{"125_percent_stays_1", 125, 96, 1},
                    TextSizeCase{"149_percent_just_below_half_stays_1", 149, 96, 1},
                    TextSizeCase{"150_percent_gives_2", 150, 96, 2},
                    TextSizeCase{"200_percent_gives_2", 200, 96, 2},
                    TextSizeCase{"225_percent_the_largest_gives_2", 225, 96, 2},
                    TextSizeCase{"200_percent_beside_density_2_gives_2", 200, 192, 2},
                    TextSizeCase{"density_3_wins_over_200_percent", 200, 288, 3},
                    TextSizeCase{"200_percent_wins_over_density_1_25", 200, 120, 2}),
    [](const testing::TestParamInfo<TextSizeCase>& p) { return p.param.name; });

// The text size changed while the window is open: Windows tells every window of a change of
// settings, and the window lays the design out again where it stands, and back.
TEST_F(MainWindow, FollowsAChangeOfTextSize) {
    const TextSizeSetting setting;
    TextSizeSetting::Set(100);
    ::SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, 0);
    ASSERT_EQ(form->Scale(), 1);
    RECT before{};
    ::GetWindowRect(form->Handle(), &before);

    TextSizeSetting::Set(200);
    ::SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(form->Scale(), 2);
    ExpectLayoutAt(2);
    RECT after{};
    ::GetWindowRect(form->Handle(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);

    TextSizeSetting::Set(125); // Still 1, but 2 is no longer asked for.
    ::SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(form->Scale(), 1);
    ExpectLayoutAt(1);
}

struct SuggestionCase {
    const char* name;
    int left, top;
    int extraWidth, extraHeight; // beyond the client area at twice the design
    bool taken;
};
TRELVANE_PRINTS_AS_ITS_NAME(SuggestionCase)

class SuggestedPlace : public MainWindow, public testing::WithParamInterface<SuggestionCase> {};

// The window takes the corner of a rectangle it could have at the new density; any other
// leaves it where it was, on its monitor.
TEST_P(SuggestedPlace, IsTakenOnlyFromARectangleTheWindowCouldHave) {
    const SuggestionCase& c = GetParam();
    RECT before{};
    ::GetWindowRect(form->Handle(), &before);
    const RECT suggested{c.left, c.top, c.left + 484 + c.extraWidth, c.top + 244 + c.extraHeight};
    SendDpiChanged(form->Handle(), 192, suggested);
    RECT after{};
    ::GetWindowRect(form->Handle(), &after);
    RECT client{};
    ::GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 484);
    EXPECT_EQ(client.bottom, 244);
    if (c.taken) {
        EXPECT_EQ(after.left, c.left);
        EXPECT_EQ(after.top, c.top);
        return;
    }
    // Its own corner, brought onto the work area should the larger window reach past it.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(after.left,
              std::max(work.left, std::min(before.left, work.right - after.right + after.left)));
    EXPECT_EQ(after.top,
              std::max(work.top, std::min(before.top, work.bottom - after.bottom + after.top)));
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, SuggestedPlace,
    testing::Values(SuggestionCase{"window_with_its_frame", 40, 30, 8, 30, true},
                    SuggestionCase{"the_client_area_alone", 40, 30, 0, 0, true},
                    SuggestionCase{"smaller_than_the_client_area", 40, 30, -2, 30, false},
                    SuggestionCase{"more_than_twice_the_client_area", 40, 30, 500, 30, false},
                    SuggestionCase{"left_of_the_virtual_screen", -600, 30, 8, 30, false},
                    SuggestionCase{"below_the_virtual_screen", 40, 700, 8, 30, false}),
    [](const testing::TestParamInfo<SuggestionCase>& p) { return p.param.name; });

// The pictures a window gives the desktop, as 32-bit pixels with the transparent ones 0.
struct TIconPicture {
    int size = 0;
    std::vector<std::uint32_t> pixels;
};

TIconPicture PictureOf(HICON icon) {
    TIconPicture picture;
    ICONINFO parts{};
    if (icon == nullptr || !::GetIconInfo(icon, &parts)) {
        return picture;
    }
    BITMAP colour{};
    if (::GetObjectW(parts.hbmColor, sizeof colour, &colour) == static_cast<int>(sizeof colour)) {
        picture.size = colour.bmWidth;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = colour.bmWidth;
        info.bmiHeader.biHeight = -colour.bmHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        const auto count = static_cast<std::size_t>(colour.bmWidth * colour.bmHeight);
        std::vector<std::uint32_t> mask(count);
        picture.pixels.resize(count);
        const HDC dc = ::GetDC(nullptr);
        const auto rows = static_cast<UINT>(colour.bmHeight);
        if (::GetDIBits(dc, parts.hbmColor, 0, rows, picture.pixels.data(), &info,
                        DIB_RGB_COLORS) != colour.bmHeight ||
            ::GetDIBits(dc, parts.hbmMask, 0, rows, mask.data(), &info, DIB_RGB_COLORS) !=
                colour.bmHeight) {
            picture.pixels.clear();
        }
        ::ReleaseDC(nullptr, dc);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            picture.pixels[i] = (mask[i] & 0xFFFFFF) != 0 ? 0 : picture.pixels[i] & 0xFFFFFF;
        }
    }
    ::DeleteObject(parts.hbmColor);
    ::DeleteObject(parts.hbmMask);
    return picture;
}

// The picture the program's icon holds at exactly size pixels, or none.
TIconPicture StoredPicture(int size) {
    const HRSRC group = ::FindResourceW(ModuleInstance(), L"MAINICON", MAKEINTRESOURCEW(14));
    auto* directory = static_cast<BYTE*>(::LockResource(::LoadResource(ModuleInstance(), group)));
    const int id = directory == nullptr ? 0
                                        : ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size,
                                                                        LR_DEFAULTCOLOR);
    const HRSRC entry =
        ::FindResourceW(ModuleInstance(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
    if (entry == nullptr) {
        return {};
    }
    const HICON icon = ::CreateIconFromResourceEx(
        static_cast<BYTE*>(::LockResource(::LoadResource(ModuleInstance(), entry))),
        ::SizeofResource(ModuleInstance(), entry), TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    TIconPicture picture = PictureOf(icon);
    ::DestroyIcon(icon);
    return picture.size == size ? picture : TIconPicture{};
}

// Crisp: every visible pixel one of the 16 colours the icon is drawn in.
bool Crisp(const TIconPicture& picture) {
    static constexpr std::uint32_t colours[] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return !picture.pixels.empty() &&
           std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t pixel) {
               return std::find(std::begin(colours), std::end(colours), pixel) != std::end(colours);
           });
}

// Both windows that reach the desktop, the main window for its caption and the
// application window for the taskbar, give it the icon drawn at the size for their density:
// the one the icon holds at that size, shown crisp, not a smaller one stretched.
void ExpectIconsFor(HWND window, int small, int large) {
    for (const auto& [which, size] :
         {std::pair<WPARAM, int>{ICON_SMALL, small}, std::pair<WPARAM, int>{ICON_BIG, large}}) {
        SCOPED_TRACE("icon of " + std::to_string(size) + " pixels");
        const TIconPicture shown =
            PictureOf(reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, which, 0)));
        EXPECT_EQ(shown.size, size);
        EXPECT_TRUE(Crisp(shown));
        const TIconPicture stored = StoredPicture(size);
        ASSERT_EQ(stored.size, size) << "the icon holds no picture of this size";
        EXPECT_TRUE(shown.pixels == stored.pixels);
    }
}

struct IconDensityCase {
    const char* name;
    int dpi;
    int small;
    int large;
};

class WindowIcons : public MainWindow, public testing::WithParamInterface<IconDensityCase> {};

TEST_P(WindowIcons, AreDrawnForTheNewDensity) {
    const IconDensityCase& density = GetParam();
    MoveTo(form->Handle(), density.dpi);
    MoveTo(application.Handle(), density.dpi);
    ExpectIconsFor(form->Handle(), density.small, density.large);
    ExpectIconsFor(application.Handle(), density.small, density.large);
}

INSTANTIATE_TEST_SUITE_P(Densities, WindowIcons,
                         testing::Values(IconDensityCase{"96_100_percent", 96, 16, 32},
                                         IconDensityCase{"144_150_percent", 144, 24, 48},
                                         IconDensityCase{"192_200_percent", 192, 32, 64}),
                         [](const testing::TestParamInfo<IconDensityCase>& p) {
                             return p.param.name;
                         });

// At start both windows take the icon for the density they open at; the dense run of the
// Windows tests names the density it set in TRELVANE_EXPECT_DPI.
TEST_F(MainWindow, IconsAreDrawnForTheDensityAtStart) {
    const int dpi = WindowDpi::Of(form->Handle());
    if (const char* expected = std::getenv("TRELVANE_EXPECT_DPI"); expected != nullptr) {
        ASSERT_EQ(dpi, std::atoi(expected));
    }
    ASSERT_EQ(dpi % 48, 0) << "a density the icon has no exact pictures for";
    ExpectIconsFor(form->Handle(), 16 * dpi / 96, 32 * dpi / 96);
    ExpectIconsFor(application.Handle(), 16 * dpi / 96, 32 * dpi / 96);
}

TEST_F(MainWindow, GaugeRedrawsOnlyWhenTheStoredValueChanges) {
    const HWND gauge = form->gPeak1()->Handle();
    form->SetPeakProgress(50);
    EXPECT_TRUE(::GetUpdateRect(gauge, nullptr, FALSE));
    ::UpdateWindow(gauge);
    form->SetPeakProgress(50);
    EXPECT_FALSE(::GetUpdateRect(gauge, nullptr, FALSE));
    form->SetPeakProgress(150);
    EXPECT_TRUE(::GetUpdateRect(gauge, nullptr, FALSE));
    ::UpdateWindow(gauge);
    form->SetPeakProgress(120); // stores 100 again
    EXPECT_FALSE(::GetUpdateRect(gauge, nullptr, FALSE));
}

class PeakLabelClick : public test::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        test::TickToPeak(*form, 5000);
        form->SetCaption(TValueLabel::lblMaxPeak1, "4.8828 kB/s");
    }

    // A press and a release at points of the group box, delivered as Windows would: to the
    // window under the pointer, and the release to the window holding the mouse.
    void Click(POINT press, POINT release) {
        const HWND box = form->GroupBox1()->Handle();
        POINT screen = press;
        ::ClientToScreen(box, &screen);
        const HWND pressed = ::WindowFromPoint(screen);
        Deliver(pressed, WM_LBUTTONDOWN, MK_LBUTTON, screen);
        Pump([] { return true; });
        screen = release;
        ::ClientToScreen(box, &screen);
        const HWND captured = ::GetCapture();
        Deliver(captured != nullptr ? captured : ::WindowFromPoint(screen), WM_LBUTTONUP, 0,
                screen);
        Pump([] { return true; });
    }

    static void Deliver(HWND window, UINT message, WPARAM keys, POINT screen) {
        ::ScreenToClient(window, &screen);
        ::PostMessageW(window, message, keys, MAKELPARAM(screen.x, screen.y));
    }
};

TEST_F(PeakLabelClick, PressAndReleaseInsideResetsThePeak) {
    Click({110, 85}, {112, 86});
    EXPECT_EQ(Peak(), "0");
    EXPECT_EQ(form->Monitor().PeakSpeed(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PeakLabelClick, ReleaseOutsideResetsNothing) {
    Click({110, 85}, {110, 30});
    EXPECT_EQ(Peak(), "4.8828 kB/s");
    EXPECT_EQ(form->Monitor().PeakSpeed(), 5000);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The clickable area follows the text: "0" is one digit wide.
TEST_F(PeakLabelClick, AreaIsTheLabelsCurrentRectangle) {
    form->SetCaption(TValueLabel::lblMaxPeak1, "0");
    Click({130, 85}, {130, 85});
    EXPECT_EQ(form->Monitor().PeakSpeed(), 5000);
    Click({108, 85}, {108, 85});
    EXPECT_EQ(form->Monitor().PeakSpeed(), 0);
}

TEST_F(MainWindow, TabMovesBetweenTheThreeTabStops) {
    ::SetWindowTextW(form->edtFile1(), L"C:\\some.log");
    ASSERT_TRUE(Pump([&] { return ::GetFocus() == form->edtFile1(); }));
    const auto press = [&](bool shift) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
        const HWND focus = ::GetFocus();
        ::PostMessageW(focus, WM_KEYDOWN, VK_TAB, 0x000F0001);
        ::PostMessageW(focus, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC00F0001));
        return Pump([&] { return ::GetFocus() != focus; }, 2000);
    };
    EXPECT_TRUE(press(false));
    EXPECT_EQ(::GetFocus(), form->chkShowBytes1());
    EXPECT_TRUE(press(false));
    EXPECT_EQ(::GetFocus(), form->Control(design::DetailsId::btnDetails1));
    EXPECT_TRUE(press(false));
    EXPECT_EQ(::GetFocus(), form->edtFile1());
    // Entering the edit box from the keyboard selects its whole text.
    DWORD from = 1;
    DWORD to = 0;
    ::SendMessageW(form->edtFile1(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                   reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 11u);
    EXPECT_TRUE(press(true));
    EXPECT_EQ(::GetFocus(), form->Control(design::DetailsId::btnDetails1));
    EXPECT_TRUE(press(true));
    EXPECT_EQ(::GetFocus(), form->chkShowBytes1());
    EXPECT_TRUE(press(true));
    EXPECT_EQ(::GetFocus(), form->edtFile1());
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

} // namespace
} // namespace trelvane

namespace trelvane {
namespace {

// Ctrl+R, with the focus in the path box and then on the check box, on a steady file so
// that no look sets the figures back meanwhile.
TEST_F(MainWindow, CtrlRResetsThePeakFromAnywhere) {
    const test::TempDir dir;
    const std::string file = dir / "steady.bin";
    test::ResizeFile(file, 100);
    const std::wstring path = *Utf8ToUtf16(file);
    SetPath(path);
    ASSERT_TRUE(Pump([&] { return Size() == "100 B"; }));
    for (const HWND focus : {form->edtFile1(), form->chkShowBytes1()}) {
        SCOPED_TRACE(focus == form->edtFile1() ? "path box" : "check box");
        ::SetFocus(focus);
        ASSERT_EQ(::GetFocus(), focus);
        test::TickToPeak(*form, 5000);
        form->SetCaption(TValueLabel::lblMaxPeak1, "4.8828 kB/s");
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        ::PostMessageW(focus, WM_KEYDOWN, 'R', 0x00130001);
        ::PostMessageW(focus, WM_KEYUP, 'R', static_cast<LPARAM>(0xC0130001));
        EXPECT_TRUE(Pump([&] { return Peak() == "0"; }, 2000));
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        Pump([] { return true; });
        EXPECT_EQ(form->Monitor().PeakSpeed(), 0);
        EXPECT_EQ(test::TextOf(form->edtFile1()), path);
        EXPECT_EQ(::SendMessageW(form->chkShowBytes1(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(::GetFocus(), focus);
    }
}

} // namespace
} // namespace trelvane

namespace trelvane {
namespace {

// The details toggle, pressed as a user presses it: each way shows the details, then hides
// them again, and the window grows and shrinks under its kept top-left corner.
enum class Press { Mouse, Space, AltM };
struct PressCase {
    const char* name;
    Press press;
};
TRELVANE_PRINTS_AS_ITS_NAME(PressCase)

class DetailsToggle : public MainWindow {
protected:
    HWND Toggle() const { return form->Control(design::DetailsId::btnDetails1); }

    // Holds key down in the thread's keyboard state while the message of it is handled.
    void HoldKey(int key, bool down) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[key] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    void PressWith(Press press) {
        const bool shown = form->DetailsShown();
        switch (press) {
        case Press::Mouse: {
            RECT client{};
            ::GetClientRect(Toggle(), &client);
            const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
            ::PostMessageW(Toggle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
            ::PostMessageW(Toggle(), WM_LBUTTONUP, 0, middle);
            break;
        }
        case Press::Space:
            ::SetFocus(Toggle());
            ::PostMessageW(Toggle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
            ::PostMessageW(Toggle(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
            break;
        case Press::AltM:
            // Alt+M reaches the window through its keys from wherever the focus is.
            ::SetFocus(form->edtFile1());
            HoldKey(VK_MENU, true);
            ::PostMessageW(form->edtFile1(), WM_SYSKEYDOWN, design::DetailsKey, 0x20320001);
            ::PostMessageW(form->edtFile1(), WM_SYSKEYUP, design::DetailsKey,
                           static_cast<LPARAM>(0xE0320001));
            break;
        }
        EXPECT_TRUE(Pump([&] { return form->DetailsShown() != shown; }, 2000));
        HoldKey(VK_MENU, false);
        Pump([] { return true; });
    }

    // The toggle, the window's size and the details' controls as the state says, the
    // window's top-left corner where it was.
    void ExpectShown(bool shown, const RECT& before, int n) const {
        EXPECT_EQ(form->Scale(), n);
        EXPECT_EQ(form->DetailsShown(), shown);
        EXPECT_EQ(test::TextOf(Toggle()),
                  *Utf8ToUtf16(shown ? design::FewerDetailsText : design::MoreDetailsText));
        EXPECT_EQ(::SendMessageW(Toggle(), BM_GETCHECK, 0, 0), shown ? BST_CHECKED : BST_UNCHECKED);
        RECT client{};
        ::GetClientRect(form->Handle(), &client);
        EXPECT_EQ(client.right, design::ClientWidth * n);
        EXPECT_EQ(client.bottom, (shown ? design::DetailsClientHeight : design::ClientHeight) * n);
        RECT outer{};
        ::GetWindowRect(form->Handle(), &outer);
        EXPECT_EQ(outer.left, before.left);
        EXPECT_EQ(outer.top, before.top);
        for (const design::DetailsControl& control : design::DetailsControls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND handle = form->Control(control.id);
            EXPECT_EQ(::IsWindowVisible(handle) != FALSE,
                      shown || control.kind == design::DetailsKind::ToggleButton);
            const RECT rect = RectInParent(handle);
            EXPECT_EQ(rect.left, control.left * n);
            EXPECT_EQ(rect.top, control.top * n);
            EXPECT_EQ(rect.bottom - rect.top, control.height * n);
            if (control.kind != design::DetailsKind::Label) {
                EXPECT_EQ(rect.right - rect.left, control.width * n);
            }
        }
    }
};

class DetailsTogglePressed : public DetailsToggle, public testing::WithParamInterface<PressCase> {};

TEST_P(DetailsTogglePressed, ShowsAndHidesTheDetails) {
    const int n = form->Scale();
    RECT before{};
    ::GetWindowRect(form->Handle(), &before);
    ExpectShown(false, before, n);
    for (const bool shown : {true, false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        PressWith(GetParam().press);
        ExpectShown(shown, before, n);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, DetailsTogglePressed,
                         testing::Values(PressCase{"mouse", Press::Mouse},
                                         PressCase{"space_on_the_focused_toggle", Press::Space},
                                         PressCase{"alt_m_from_the_path_box", Press::AltM}),
                         [](const testing::TestParamInfo<PressCase>& p) { return p.param.name; });

class DetailsAtDensity : public DetailsToggle, public testing::WithParamInterface<int> {};

// Hidden and shown at the density's scale, the corner kept; a move to another monitor while
// they show takes the place Windows suggests for the taller window.
TEST_P(DetailsAtDensity, GrowsDownwardAtTheScale) {
    MoveTo(form->Handle(), GetParam());
    const int n = form->Scale();
    ASSERT_EQ(n, DesignScale(GetParam()));
    RECT before{};
    ::GetWindowRect(form->Handle(), &before);
    ExpectShown(false, before, n);
    ::SendMessageW(Toggle(), BM_CLICK, 0, 0);
    ExpectShown(true, before, n);
    ::SendMessageW(Toggle(), BM_CLICK, 0, 0);
    ExpectShown(false, before, n);

    form->SetDetailsShown(true);
    ::SetWindowPos(form->Handle(), nullptr, 100, 50, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int other = GetParam() == 96 ? 192 : 96;
    MoveTo(form->Handle(), other, design::DetailsClientHeight);
    ExpectShown(true, RECT{0, 0, 0, 0}, DesignScale(other));
}

INSTANTIATE_TEST_SUITE_P(Densities, DetailsAtDensity, testing::Values(96, 192),
                         [](const testing::TestParamInfo<int>& p) {
                             return std::to_string(p.param) + "_dpi";
                         });

// Hidden, ticks reach neither the details nor the window's size; shown, the next tick
// repaints the graph and sets the labels that changed (a label paints its new text at once),
// and nothing above them waits for a paint.
TEST_F(DetailsToggle, HiddenDetailsDrawNothing) {
    const auto average = [&] {
        return form->DetailsLabel(design::DetailsId::lblAverage1)->Caption();
    };
    const HWND graph = form->Control(design::DetailsId::pbHistory1);
    RECT client{};
    for (const ByteCount size : {0, 1000, 2000, 3000}) {
        form->Tick(TLook::Sized(form->FileText(), size));
        ::UpdateWindow(form->Handle());
        ::GetClientRect(form->Handle(), &client);
        EXPECT_EQ(client.bottom, design::ClientHeight * form->Scale());
        EXPECT_FALSE(::IsWindowVisible(graph));
        EXPECT_FALSE(::GetUpdateRect(graph, nullptr, FALSE));
        EXPECT_EQ(average(), "0");
    }
    form->SetDetailsShown(true);
    EXPECT_NE(average(), "0");
    // A still file: the figures above stay as they are, the average falls.
    form->Tick(TLook::Sized(form->FileText(), 3000));
    ::UpdateWindow(form->Handle());
    const std::string fallen = average();
    form->Tick(TLook::Sized(form->FileText(), 3000));
    EXPECT_NE(average(), fallen);
    EXPECT_TRUE(::GetUpdateRect(graph, nullptr, FALSE));
    EXPECT_FALSE(::GetUpdateRect(form->GroupBox1()->Handle(), nullptr, FALSE));
    EXPECT_FALSE(::GetUpdateRect(form->lblSpeed1()->Handle(), nullptr, FALSE));
    EXPECT_FALSE(::GetUpdateRect(Toggle(), nullptr, FALSE));
    EXPECT_FALSE(::GetUpdateRect(form->chkShowBytes1(), nullptr, FALSE));
}

} // namespace
} // namespace trelvane
