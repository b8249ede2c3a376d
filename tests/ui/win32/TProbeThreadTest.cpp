#include "ui/win32/TfrmMain1.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include <windows.h>

namespace trelvane {
namespace {

// A frame that notes on which thread the window told it the title.
class TThreadNotingFrame final : public TWindowFrame {
public:
    std::string title;
    DWORD titleThread = 0;
    void SetApplicationTitle(const std::string& text) override {
        title = text;
        titleThread = ::GetCurrentThreadId();
    }
    void SetTaskbarProgress(std::optional<int>) override {}
    HWND OwnerWindow() const override { return nullptr; }
    void Terminate() override {}
    void Minimize() override {}

protected:
    // An error in a handler ends the test program.
    void RunGuarded(void (*call)(void* handler), void* handler) noexcept override { call(handler); }
};

// The reading thread's own rules have their suite in the core; here the Windows window's
// announcement is seen to bring the answer to the window's thread.
TEST(ProbeThreadOnWindows, AnswerReachesTheWindowsThread) {
    std::atomic<DWORD> readOn = 0;
    TThreadNotingFrame frame;
    TfrmMain1 window(frame, [&readOn](const std::string& path) {
        readOn = ::GetCurrentThreadId();
        return TLook::Sized(path, 100);
    });
    ::SetWindowTextW(window.edtFile1(), L"\\\\server\\share\\watched.log");
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    while (frame.title.empty() && ::GetTickCount64() < deadline) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_EQ(frame.title, "0 b/s");
    EXPECT_EQ(frame.titleThread, ::GetCurrentThreadId());
    EXPECT_NE(readOn.load(), 0u);
    EXPECT_NE(readOn.load(), ::GetCurrentThreadId());
    window.StopReading();
}

} // namespace
} // namespace trelvane
