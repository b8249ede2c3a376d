#pragma once

#include "app/TErrorReports.h"

#include <QApplication>
#include <QPointer>

#include <exception>
#include <string>
#include <string_view>

namespace trelvane {

// The application frame: holds the application title, knows the main window and reports
// errors that escape a handler in a box, one box at a time, while the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The running frame; there is exactly one while the program runs.
    static TApplication& Instance();

    // The text of the taskbar entry. X11 has no separate one, so it is the main window's
    // icon name at all times, and its title as well while the window is minimised.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    void SetMainForm(QWidget* form);
    QWidget* MainForm() const { return mainForm_; }

    // Runs one handler; an error escaping it is reported and the program carries on.
    // Exceptions must not unwind through Qt, so every handler runs under this.
    template <typename Handler> void Guard(Handler&& handler) noexcept {
        try {
            handler();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }

    void HandleException(std::exception_ptr error) noexcept;

    const TErrorReports& Reports() const { return reports_; }

    // The last net, for anything that escapes an event without a guard of its own.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTitle();
    void SetIcccmIconName(const QString& title);
    void FlushToDisplay();
    void ShowErrorBoxes(std::string text);

    std::string title_;
    QPointer<QWidget> mainForm_;
    TErrorReports reports_;
};

// The message of an error, as the error box shows it before the full-stop rule.
std::string ErrorMessage(std::exception_ptr error);

} // namespace trelvane
