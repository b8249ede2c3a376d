#pragma once

#include <QIcon>
#include <QObject>

#include <cstddef>
#include <cstdint>

class QWidget;

namespace trelvane {

// The program's icon at every size it is drawn at, for Qt and for the desktop.
//
// Qt gives the window manager each picture scaled for the screen, which on a dense screen
// stretches a small one into a blur; the desktop gets every size as it is drawn and picks
// the one for its scale. The window manager reads the whole icon before it maps a window,
// and the large sizes, which only docks draw, are most of its bytes: the window gets the
// small ones before it is first mapped and every size once it is on screen.
class TDesktopIcon : public QObject {
public:
    // Every size.
    static QIcon Icon();

    // Gives window its icon; lives as long as window.
    explicit TDesktopIcon(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the desktop count words of _NET_WM_ICON; nothing while the window has no native
    // window, nor off X11.
    void Publish(const std::uint32_t* words, std::size_t count) const;
    void PublishEverySize() const;

    QWidget& window_;
    bool complete_ = false;
};

} // namespace trelvane
