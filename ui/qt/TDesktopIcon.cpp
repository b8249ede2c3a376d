#include "ui/qt/TDesktopIcon.h"

#include "res/trelvane-icon.h"
#include "ui/qt/X11Window.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <xcb/xcb.h>

namespace trelvane {

namespace {

// The pictures are compiled in as one character a pixel, which takes no parsing: a PNG
// would first have Qt look through every image format plugin installed, and Qt's XPM
// reader takes milliseconds for the larger sizes, at each start.
constexpr std::uint32_t Argb(char pixel) {
    return pixel == ' ' ? 0u : icon::Palette[pixel - 'a'];
}

QImage IconPicture(const icon::TPicture& picture) {
    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    const char* pixel = picture.pixels;
    for (int y = 0; y < picture.size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < picture.size; ++x, ++pixel) {
            row[x] = Argb(*pixel);
        }
    }
    return image;
}

// Sizes up to this one are the window's from the start: what a taskbar or a title bar draws.
constexpr int LargestBeforeMap = 64;
constexpr int EverySize = std::numeric_limits<int>::max();

// _NET_WM_ICON is, for each size, its width and height and then its pixels, row by row.
constexpr std::size_t PropertyWords(int largest) {
    std::size_t words = 0;
    for (const icon::TPicture& picture : icon::Pictures) {
        if (picture.size <= largest) {
            const auto side = static_cast<std::size_t>(picture.size);
            words += 2 + side * side;
        }
    }
    return words;
}

constexpr void WriteProperty(int largest, std::uint32_t* words) {
    for (const icon::TPicture& picture : icon::Pictures) {
        if (picture.size > largest) {
            continue;
        }
        *words++ = static_cast<std::uint32_t>(picture.size);
        *words++ = static_cast<std::uint32_t>(picture.size);
        for (int i = 0; i < picture.size * picture.size; ++i) {
            *words++ = Argb(picture.pixels[i]);
        }
    }
}

// The small sizes are made into the property's words when the program is compiled, so that
// the window costs nothing to give its icon before it is mapped.
constexpr auto SmallSizes = [] {
    std::array<std::uint32_t, PropertyWords(LargestBeforeMap)> words{};
    WriteProperty(LargestBeforeMap, words.data());
    return words;
}();

} // namespace

QIcon TDesktopIcon::Icon() {
    QIcon icon;
    for (const icon::TPicture& picture : icon::Pictures) {
        icon.addPixmap(QPixmap::fromImage(IconPicture(picture)));
    }
    return icon;
}

TDesktopIcon::TDesktopIcon(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool TDesktopIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show) {
        // The native window exists by now.
        if (complete_) {
            PublishEverySize();
        } else {
            Publish(SmallSizes.data(), SmallSizes.size());
            if (QWindow* native = window_.windowHandle()) {
                native->installEventFilter(this);
            }
        }
    } else if (!complete_ && watched == window_.windowHandle() && event->type() == QEvent::Expose &&
               window_.windowHandle()->isExposed()) {
        // On screen: the rest no longer holds the window back.
        complete_ = true;
        watched->removeEventFilter(this);
        // Qt's own icon: the application's, which the window and the dialogs take. Qt sends
        // the window's to the X server at once, and the desktop's goes after it.
        QApplication::setWindowIcon(Icon());
        PublishEverySize();
    }
    return QObject::eventFilter(watched, event);
}

void TDesktopIcon::PublishEverySize() const {
    std::vector<std::uint32_t> words(PropertyWords(EverySize));
    WriteProperty(EverySize, words.data());
    Publish(words.data(), words.size());
}

void TDesktopIcon::Publish(const std::uint32_t* words, std::size_t count) const {
    X11Window::SetProperty(window_, X11Window::Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                           static_cast<std::uint32_t>(count), words);
}

} // namespace trelvane
