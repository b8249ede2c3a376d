/*
 * Stops the blinking caret when the edit box has had no input for five seconds. A single-shot
 * timer sets Qt's flash time to 0, which means no blinking; the event filter passes input and
 * focus to Wake, which restores the stored period and restarts the timer.
 */
#include "ui/qt/TCaretRest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

namespace trelvane {

namespace {

constexpr int CaretRestMilliseconds = 5000;

// The desktop's blink period, read before any window has stopped the caret.
int CaretFlashTime() {
    static const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    return flashTime;
}

} // namespace

TCaretRest::TCaretRest(QWidget* edit, QObject* parent)
    : QObject(parent), edit_(edit), tmrCaretRest_(new QTimer(this)) {
    // Called only to store the period: read first after a rest, it would be 0 and Wake could not
    // restore it.
    CaretFlashTime();
    tmrCaretRest_->setObjectName(QStringLiteral("tmrCaretRest"));
    tmrCaretRest_->setSingleShot(true);
    tmrCaretRest_->setInterval(CaretRestMilliseconds);
    connect(tmrCaretRest_, &QTimer::timeout, this,
            [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    edit_->installEventFilter(this);
    tmrCaretRest_->start();
}

bool TCaretRest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            Wake();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TCaretRest::Wake() {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hints->cursorFlashTime() != CaretFlashTime()) {
        hints->setCursorFlashTime(CaretFlashTime());
    }
    // Starting a running timer begins its interval anew: after keys at 0 s and 3 s the caret rests
    // at 8 s.
    tmrCaretRest_->start();
}

} // namespace trelvane
