#pragma once

#include "app/TErrorReports.h"
#include "app/qt/TLauncherEntry.h"
#include "ui/TFrameServices.h"

#include <QApplication>
#include <QPointer>

#include <exception>
#include <string>
#include <string_view>

namespace trelvane {

// The application frame: holds the application title, knows the main window and reports
// errors that escape a handler in a box, one box at a time, while the program goes on.
class TApplication : public QApplication, public TFrameServices {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The running frame; there is exactly one while the program runs.
    static TApplication& Instance();

    // The text of the taskbar entry. X11 has no separate one, so it is the main window's
    // icon name at all times, and its title as well while the window is minimised.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    void SetApplicationTitle(const std::string& title) override { SetTitle(title); }
    void SetTaskbarProgress(std::optional<int> progress) override {
        launcher_.SetProgress(progress);
    }

    void SetMainForm(QWidget* form);

    void HandleException(std::exception_ptr error) noexcept;

    const TErrorReports& Reports() const { return reports_; }

    // The last net, for anything that escapes an event without a guard of its own.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RunGuarded(void (*call)(void* handler), void* handler) noexcept override;

private:
    void ShowTitle();
    void SetIcccmIconName(const QString& title);
    void ShowErrorBoxes(std::string text);

    std::string title_;
    QPointer<QWidget> mainForm_;
    TErrorReports reports_;
    TLauncherEntry launcher_;
};

} // namespace trelvane
