/*
 * Checks the running program through its windows: sizes, title, minimising, error boxes,
 * floating-point state, decimal symbol and logoff. A test changes a file on disk and pumps
 * messages until a tick shows the new size, then reads the texts that came with it. For errors,
 * the probe is swapped for one that throws; the box then holds the test's own thread inside the
 * pump, so a thread from WatchBoxes is started beforehand to note what the box says and press OK.
 */
#include "MainWindowFixture.h"
#include "TempDir.h"
#include "app/FloatingPoint.h"
#include "size/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace trelvane {
namespace {

using test::TextOf;

class Frame : public test::MainWindowFixture {
protected:
    test::TempDir dir;
    const std::wstring file = dir.path().wstring() + L"\\growing.log";

    void Resize(std::int64_t size) const { ASSERT_TRUE(test::SetFileSize(file, size)); }

    // Waits for the tick that shows the given size.
    bool TickShows(const std::string& size) {
        // False after 3 seconds without that size. A rate lasts one tick, so read it straight
        // after this returns, before messages are pumped again.
        return Pump([&] { return Size() == size; }, 3000);
    }
};

TEST_F(Frame, TitleFollowsTheTicksWhileTheCaptionStays) {
    EXPECT_EQ(ApplicationText(), L"Trelvane");
    Resize(0);
    SetPath(file);
    ASSERT_TRUE(TickShows("0 B"));
    EXPECT_EQ(ApplicationText(), L"0 b/s");
    // The rate is the change since the tick before: 0 to 100 gives 100 B/s, 100 to 2148 gives
    // 2048, shown as 2 kB/s, and 2148 to 1124 gives 1024, which stays in bytes. The size is scaled
    // on its own: 2148 / 1024 is 2.0977 kB.
    const struct {
        std::int64_t size;
        const char* sizeText;
        const wchar_t* title;
    } steps[] = {{100, "100 B", L"100 B/s"},
                 {2148, "2.0977 kB", L"2 kB/s"},
                 {1124, "1.0977 kB", L"1024 B/s"}}; // a decrease, always scaled
    for (const auto& step : steps) {
        Resize(step.size);
        ASSERT_TRUE(TickShows(step.sizeText)) << step.sizeText;
        EXPECT_EQ(ApplicationText(), step.title);
        EXPECT_EQ(TextOf(form->Handle()), L"Trelvane");
    }
    ::DeleteFileW(file.c_str());
    // A bare 0 stands for no file, where an empty one shows 0 B; the title falls back to the
    // program's name.
    ASSERT_TRUE(TickShows("0"));
    EXPECT_EQ(ApplicationText(), L"Trelvane");
}

// A steady file wakes the window no more; a click on the check box and a new path still
// show at the next tick.
TEST_F(Frame, NewDisplayModeAndNewPathShowAtTheNextTick) {
    Resize(2048);
    SetPath(file);
    ASSERT_TRUE(TickShows("2 kB"));
    ::SendMessageW(form->chkShowBytes1(), BM_CLICK, 0, 0);
    ASSERT_TRUE(form->ShowBytesChecked());
    EXPECT_TRUE(TickShows("2048"));
    const std::wstring other = dir.path().wstring() + L"\\other.log";
    const HANDLE handle = ::CreateFileW(other.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    ::CloseHandle(handle);
    SetPath(other);
    // In byte mode an empty file also shows a bare 0, as a missing one does, so the title below is
    // what tells that the new file was read.
    EXPECT_TRUE(TickShows("0"));
    EXPECT_EQ(ApplicationText(), L"0 b/s"); // another file starts afresh
    EXPECT_EQ(Peak(), "0");
}

TEST_F(Frame, MinimisingLeavesOnlyTheTaskbarEntryAndTicksGoOn) {
    RECT before{};
    ::GetWindowRect(form->Handle(), &before);
    ::SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Minimising hides the form itself; the application's own window is the one that turns iconic
    // and keeps the title.
    EXPECT_FALSE(::IsWindowVisible(form->Handle()));
    EXPECT_TRUE(::IsIconic(application.Handle()));

    Resize(0);
    SetPath(file);
    ASSERT_TRUE(TickShows("0 B"));
    Resize(10);
    ASSERT_TRUE(TickShows("10 B"));
    EXPECT_EQ(ApplicationText(), L"10 B/s");

    ::SendMessageW(application.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(::IsWindowVisible(form->Handle()));
    EXPECT_FALSE(::IsIconic(application.Handle()));
    RECT after{};
    ::GetWindowRect(form->Handle(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

// What a helper thread saw of the error boxes while the test's thread sat in the tick.
struct TBoxWatch {
    std::vector<std::wstring> captions;
    std::vector<std::wstring> texts;
    bool windowDisabled = false;
    bool okOnly = false;
    int mostOpenAtOnce = 0;
};

// A function of its own: on i686 a lambda does not convert to the callback's calling convention.
BOOL CALLBACK CountVisibleBox(HWND window, LPARAM counter) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window)) {
        ++*reinterpret_cast<int*>(counter);
    }
    return TRUE;
}

int OpenBoxes(DWORD thread) {
    int count = 0;
    ::EnumThreadWindows(thread, CountVisibleBox, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Closes each box that opens, after holdMs, until closeCount boxes are closed.
std::thread WatchBoxes(TBoxWatch& watch, DWORD uiThread, HWND mainWindow, int closeCount,
                       DWORD holdMs, const std::function<void(int)>& beforeClosing) {
    // watch is held by reference and must outlive the thread; the rest is copied, since the
    // caller's lambda is a temporary.
    return std::thread([&watch, uiThread, mainWindow, closeCount, holdMs, beforeClosing] {
        for (int closed = 0; closed < closeCount; ++closed) {
            HWND box = nullptr;
            if (!test::WaitFor([&] {
                    watch.mostOpenAtOnce = std::max(watch.mostOpenAtOnce, OpenBoxes(uiThread));
                    box = test::FindProcessWindow(::GetCurrentProcessId(), L"#32770");
                    return box != nullptr && ::IsWindowVisible(box);
                })) {
                return;
            }
            wchar_t caption[256] = {};
            ::GetWindowTextW(box, caption, 256);
            watch.captions.emplace_back(caption);
            watch.texts.push_back(test::MessageBoxText(box));
            watch.windowDisabled = !::IsWindowEnabled(mainWindow);
            watch.okOnly = ::GetDlgItem(box, IDOK) != nullptr &&
                           ::GetDlgItem(box, IDCANCEL) == nullptr &&
                           ::GetDlgItem(box, IDYES) == nullptr;
            const ULONGLONG until = ::GetTickCount64() + holdMs;
            while (::GetTickCount64() < until) {
                watch.mostOpenAtOnce = std::max(watch.mostOpenAtOnce, OpenBoxes(uiThread));
                ::Sleep(20);
            }
            // Runs while the box is still up, so a change made here is in force before the pressed
            // OK lets the next box open.
            beforeClosing(closed);
            test::PressOk(box);
            // Without this wait the next round could find the closing box again and count it
            // twice.
            test::WaitFor([&] { return !::IsWindow(box); });
        }
        // Never leave the test's thread inside a box nobody will close.
        while (HWND left = test::FindProcessWindow(::GetCurrentProcessId(), L"#32770")) {
            test::PressOk(left);
            test::WaitFor([&] { return !::IsWindow(left); }, 2000);
        }
    });
}

std::atomic<int> probeFailures{0};

// Fails as often as probeFailures says: fetch_sub returns the count before the subtraction, so
// with 1 the first look gets 1 and throws and the second gets 0 and probes. The count runs on
// below zero, so a test stores a new one instead of adding to it.
TLook FailOnce(const std::string& path) {
    if (probeFailures.fetch_sub(1) > 0) {
        throw std::runtime_error("Injected probe failure");
    }
    return ProbeFile(path);
}

TEST_F(Frame, ErrorInATickShowsOneBoxAndTheNextTickRunsNormally) {
    Resize(0);
    SetPath(file);
    ASSERT_TRUE(TickShows("0 B"));
    Resize(300);
    probeFailures = 1;
    probeFile = FailOnce;

    TBoxWatch watch;
    std::thread watcher =
        WatchBoxes(watch, ::GetCurrentThreadId(), form->Handle(), 1, 1500, [](int) {});
    // The box opens inside a tick; ticks go on under it and show the new size.
    const bool shown = TickShows("300 B");
    // Joined before any ASSERT, as a failing one returns from the test, and destroying a thread
    // that is still joinable ends the whole process.
    watcher.join();
    ASSERT_TRUE(shown);
    ASSERT_EQ(watch.texts.size(), 1u);
    EXPECT_EQ(watch.texts[0], L"Injected probe failure.");
    EXPECT_EQ(watch.captions[0], L"0 b/s"); // the title when the box opened
    EXPECT_TRUE(watch.windowDisabled);
    EXPECT_TRUE(watch.okOnly);
    EXPECT_EQ(watch.mostOpenAtOnce, 1);
    EXPECT_TRUE(Pump([&] { return ::IsWindowEnabled(form->Handle()) != FALSE; }));

    Resize(400);
    ASSERT_TRUE(TickShows("400 B"));
    // 300 to 400: the failed tick has left the base of the reckoning intact.
    EXPECT_EQ(ApplicationText(), L"100 B/s");
    EXPECT_EQ(OpenBoxes(::GetCurrentThreadId()), 0);
}

TEST_F(Frame, RepeatedErrorsNeverPileUpBoxes) {
    Resize(0);
    SetPath(file);
    ASSERT_TRUE(TickShows("0 B"));
    probeFailures = 1000000;
    probeFile = FailOnce;

    TBoxWatch watch;
    // Ticks fail under the first box; the summary box follows it, and under it all is well.
    std::thread watcher =
        WatchBoxes(watch, ::GetCurrentThreadId(), form->Handle(), 2, 2500, [](int closed) {
            // The first box is about to close: with the probe healed now, the failures held back
            // so far go into one summary box.
            if (closed == 0) {
                probeFailures = 0;
            }
        });
    // Set while the probe is failing, so 5 B on the form means that looks succeed again.
    Resize(5);
    const bool recovered = TickShows("5 B");
    watcher.join();
    ASSERT_TRUE(recovered);
    ASSERT_EQ(watch.texts.size(), 2u);
    EXPECT_EQ(watch.texts[0], L"Injected probe failure.");
    EXPECT_NE(watch.texts[1].find(L"more error"), std::wstring::npos) << watch.texts[1];
    EXPECT_EQ(watch.mostOpenAtOnce, 1);
}

TLook SpoilPrecisionThenFail(const std::string&) {
    // Leaves the unit at 53-bit precision; the test expects 0x037F, the 64-bit setting,
    // afterwards.
    const unsigned short doublePrecision = 0x027F;
    __asm__ __volatile__("fldcw %0" : : "m"(doublePrecision));
    throw std::runtime_error("Failure after a change of precision");
}

// The figures need the x87 unit at 64-bit precision; an error must not leave it otherwise.
TEST_F(Frame, CaughtErrorRestoresTheFloatingPointUnit) {
    Resize(0);
    SetPath(file);
    ASSERT_TRUE(TickShows("0 B"));
    ASSERT_EQ(FloatingPointControlWord(), 0x037Fu);
    probeFile = SpoilPrecisionThenFail;
    TBoxWatch watch;
    std::thread watcher = WatchBoxes(watch, ::GetCurrentThreadId(), form->Handle(), 1, 0,
                                     [this](int) { probeFile = ProbeFile; });
    const bool boxShown = Pump([&] { return !watch.texts.empty(); }, 3000);
    watcher.join();
    ASSERT_TRUE(boxShown);
    EXPECT_EQ(FloatingPointControlWord(), 0x037Fu);
}

TEST_F(Frame, DecimalSymbolIsReadAgainWhenSettingsChange) {
    wchar_t original[8] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original, 8);
    // The test needs a system set to a point and checks that before it changes the user's setting.
    // The checks after the change are EXPECTs, so a failure still reaches the lines that put the
    // setting back.
    ASSERT_EQ(DecimalSeparator(), ".");
    ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
    EXPECT_EQ(DecimalSeparator(), "."); // kept until Windows announces the change
    ::SendMessageW(application.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(DecimalSeparator(), ",");
    ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original);
    ::SendMessageW(application.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(DecimalSeparator(), ".");
}

TEST_F(Frame, LogoffIsAgreedAtOnce) {
    EXPECT_EQ(::SendMessageW(application.Handle(), WM_QUERYENDSESSION, 0,
                             static_cast<LPARAM>(ENDSESSION_LOGOFF)),
              TRUE);
}

} // namespace
} // namespace trelvane
