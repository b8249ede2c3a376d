/*
 * Converts between Qt's colours and the plain TRgb values of the scheme rules, and paints a
 * resulting colour as a rectangle's edge.
 */
#include "ui/qt/SchemeColours.h"

#include <QPainter>
#include <QRect>

namespace trelvane::SchemeColours {

// The alpha is dropped; each channel lies in 0 to 255, so the casts lose nothing.
TRgb RgbOf(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

QColor ColourOf(TRgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

TScheme SchemeOf(const QPalette& palette) {
    return {RgbOf(palette.color(QPalette::Window)), RgbOf(palette.color(QPalette::WindowText)),
            RgbOf(palette.color(QPalette::Button)), RgbOf(palette.color(QPalette::Dark)),
            RgbOf(palette.color(QPalette::Highlight))};
}

void PaintEdge(QPainter& painter, const QRect& rect, TRgb colour) {
    const QColor ink = ColourOf(colour);
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, ink);
    // QRect::bottom() is the last row inside: with a top of 2 and a height of 13 it is 14.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, ink);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), ink);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), ink);
}

} // namespace trelvane::SchemeColours
