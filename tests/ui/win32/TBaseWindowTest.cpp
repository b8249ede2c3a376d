/*
 * Sends messages to real windows to check that an exception thrown in a handler ends at the
 * frame's guard, and that a subclassed control is handed back intact. SendMessageW calls the
 * procedure of a window on the same thread directly, so neither test runs a message loop. Both
 * build their window object on the fixture's frame and then read what its guard recorded.
 */
#include "ui/win32/TBaseWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace trelvane {
namespace {

// A frame that records what its guard caught.
class RecordingFrame final : public TFrameServices {
public:
    std::vector<std::string> caught;
    void SetApplicationTitle(const std::string&) override {}

protected:
    // An exception not derived from std::exception would leave this noexcept function and end the
    // test program.
    void RunGuarded(void (*call)(void* handler), void* handler) noexcept override {
        try {
            call(handler);
        } catch (const std::exception& error) {
            caught.emplace_back(error.what());
        }
    }
};

// Numbers from WM_APP up are reserved for applications, so STATIC gives these two no meaning of
// its own.
constexpr UINT WM_FAIL = WM_APP + 1;
constexpr UINT WM_ANSWER = WM_APP + 2;

// Fails on one message and answers another, in a class of its own or over a STATIC.
class TTestWindow : public TBaseWindow<TTestWindow> {
public:
    explicit TTestWindow(TFrameServices& frame) : TBaseWindow(frame) {}
    using TBaseWindow::Create;
    using TBaseWindow::Subclass;

private:
    friend class TBaseWindow<TTestWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_FAIL:
            throw std::runtime_error("Handler failed");
        case WM_ANSWER:
            return 42;
        default:
            return Default(message, wParam, lParam);
        }
    }
};

class BaseWindow : public testing::Test {
protected:
    RecordingFrame frame;
};

TEST_F(BaseWindow, ErrorInAHandlerStopsAtTheFrameAndTheWindowGoesOn) {
    TTestWindow window(frame);
    ASSERT_NE(window.Create(L"TTestWindow", nullptr, nullptr, 0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE),
              nullptr);
    // The handler throws before it has a result, so the sender must get 0.
    EXPECT_EQ(::SendMessageW(window.Handle(), WM_FAIL, 0, 0), 0);
    ASSERT_EQ(frame.caught, std::vector<std::string>{"Handler failed"});
    EXPECT_EQ(::SendMessageW(window.Handle(), WM_ANSWER, 0, 0), 42);
    ::DestroyWindow(window.Handle());
}

TEST_F(BaseWindow, SubclassedControlGetsItsOwnProcedureBackWhenTheObjectGoes) {
    const HWND control = ::CreateWindowExW(0, L"STATIC", L"text", 0, 0, 0, 10, 10, HWND_MESSAGE,
                                           nullptr, ModuleInstance(), nullptr);
    ASSERT_NE(control, nullptr);
    const LONG_PTR ownProcedure = ::GetWindowLongPtrW(control, GWLP_WNDPROC);
    {
        // The scope ends the object while the control still exists, so the restored procedure can
        // be read afterwards.
        TTestWindow window(frame);
        window.Subclass(control);
        EXPECT_EQ(::SendMessageW(control, WM_FAIL, 0, 0), 0);
        EXPECT_EQ(frame.caught.size(), 1u);
        EXPECT_EQ(WindowText(control), L"text"); // passed on to STATIC
    }
    EXPECT_EQ(::GetWindowLongPtrW(control, GWLP_WNDPROC), ownProcedure);
    // An answer of 42 would mean HandleMessage still received the control's messages.
    EXPECT_EQ(::SendMessageW(control, WM_ANSWER, 0, 0), 0); // no longer ours
    ::DestroyWindow(control);
}

} // namespace
} // namespace trelvane
