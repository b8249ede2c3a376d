#include "ui/qt/TCentring.h"

#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace trelvane {

TCentring::TCentring(QWidget& window) : QObject(&window), window_(window) {}

void TCentring::Shown() {
    if (placed_) {
        return;
    }
    placed_ = true;
    settling_ = true;
    shown_.start();
    CentreOnScreen();
    // The frame may be announced before the window is shown.
    QMetaObject::invokeMethod(this, &TCentring::CentreWhenFramed, Qt::QueuedConnection);
}

void TCentring::NativeEvent(const QByteArray& eventType, const void* message) {
    // An X window manager tells the frame's size in a property once it has framed the
    // window. Qt reads it when handling this event, so the size is looked at afterwards.
    if (settling_ && eventType == "xcb_generic_event_t" &&
        (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7F) ==
            XCB_PROPERTY_NOTIFY) {
        QMetaObject::invokeMethod(this, &TCentring::CentreWhenFramed, Qt::QueuedConnection);
    }
}

// The native window's frame is read afresh each time; the widget's copy of it is brought up
// to date only when the widget moves. For a moment around the map the native window may
// give no size or 1 x 1; the window's own size then stands in, so that the window is never
// centred as a point.
QSize TCentring::OuterSize() const {
    const QWindow* native = window_.windowHandle();
    const QSize outer =
        native != nullptr ? native->frameGeometry().size() : window_.frameGeometry().size();
    return outer.expandedTo(window_.size());
}

void TCentring::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QSize outer = OuterSize();
    const QRect area = screen->geometry();
    const QPoint place(area.left() + CentredStart(area.width(), outer.width()),
                       area.top() + CentredStart(area.height(), outer.height()));
    if (QWindow* native = window_.windowHandle()) {
        native->setFramePosition(place); // With the frame as it is now, not as last seen.
    } else {
        window_.move(place);
    }
    placedFrame_ = outer;
}

// A busy window manager may report a provisional frame first and the real one later, so
// every change of frame size while the window is new centres it again. After that the
// window stays where the user puts it.
void TCentring::CentreWhenFramed() {
    constexpr qint64 SettleMilliseconds = 10000;
    if (!settling_) {
        return;
    }
    if (shown_.elapsed() > SettleMilliseconds) {
        settling_ = false;
    } else if (OuterSize() != placedFrame_) {
        CentreOnScreen();
    } else if (OuterSize() == window_.size() && !frameLookPending_) {
        // The property may be handled before Qt has learnt of the frame: look again soon.
        constexpr int LookAgainMilliseconds = 100;
        frameLookPending_ = true;
        QTimer::singleShot(LookAgainMilliseconds, this, [this] {
            frameLookPending_ = false;
            CentreWhenFramed();
        });
    }
}

} // namespace trelvane
