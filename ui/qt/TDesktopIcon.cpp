#include "ui/qt/TDesktopIcon.h"

#include "res/trelvane-icon.h"
#include "ui/qt/X11Window.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <limits>
#include <vector>

#include <xcb/xcb.h>

namespace trelvane {

namespace {

// The pictures are compiled in as one character a pixel, which takes no parsing: a PNG
// would first have Qt look through every image format plugin installed, and Qt's XPM
// reader takes milliseconds for the larger sizes, at each start.
QImage IconPicture(const icon::TPicture& picture) {
    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    const char* pixel = picture.pixels;
    for (int y = 0; y < picture.size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < picture.size; ++x, ++pixel) {
            row[x] = *pixel == ' ' ? 0u : icon::Palette[*pixel - 'a'];
        }
    }
    return image;
}

// Sizes up to this one are the window's from the start: what a taskbar or a title bar draws.
constexpr int LargestBeforeMap = 64;
constexpr int EverySize = std::numeric_limits<int>::max();

QIcon IconUpTo(int largest) {
    QIcon icon;
    for (const icon::TPicture& picture : icon::Pictures) {
        if (picture.size <= largest) {
            icon.addPixmap(QPixmap::fromImage(IconPicture(picture)));
        }
    }
    return icon;
}

} // namespace

QIcon TDesktopIcon::Icon() {
    return IconUpTo(EverySize);
}

TDesktopIcon::TDesktopIcon(QWidget& window) : QObject(&window), window_(window) {
    window.setWindowIcon(IconUpTo(LargestBeforeMap));
    window.installEventFilter(this);
}

bool TDesktopIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show) {
        // The native window exists by now, and Qt has set its own.
        if (complete_) {
            Publish(EverySize);
        } else {
            Publish(LargestBeforeMap);
            if (QWindow* native = window_.windowHandle()) {
                native->installEventFilter(this);
            }
        }
    } else if (!complete_ && watched == window_.windowHandle() && event->type() == QEvent::Expose &&
               window_.windowHandle()->isExposed()) {
        // On screen: the rest no longer holds the window back.
        complete_ = true;
        watched->removeEventFilter(this);
        Publish(EverySize);
        // The application's icon, which dialogs take, would have been sent with the window
        // as it was made.
        QApplication::setWindowIcon(Icon());
    }
    return QObject::eventFilter(watched, event);
}

void TDesktopIcon::Publish(int largest) const {
    std::vector<std::uint32_t> pictures;
    for (const icon::TPicture& picture : icon::Pictures) {
        if (picture.size > largest) {
            continue;
        }
        const QImage image = IconPicture(picture);
        pictures.push_back(static_cast<std::uint32_t>(image.width()));
        pictures.push_back(static_cast<std::uint32_t>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            pictures.insert(pictures.end(), row, row + image.width());
        }
    }
    X11Window::SetProperty(window_, X11Window::Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                           static_cast<std::uint32_t>(pictures.size()), pictures.data());
}

} // namespace trelvane
