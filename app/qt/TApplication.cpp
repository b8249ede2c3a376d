#include "app/qt/TApplication.h"

#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "ui/frmMain1Design.h"

#include <QMessageBox>
#include <QWindowStateChangeEvent>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace trelvane {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
    mainForm_->setWindowTitle(
        mainForm_->isMinimized()
            ? title
            : QString::fromUtf8(frmMain1Design::Caption.data(), frmMain1Design::Caption.size()));
    FlushToDisplay();
}

// Without this the X server sees the new name only at the window's next repaint, and a
// minimised window is not repainted.
void TApplication::FlushToDisplay() {
    if (platformName() != QLatin1String("xcb")) {
        return; // Other platforms (offscreen has an X11 side too) need no flush.
    }
    if (auto* x11 = nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_flush(x11->connection());
    }
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainForm_ && event->type() == QEvent::WindowStateChange) {
        ShowTitle();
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
