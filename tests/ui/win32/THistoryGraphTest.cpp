/*
 * Feeds the main window a known run of file sizes, has the graph paint into a memory picture, and
 * compares that pixel by pixel with what the history says should be there. The expected bars come
 * from HistoryBar and the expected text from a second picture drawn here, so the details must be
 * shown and the ticks done before either is made. The test runs once at 96 and once at 192 dpi.
 */
#include "MainWindowFixture.h"
#include "WindowPicture.h"
#include "size/SizeText.h"
#include "size/win32/Utf16.h"
#include "ui/DesignScale.h"
#include "ui/HistoryGraph.h"
#include "ui/frmMain1Design.h"

#include <gtest/gtest.h>

#include <string>

namespace trelvane {
namespace {

namespace design = frmMain1Design;

// Right and bottom lie outside: a rectangle from 2 to 4 covers columns 2 and 3, so bars that touch
// share no pixel.
bool Inside(const TGraphRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

class HistoryGraphPixels : public test::MainWindowFixture,
                           public testing::WithParamInterface<int> {};

// A steady 1000 bytes a tick for five ticks, then three ticks of nothing, drawn at the
// density's scale: the frame, the bars where HistoryBar puts them and none for the still
// ticks, the inside everywhere else, and the highest speed's text in its line.
TEST_P(HistoryGraphPixels, BarsStandWhereTheHistoryPutsThem) {
    const int dpi = GetParam();
    const int n = DesignScale(dpi);
    RECT outer{};
    ::GetWindowRect(form->Handle(), &outer);
    ::SendMessageW(form->Handle(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&outer));
    ASSERT_EQ(form->Scale(), n);
    form->SetDetailsShown(true);
    const std::string path = form->FileText();
    ByteCount size = 0;
    // The first look only gives a size to measure from. The next five report 1000 to 5000, each
    // 1000 more, and the last three repeat 5000.
    form->Tick(TLook::Sized(path, size));
    for (int tick = 0; tick < 5; ++tick) {
        form->Tick(TLook::Sized(path, size += 1000));
    }
    for (int tick = 0; tick < 3; ++tick) {
        form->Tick(TLook::Sized(path, size));
    }
    const TDetails& details = form->Shown().details;
    const TSpeedHistory& history = details.history;
    ASSERT_GE(history.Count(), 8);
    // Counted back from the newest entry, the three still ticks are at Count() - 1 to Count() - 3,
    // so Count() - 4 is the last moving one.
    ASSERT_EQ(history.At(history.Count() - 4), 1000);
    ASSERT_EQ(history.At(history.Count() - 1), 0);
    ASSERT_EQ(details.highest, SizeToStr(1, 1000, ".") + "/s");

    const design::DetailsControl& design = design::Details(design::DetailsId::pbHistory1);
    const int width = design.width * n;
    const int height = design.height * n;
    const test::TMemoryPicture drawn(width, height);
    ::SendMessageW(form->pbHistory1()->Handle(), WM_PRINTCLIENT,
                   reinterpret_cast<WPARAM>(drawn.Dc()), PRF_CLIENT);

    // The text line as it must look: the text in the outline colour over the inside.
    const COLORREF outline = RGB(0, 0, 0);
    const COLORREF inside = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF band = ::GetSysColor(COLOR_BTNSHADOW);
    const test::TMemoryPicture text(width, height);
    text.Fill(inside);
    // The font belongs to the window and is only borrowed; the earlier one is kept so that it can
    // be selected again below.
    const HGDIOBJ font = ::SelectObject(
        text.Dc(), reinterpret_cast<HFONT>(::SendMessageW(form->edtFile1(), WM_GETFONT, 0, 0)));
    ::SetBkMode(text.Dc(), TRANSPARENT);
    ::SetTextColor(text.Dc(), outline);
    const std::wstring highest = *Utf8ToUtf16(details.highest);
    ::TextOutW(text.Dc(), design::GraphTextLeft * n, design::GraphFrame * n, highest.c_str(),
               static_cast<int>(highest.size()));
    ::SelectObject(text.Dc(), font);

    const TGraphRect plot = HistoryPlotArea(n);
    // These counts keep the comparison from passing on nothing: if HistoryBar gave empty
    // rectangles, or the text were blank in both pictures, every pixel could still match.
    int barPixels = 0;
    int inkPixels = 0;
    std::string wrong;
    for (int y = 0; y < height && wrong.empty(); ++y) {
        for (int x = 0; x < width && wrong.empty(); ++x) {
            // The order of the cases matters: the outline wins over a bar, and a bar over the text
            // line.
            const bool frame = x < n || y < n || x >= width - n || y >= height - n;
            bool bar = false;
            for (int i = 0; i < history.Count(); ++i) {
                bar = bar || Inside(HistoryBar(history, i, n), x, y);
            }
            COLORREF expected = inside;
            if (frame) {
                expected = outline;
            } else if (bar) {
                expected = band;
                ++barPixels;
            } else if (y < plot.top) {
                expected = text.At(x, y);
                inkPixels += expected != inside ? 1 : 0;
            }
            if (drawn.At(x, y) != expected) {
                wrong = "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    EXPECT_EQ(wrong, "");
    // Five full-height bars, each two design pixels wide, and the text really drawn.
    EXPECT_EQ(barPixels, 5 * design::TickWidth * n * (plot.bottom - plot.top));
    EXPECT_GT(inkPixels, 0);
}

INSTANTIATE_TEST_SUITE_P(Densities, HistoryGraphPixels, testing::Values(96, 192),
                         [](const testing::TestParamInfo<int>& p) {
                             return std::to_string(p.param) + "_dpi";
                         });

} // namespace
} // namespace trelvane
