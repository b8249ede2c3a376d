#pragma once

#include <QIcon>

class QWidget;

namespace trelvane {

// The program's icon at every size it is drawn at, for Qt and for the desktop.
class TDesktopIcon {
public:
    static QIcon Icon();

    // Qt gives the window manager each picture scaled for the screen, which on a dense
    // screen stretches a small one into a blur; the desktop gets every size as it is drawn
    // and picks the one for its scale. Nothing while window has no native window.
    static void Publish(const QWidget& window);
};

} // namespace trelvane
