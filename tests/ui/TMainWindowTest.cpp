#include "ui/TMainWindow.h"

#include "ui/FakeWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace trelvane {
namespace {

using test::FakeWindow;

// A switch between two files that do not change shows the new size and keeps the empty
// bar: the taskbar hears nothing, neither the bar hidden nor shown again.
TEST(MainWindow, SwitchBetweenSteadyFilesTellsTheTaskbarNothing) {
    FakeWindow window;
    window.Tick(TLook::Sized("/a.bin", 1000));
    window.Tick(TLook::Sized("/a.bin", 1000));
    ASSERT_EQ(window.taskbar, 0);
    const int told = window.taskbarWrites;
    window.Tick(TLook::Sized("/b.bin", 5000));
    window.Tick(TLook::Sized("/b.bin", 5000));
    EXPECT_EQ(window.size(), "4.8828 kB");
    EXPECT_EQ(window.taskbarWrites, told);
    EXPECT_EQ(window.taskbar, 0);
    EXPECT_EQ(window.errors, 0);
}

// The window draws only what changed: a steady file draws nothing, a click only the peak.
TEST(MainWindow, DrawsOnlyWhatChanged) {
    FakeWindow window;
    window.Tick(TLook::Sized("/a.bin", 0));
    window.Tick(TLook::Sized("/a.bin", 1536));
    window.Tick(TLook::Sized("/a.bin", 1536));
    ASSERT_EQ(window.speed(), "0 b/s");
    ASSERT_EQ(window.peak(), "1.5 kB/s");
    const std::map<TValueLabel, int> writes = window.writes;
    const int told = window.taskbarWrites;
    window.Tick(TLook::Sized("/a.bin", 1536));
    window.Tick(TLook::Unreadable("/a.bin"));
    EXPECT_EQ(window.writes, writes);
    EXPECT_EQ(window.taskbarWrites, told);

    window.lblMaxPeak1Click();
    EXPECT_EQ(window.peak(), "0");
    std::map<TValueLabel, int> afterClick = writes;
    ++afterClick[TValueLabel::lblMaxPeak1];
    EXPECT_EQ(window.writes, afterClick);
    // Hidden details are never drawn.
    EXPECT_EQ(window.detailsWrites, 0);
    TView drawn = window.Monitor().View();
    drawn.details = TDetails{};
    EXPECT_EQ(window.Shown(), drawn);
}

// Hidden details cost no drawing; shown, they are drawn at once, then only when they change.
TEST(MainWindow, DrawsTheDetailsOnlyWhileShown) {
    FakeWindow window;
    window.StartIdleReading();
    window.Tick(TLook::Sized("/a.bin", 0));
    window.Tick(TLook::Sized("/a.bin", 100));
    EXPECT_EQ(window.detailsWrites, 0);

    window.ShowDetails(true);
    window.ShowDetails(true);
    EXPECT_EQ(window.detailsWrites, 1);
    EXPECT_EQ(window.details.history.Count(), 2);
    EXPECT_EQ(window.details.lastChange, "0 s ago");
    window.Tick(TLook::Sized("/a.bin", 100));
    EXPECT_EQ(window.detailsWrites, 2);
    EXPECT_EQ(window.details.lastChange, "1 s ago");
    window.lblMaxPeak1Click();
    window.Tick(TLook::Unreadable("/a.bin"));
    EXPECT_EQ(window.detailsWrites, 2);

    window.ShowDetails(false);
    window.Tick(TLook::Sized("/a.bin", 100));
    EXPECT_EQ(window.detailsWrites, 2);
    window.ShowDetails(true);
    EXPECT_EQ(window.detailsWrites, 3);
    EXPECT_EQ(window.details, window.Monitor().View().details);
    EXPECT_EQ(window.details.history.Count(), 4);
}

// What the window shows starts as its design: the first look of an empty path draws nothing.
TEST(MainWindow, EmptyPathAtStartDrawsNothing) {
    FakeWindow window;
    window.Tick(TLook::NoFile(""));
    EXPECT_TRUE(window.writes.empty());
    EXPECT_EQ(window.taskbarWrites, 0);
    EXPECT_EQ(window.title, "Trelvane");
}

} // namespace
} // namespace trelvane
