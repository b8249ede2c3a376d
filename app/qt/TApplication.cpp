#include "app/qt/TApplication.h"

#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/X11Window.h"

#include <QMessageBox>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace trelvane {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The dock must not go on showing a bar for a program that has ended.
    connect(this, &QCoreApplication::aboutToQuit, this,
            [this] { Guard([this] { launcher_.Close(); }); });
}

TApplication& TApplication::Instance() {
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::SetTitle(const std::string& title) {
    if (title == title_) {
        return;
    }
    title_ = title;
    ShowTitle();
}

void TApplication::SetMainForm(QWidget* form) {
    if (mainForm_ != nullptr) {
        mainForm_->removeEventFilter(this);
    }
    mainForm_ = form;
    if (form != nullptr) {
        form->installEventFilter(this);
        ShowTitle();
    }
}

void TApplication::ShowTitle() {
    if (mainForm_ == nullptr) {
        return;
    }
    const QString title = QString::fromStdString(title_);
    mainForm_->setWindowIconText(title);
    SetIcccmIconName(title);
    mainForm_->setWindowTitle(
        mainForm_->isMinimized()
            ? title
            : QString::fromUtf8(frmMain1Design::Caption.data(), frmMain1Design::Caption.size()));
    // No flush of the X connection is needed: Qt flushes it whenever its event loop is about
    // to wait, and the title only changes inside that loop.
}

// Qt publishes only the newer _NET_WM_ICON_NAME; older taskbars read WM_ICON_NAME. Latin-1
// text goes as STRING, which every reader understands, anything else as UTF8_STRING.
void TApplication::SetIcccmIconName(const QString& title) {
    const bool latin1 =
        std::all_of(title.cbegin(), title.cend(), [](QChar c) { return c.unicode() < 0x100; });
    const QByteArray bytes = latin1 ? title.toLatin1() : title.toUtf8();
    X11Window::SetProperty(*mainForm_, XCB_ATOM_WM_ICON_NAME,
                           latin1 ? xcb_atom_t{XCB_ATOM_STRING} : X11Window::Atom("UTF8_STRING"), 8,
                           static_cast<uint32_t>(bytes.size()), bytes.constData());
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainForm_) {
        if (event->type() == QEvent::WindowStateChange) {
            ShowTitle();
        } else if (event->type() == QEvent::WinIdChange) {
            // Qt passes its own icon name on to a new native window, but not this one.
            SetIcccmIconName(QString::fromStdString(title_));
        }
    }
    return QApplication::eventFilter(watched, event);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

void TApplication::RunGuarded(void (*call)(void* handler), void* handler) noexcept {
    try {
        call(handler);
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    SetUpFloatingPoint();
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (auto text = reports_.Report(ErrorMessage(error))) {
        // The box opens after the failed event has been handled: a box opened inside a
        // timer's event would hold that timer back until it closed.
        QMetaObject::invokeMethod(
            this, [this, first = std::move(*text)] { ShowErrorBoxes(first); },
            Qt::QueuedConnection);
    }
}

void TApplication::ShowErrorBoxes(std::string text) {
    for (;;) {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_),
                        QString::fromStdString(text), QMessageBox::Ok, mainForm_);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        auto next = reports_.Closed();
        if (!next) {
            return;
        }
        text = std::move(*next);
    }
}

} // namespace trelvane
