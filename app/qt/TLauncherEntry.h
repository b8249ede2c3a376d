#pragma once

#include <QString>

#include <optional>

namespace trelvane {

// The menu entry the package installs; docks find the program's button by its name.
inline constexpr const char* DesktopFileName = "io.github.trelvane.Trelvane.desktop";

// The gauge on the program's dock or taskbar button on Linux: the launcher entry signal
// that KDE Plasma's task manager, Dash to Dock, Plank and Unity read from the session bus.
// Without a session bus it does nothing.
class TLauncherEntry {
public:
    // A share of 0..100, or no bar. Sends only when the bar or its value changes.
    void SetProgress(std::optional<int> progress);
    // Hides the bar for good, before the program ends, and waits until the bus has it.
    void Close();

    static QString ApplicationUri();

private:
    bool Send(std::optional<int> progress) const;

    std::optional<int> shown_;
};

} // namespace trelvane
