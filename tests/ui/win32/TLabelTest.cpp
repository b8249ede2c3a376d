/*
 * Presses and releases the mouse on a label through sent messages and counts its clicks, with the
 * mouse capture kept, taken or released in between. Each case names what happens to the capture
 * and how many clicks must follow. The windows are made afresh for each case, and the capture is
 * let go before they are destroyed.
 */
#include "ui/win32/TLabel.h"

#include "CaseName.h"
#include "RecordingFrame.h"
#include "ui/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <memory>

#include <windows.h>

namespace trelvane {
namespace {

enum class TCaptureLoss { None, AnotherWindowTakesIt, Released };

struct CaptureCase {
    const char* name;
    TCaptureLoss loss;
    int clicks;
};
TRELVANE_PRINTS_AS_ITS_NAME(CaptureCase)

// A label in a window of its own, with a second window that can take the mouse from it.
class LabelClick : public testing::TestWithParam<CaptureCase> {
protected:
    void SetUp() override {
        parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr,
                                   nullptr, ModuleInstance(), nullptr);
        other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 60, 200, 40, nullptr,
                                  nullptr, ModuleInstance(), nullptr);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(other, nullptr);
        label =
            std::make_unique<TLabel>(frame, parent, 10, 10, "4.8828 kB/s",
                                     static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), 13);
        label->OnClick = [this] { ++clicks; };
    }
    void TearDown() override {
        ::ReleaseCapture();
        // Destroying a parent window also destroys its children, so the label object goes first,
        // while its window still exists.
        label.reset();
        ::DestroyWindow(other);
        ::DestroyWindow(parent);
    }

    // The point 3,4 is in the label's own client coordinates, near its top-left corner and so
    // inside its text.
    void Send(UINT message, WPARAM keys) const {
        ::SendMessageW(label->Handle(), message, keys, MAKELPARAM(3, 4));
    }

    test::RecordingFrame frame;
    HWND parent = nullptr;
    HWND other = nullptr;
    std::unique_ptr<TLabel> label;
    int clicks = 0;
};

// A press whose capture went elsewhere before the release is no click: the release may come
// from another press altogether.
TEST_P(LabelClick, ReleaseInsideClicksOnlyWhileTheLabelHeldTheMouse) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON);
    // Unless the press took the capture, the two cases that lose it would prove nothing.
    ASSERT_EQ(::GetCapture(), label->Handle());
    switch (GetParam().loss) {
    case TCaptureLoss::None:
        break;
    case TCaptureLoss::AnotherWindowTakesIt:
        ::SetCapture(other);
        ASSERT_EQ(::GetCapture(), other);
        break;
    case TCaptureLoss::Released:
        ::ReleaseCapture();
        break;
    }
    // The release goes straight to the label even when it no longer holds the mouse, so the label
    // itself has to refuse the click.
    Send(WM_LBUTTONUP, 0);
    EXPECT_EQ(clicks, GetParam().clicks);
    // After a click the label must have let the mouse go, and after a loss it must not have taken
    // it back.
    EXPECT_NE(::GetCapture(), label->Handle());
}

INSTANTIATE_TEST_SUITE_P(Captures, LabelClick,
                         testing::Values(CaptureCase{"kept_clicks", TCaptureLoss::None, 1},
                                         CaptureCase{"taken_by_another_window",
                                                     TCaptureLoss::AnotherWindowTakesIt, 0},
                                         CaptureCase{"released", TCaptureLoss::Released, 0}),
                         [](const testing::TestParamInfo<CaptureCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
