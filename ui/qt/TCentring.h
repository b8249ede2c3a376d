#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSize>

class QWidget;

namespace trelvane {

// Puts a window in the middle of the primary screen when it is first shown. Until the
// window manager has put its frame around the window, its outer size is not known; the
// window is centred again whenever that size changes while the window is new.
class TCentring : public QObject {
    Q_OBJECT
public:
    explicit TCentring(QWidget& window);

    // To be called by the window on every show.
    void Shown();
    // To be called by the window before it changes its own size: from then on it stays
    // where it is, and a new frame size is the window's, not the window manager's.
    void Stay() { settling_ = false; }
    // To be called by the window with every native event, before Qt handles it.
    void NativeEvent(const QByteArray& eventType, const void* message);

private:
    QSize OuterSize() const;
    void CentreOnScreen();
    void CentreWhenFramed();

    QWidget& window_;
    bool placed_ = false;
    // Whether the window is still new, and follows changes of its frame.
    bool settling_ = false;
    QSize placedFrame_;
    bool frameLookPending_ = false;
    QElapsedTimer shown_;
};

} // namespace trelvane
