#include "ui/qt/TDesktopIcon.h"

#include "res/trelvane-icon.h"
#include "ui/qt/X11Window.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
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

} // namespace

QIcon TDesktopIcon::Icon() {
    QIcon icon;
    for (const icon::TPicture& picture : icon::Pictures) {
        icon.addPixmap(QPixmap::fromImage(IconPicture(picture)));
    }
    return icon;
}

void TDesktopIcon::Publish(const QWidget& window) {
    std::vector<std::uint32_t> pictures;
    for (const icon::TPicture& picture : icon::Pictures) {
        const QImage image = IconPicture(picture);
        pictures.push_back(static_cast<std::uint32_t>(image.width()));
        pictures.push_back(static_cast<std::uint32_t>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            pictures.insert(pictures.end(), row, row + image.width());
        }
    }
    X11Window::SetProperty(window, X11Window::Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                           static_cast<std::uint32_t>(pictures.size()), pictures.data());
}

} // namespace trelvane
