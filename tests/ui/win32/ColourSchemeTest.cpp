#include "CaseName.h"
#include "MainWindowFixture.h"
#include "WindowPicture.h"
#include "ui/HistoryGraph.h"
#include "ui/Schemes.h"
#include "ui/frmMain1Design.h"
#include "ui/win32/TGauge.h"
#include "ui/win32/WindowDpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

// The gauge and the controls under the colour schemes users run. Wine neither tells a running
// program that the colours changed nor changes them in another process, so the test sets them
// in its own process and sends the message Windows broadcasts.
namespace trelvane {
namespace {

namespace design = frmMain1Design;
using test::Hex;
using test::SchemeCase;

// The colours a scheme gives the window and the system's controls; the gauge takes the first
// four.
constexpr int Elements[] = {COLOR_BTNFACE,       COLOR_WINDOWTEXT, COLOR_BTNSHADOW,
                            COLOR_HIGHLIGHT,     COLOR_BTNTEXT,    COLOR_WINDOW,
                            COLOR_BTNHIGHLIGHT,  COLOR_3DDKSHADOW, COLOR_3DLIGHT,
                            COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT};
constexpr int GaugeElements = 4;

COLORREF Ref(TRgb rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

TRgb Rgb(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The window under colours set in this process for the length of a test.
class InScheme : public test::MainWindowFixture {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < std::size(Elements); ++i) {
            saved_[i] = ::GetSysColor(Elements[i]);
        }
        MainWindowFixture::SetUp();
        // The dense run of the Windows tests names the density it set.
        if (const char* expected = std::getenv("TRELVANE_EXPECT_DPI"); expected != nullptr) {
            ASSERT_EQ(WindowDpi::Of(form->Handle()), std::atoi(expected));
        }
    }
    // The colours go back: wine keeps them for the programs started after this one.
    void TearDown() override {
        ::SetSysColors(static_cast<int>(std::size(Elements)), Elements, saved_);
        MainWindowFixture::TearDown();
    }

    void UseScheme(const TScheme& scheme) {
        const COLORREF colours[] = {Ref(scheme.button), Ref(scheme.windowText),
                                    Ref(scheme.buttonShadow), Ref(scheme.highlight)};
        UseColours(colours, GaugeElements);
    }

    void UseColours(const COLORREF* colours, int count) {
        ASSERT_TRUE(::SetSysColors(count, Elements, colours));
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

class GaugeInScheme : public InScheme, public testing::WithParamInterface<SchemeCase> {};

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

// A whole colour set as the display settings give it, in the order of Elements.
struct ColourSet {
    const char* name;
    TRgb face, windowText, buttonShadow, selection, buttonText, window, buttonHighlight, darkShadow,
        light, selectionText, grayText;

    std::array<COLORREF, std::size(Elements)> Colours() const {
        return {Ref(face),       Ref(windowText),    Ref(buttonShadow),    Ref(selection),
                Ref(buttonText), Ref(window),        Ref(buttonHighlight), Ref(darkShadow),
                Ref(light),      Ref(selectionText), Ref(grayText)};
    }
};
TRELVANE_PRINTS_AS_ITS_NAME(ColourSet)

// Light: wine's own colours, which a new prefix has, and Windows' standard classic set.
constexpr ColourSet WineDefault{
    .name = "wine_default",
    .face = Hex(0xf5f5f5),
    .windowText = Hex(0x000000),
    .buttonShadow = Hex(0xa6a6a6),
    .selection = Hex(0x3096fa),
    .buttonText = Hex(0x000000),
    .window = Hex(0xffffff),
    .buttonHighlight = Hex(0xffffff),
    .darkShadow = Hex(0x6a6a6a),
    .light = Hex(0xe3e3e3),
    .selectionText = Hex(0xffffff),
    .grayText = Hex(0xa6a6a6),
};
constexpr ColourSet WindowsClassic{
    .name = "windows_classic",
    .face = Hex(0xd4d0c8),
    .windowText = Hex(0x000000),
    .buttonShadow = Hex(0x808080),
    .selection = Hex(0x0a246a),
    .buttonText = Hex(0x000000),
    .window = Hex(0xffffff),
    .buttonHighlight = Hex(0xffffff),
    .darkShadow = Hex(0x404040),
    .light = Hex(0xd4d0c8),
    .selectionText = Hex(0xffffff),
    .grayText = Hex(0x808080),
};
// Windows' high-contrast sets.
constexpr ColourSet HighContrastWhite{
    .name = "high_contrast_white",
    .face = Hex(0xffffff),
    .windowText = Hex(0x000000),
    .buttonShadow = Hex(0x808080),
    .selection = Hex(0x37006e),
    .buttonText = Hex(0x000000),
    .window = Hex(0xffffff),
    .buttonHighlight = Hex(0xffffff),
    .darkShadow = Hex(0x000000),
    .light = Hex(0xc0c0c0),
    .selectionText = Hex(0xffffff),
    .grayText = Hex(0x600000),
};
constexpr ColourSet HighContrastBlack{
    .name = "high_contrast_black",
    .face = Hex(0x000000),
    .windowText = Hex(0xffffff),
    .buttonShadow = Hex(0x808080),
    .selection = Hex(0x1aebff),
    .buttonText = Hex(0xffffff),
    .window = Hex(0x000000),
    .buttonHighlight = Hex(0xc0c0c0),
    .darkShadow = Hex(0xffffff),
    .light = Hex(0xffffff),
    .selectionText = Hex(0x000000),
    .grayText = Hex(0x3ff23f),
};
// The Breeze-like dark set widely imported into wine, whose first four colours the gauge
// test uses: the etched frame's light line reaches 2.99:1.
constexpr ColourSet WineDarkSet{
    .name = "wine_dark_set",
    .face = Hex(0x31363a),
    .windowText = Hex(0xdbdcde),
    .buttonShadow = Hex(0x3c4048),
    .selection = Hex(0x777e8c),
    .buttonText = Hex(0xdbdcde),
    .window = Hex(0x232629),
    .buttonHighlight = Hex(0x777e8c),
    .darkShadow = Hex(0x9a9a9a),
    .light = Hex(0x3c4048),
    .selectionText = Hex(0xffffff),
    .grayText = Hex(0x9b9b9b),
};
// A flat dark set made by hand: every edge in the face colour, so that no line the system
// draws can be seen.
constexpr ColourSet FlatDark{
    .name = "flat_dark_hand_made",
    .face = Hex(0x2b2b2b),
    .windowText = Hex(0xe6e6e6),
    .buttonShadow = Hex(0x2b2b2b),
    .selection = Hex(0x3a6ea5),
    .buttonText = Hex(0xe6e6e6),
    .window = Hex(0x1e1e1e),
    .buttonHighlight = Hex(0x2b2b2b),
    .darkShadow = Hex(0x2b2b2b),
    .light = Hex(0x2b2b2b),
    .selectionText = Hex(0xffffff),
    .grayText = Hex(0x808080),
};

class ControlsInScheme : public InScheme, public testing::WithParamInterface<ColourSet> {
protected:
    void SetUp() override {
        InScheme::SetUp();
        const auto colours = GetParam().Colours();
        UseColours(colours.data(), static_cast<int>(colours.size()));
        scale = form->Scale();
    }

    // A window of the form's in the form's client coordinates.
    RECT InForm(HWND window) const {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // The check box's box: the design's 13-pixel square at the control's left, centred in its
    // height.
    RECT Box() const {
        const RECT control = InForm(form->chkShowBytes1());
        const int side = 13 * scale;
        const int top = control.top + (control.bottom - control.top - side) / 2;
        return {control.left, top, control.left + side, top + side};
    }

    int scale = 1;
};

// The box is drawn whole inside the window: in the column through its middle it begins and
// ends where the window shows again, as it does in the row through its middle, and it is square.
// Seen in sets where no line or inside of the box has the window's colour.
class CheckBoxInScheme : public ControlsInScheme {};

TEST_P(CheckBoxInScheme, IsWhole) {
    const TRgb face = GetParam().face;
    const test::TWindowPicture picture(form->Handle());
    const RECT box = Box();
    const auto run = [&](int x, int y, int dx, int dy) {
        while (x < picture.Width() && y < picture.Height() && picture.At(x, y) == face) {
            x += dx;
            y += dy;
        }
        int length = 0;
        while (x < picture.Width() && y < picture.Height() && picture.At(x, y) != face) {
            x += dx;
            y += dy;
            ++length;
        }
        const bool closed = x < picture.Width() && y < picture.Height();
        return closed ? length : -1;
    };
    const int middle = (box.top + box.bottom) / 2;
    const int height = run((box.left + box.right) / 2, box.top - 2 * scale, 0, 1);
    const int width = run(box.left, middle, 1, 0);
    EXPECT_GE(height, 12 * scale + 1) << "no window below the box";
    EXPECT_EQ(width, height);
    EXPECT_NE(picture.At(box.left, middle), face) << "the left line is missing";
}

// A boundary's contrast against the window: its best horizontal line (top or bottom) and its
// best vertical one (left or right).
struct TBoundary {
    double horizontal;
    double vertical;
};

// The best of the lines in band, rows or columns, each counting by its weakest pixel.
double BestLine(const test::TWindowPicture& picture, const RECT& band, bool rows, TRgb window) {
    double best = 1.0;
    const int lines = rows ? band.bottom - band.top : band.right - band.left;
    const int length = rows ? band.right - band.left : band.bottom - band.top;
    for (int i = 0; i < lines; ++i) {
        double weakest = 21.0;
        for (int j = 0; j < length; ++j) {
            const int x = rows ? band.left + j : band.left + i;
            const int y = rows ? band.top + i : band.top + j;
            weakest = std::min(weakest, ContrastRatio(picture.At(x, y), window));
        }
        best = std::max(best, weakest);
    }
    return best;
}

// The boundary that runs depth pixels deep inside rect, each side taken clear of the corners;
// the top line only from topFrom, where the frame's caption has ended.
TBoundary Measure(const test::TWindowPicture& picture, const RECT& r, int depth, TRgb window,
                  int topFrom) {
    const int inset = depth + 1;
    const RECT top{topFrom, r.top, r.right - inset, r.top + depth};
    const RECT bottom{r.left + inset, r.bottom - depth, r.right - inset, r.bottom};
    const RECT left{r.left, r.top + inset, r.left + depth, r.bottom - inset};
    const RECT right{r.right - depth, r.top + inset, r.right, r.bottom - inset};
    return {
        std::max(BestLine(picture, top, true, window), BestLine(picture, bottom, true, window)),
        std::max(BestLine(picture, left, false, window), BestLine(picture, right, false, window))};
}

// The check box's box, the group box's frame, the path box's border and the details toggle each
// stand 3:1 against the window in a line across and a line down: with the focus in the path
// box, with it on the check box, once a click has checked the box, which the system draws at
// once, and once the toggle is pressed.
TEST_P(ControlsInScheme, BoundariesStandOutFromTheWindow) {
    const ColourSet& set = GetParam();
    const HWND check = form->chkShowBytes1();
    const HWND edit = form->edtFile1();
    const HWND toggle = form->Control(design::DetailsId::btnDetails1);
    const int n = scale;
    const auto expectSeen = [&](const char* when) {
        SCOPED_TRACE(when);
        const test::TWindowPicture picture(form->Handle());
        const RECT box = Box();
        const TBoundary boxLines = Measure(picture, box, 2 * n, set.face, box.left + 2 * n + 1);
        const RECT frame = InForm(form->GroupBox1()->Handle());
        const RECT frameLines{frame.left, frame.top + design::GroupBoxFrameTop * n, frame.right,
                              frame.bottom};
        const TBoundary frameContrast =
            Measure(picture, frameLines, 2 * n, set.face, (frame.left + frame.right) / 2);
        RECT client{};
        ::GetClientRect(edit, &client);
        const RECT border = InForm(edit);
        const int depth = (border.right - border.left - client.right) / 2;
        const TBoundary editLines =
            Measure(picture, border, depth, set.face, border.left + depth + 1);
        const RECT button = InForm(toggle);
        const TBoundary toggleLines =
            Measure(picture, button, 2 * n, set.face, button.left + 2 * n + 1);
        std::printf("%-20s %-22s box %5.2f %5.2f  frame %5.2f %5.2f  edit box %5.2f %5.2f  "
                    "toggle %5.2f %5.2f\n",
                    set.name, when, boxLines.horizontal, boxLines.vertical,
                    frameContrast.horizontal, frameContrast.vertical, editLines.horizontal,
                    editLines.vertical, toggleLines.horizontal, toggleLines.vertical);
        for (const auto& [name, lines] :
             {std::pair{"box", boxLines}, std::pair{"frame", frameContrast},
              std::pair{"edit box", editLines}, std::pair{"toggle", toggleLines}}) {
            EXPECT_GE(lines.horizontal, 3.0) << name;
            EXPECT_GE(lines.vertical, 3.0) << name;
        }
    };
    ASSERT_EQ(::GetFocus(), edit);
    expectSeen("focus in the path box");
    ::SetFocus(check);
    expectSeen("focus on the check box");
    const RECT box = Box();
    const RECT control = InForm(check);
    const LPARAM middle = MAKELPARAM((box.left + box.right) / 2 - control.left,
                                     (box.top + box.bottom) / 2 - control.top);
    ::PostMessageW(check, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ::PostMessageW(check, WM_LBUTTONUP, 0, middle);
    ASSERT_TRUE(Pump([&] { return ::SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    expectSeen("checked by a click");
    ::SetFocus(toggle);
    ::SendMessageW(toggle, BM_CLICK, 0, 0);
    ASSERT_TRUE(form->DetailsShown());
    expectSeen("toggle pressed");
}

// Light sets keep the look the window had before dark sets got outlines of their own, with
// the details toggle in its strip: these are the digests of its pictures, at 96 and 192 dpi.
struct LightLookCase {
    const char* name;
    const ColourSet* colours;
    std::uint64_t at96;
    std::uint64_t at192;
};
TRELVANE_PRINTS_AS_ITS_NAME(LightLookCase)

class LightLook : public InScheme, public testing::WithParamInterface<LightLookCase> {};

TEST_P(LightLook, IsTheSystemsAsBefore) {
    const LightLookCase& c = GetParam();
    const auto colours = c.colours->Colours();
    UseColours(colours.data(), static_cast<int>(colours.size()));
    const int dpi = WindowDpi::Of(form->Handle());
    ASSERT_TRUE(dpi == 96 || dpi == 192) << "no picture taken at " << dpi << " dpi";
    const std::uint64_t digest = test::TWindowPicture(form->Handle()).Digest();
    std::printf("%-20s at %d dpi: 0x%016" PRIx64 "\n", c.name, dpi, digest);
    EXPECT_EQ(digest, dpi == 96 ? c.at96 : c.at192);
}

INSTANTIATE_TEST_SUITE_P(Sets, LightLook,
                         testing::Values(LightLookCase{"wine_default", &WineDefault,
                                                       0x768df84e37cdf856, 0x67d3840f4193b1a6},
                                         LightLookCase{"windows_classic", &WindowsClassic,
                                                       0x1b2a3a0cfcfe54f1, 0x4fe4cf646d182880},
                                         LightLookCase{"high_contrast_white", &HighContrastWhite,
                                                       0x4343b50416d6fcfd, 0xfff07219c758269d}),
                         [](const testing::TestParamInfo<LightLookCase>& p) {
                             return p.param.name;
                         });

// The speed history in a whole colour set, after a steady rate and then nothing: light sets
// keep the design (a black frame, the face inside, bars in button shadow); dark and
// high-contrast ones stand the bars and the highest speed's text 3:1 against the inside.
class GraphInScheme : public InScheme, public testing::WithParamInterface<ColourSet> {};

TEST_P(GraphInScheme, BarsAndTextStandOutFromTheInside) {
    const ColourSet& set = GetParam();
    const auto colours = set.Colours();
    UseColours(colours.data(), static_cast<int>(colours.size()));
    form->SetDetailsShown(true);
    const std::string path = form->FileText();
    for (const ByteCount size : {0, 1000, 2000, 2000}) {
        form->Tick(TLook::Sized(path, size));
    }
    const test::TWindowPicture picture(form->Handle());
    const int n = form->Scale();
    RECT graph{};
    ::GetWindowRect(form->pbHistory1()->Handle(), &graph);
    ::MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&graph), 2);
    const auto at = [&](int x, int y) { return picture.At(graph.left + x, graph.top + y); };
    const TGraphRect plot = HistoryPlotArea(n);
    const TRgb frame = at(0, plot.bottom - 1);
    const TRgb inside = at(plot.left + n, plot.bottom - 1);
    // The newest tick is still, the one before it the highest.
    const TRgb band = at(plot.right - 3 * design::TickWidth * n / 2, plot.bottom - 1);
    EXPECT_EQ(at(plot.right - 1, plot.bottom - 1), inside);
    // The text's ink: the pixel of its line that differs most from the inside.
    TRgb ink = inside;
    for (int y = plot.top - design::LineHeight * n; y < plot.top; ++y) {
        for (int x = design::GraphTextLeft * n; x < plot.right; ++x) {
            if (ContrastRatio(at(x, y), inside) > ContrastRatio(ink, inside)) {
                ink = at(x, y);
            }
        }
    }
    std::printf("%-20s band %5.2f:1  text %5.2f:1\n", set.name, ContrastRatio(band, inside),
                ContrastRatio(ink, inside));
    EXPECT_EQ(ink, frame);
    const TScheme scheme{set.window, set.windowText, set.face, set.buttonShadow, set.selection};
    if (IsLightScheme(scheme)) {
        EXPECT_EQ(frame, Hex(0x000000));
        EXPECT_EQ(inside, set.face);
        EXPECT_EQ(band, set.buttonShadow);
    } else {
        EXPECT_GE(ContrastRatio(band, inside), GaugeBandContrast);
        EXPECT_GE(ContrastRatio(ink, inside), GaugeBandContrast);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, GraphInScheme,
                         testing::Values(WineDefault, WindowsClassic, HighContrastWhite,
                                         HighContrastBlack, WineDarkSet, FlatDark),
                         [](const testing::TestParamInfo<ColourSet>& p) { return p.param.name; });

INSTANTIATE_TEST_SUITE_P(Sets, ControlsInScheme,
                         testing::Values(HighContrastWhite, HighContrastBlack, WineDarkSet,
                                         FlatDark),
                         [](const testing::TestParamInfo<ColourSet>& p) { return p.param.name; });

INSTANTIATE_TEST_SUITE_P(Sets, CheckBoxInScheme, testing::Values(WineDefault, WineDarkSet),
                         [](const testing::TestParamInfo<ColourSet>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
