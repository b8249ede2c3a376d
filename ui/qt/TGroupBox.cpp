/*
 * Paints the whole box without calling QGroupBox: first the sunken line, then a filled band that
 * interrupts it, then the caption in that gap. The order matters, as each step covers the one
 * before.
 */
#include "ui/qt/TGroupBox.h"

#include "ui/EdgeColours.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/SchemeColours.h"

#include <QPainter>
#include <qdrawutil.h>

#include <optional>

namespace trelvane {

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int frameTop = frmMain1Design::GroupBoxFrameTop;
    // Each side has a line of either shade; where neither is seen, the dark one takes the
    // text colour.
    QPalette shades = palette();
    using SchemeColours::RgbOf;
    // The change goes into a copy of the palette, so the caption and the children keep their
    // colours.
    if (const std::optional<TRgb> edge =
            EdgeColour(SchemeColours::SchemeOf(shades), {RgbOf(shades.color(QPalette::Dark)),
                                                         RgbOf(shades.color(QPalette::Light))})) {
        shades.setColor(QPalette::Dark, SchemeColours::ColourOf(*edge));
    }
    // The height shrinks by frameTop, which keeps the bottom line inside the widget.
    qDrawShadeRect(&painter, 0, frameTop, width(), height() - frameTop, shades, true);

    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const QRect band(frmMain1Design::GroupBoxCaptionLeft, 0,
                     fontMetrics().horizontalAdvance(caption), frmMain1Design::LineHeight);
    // Without this fill the line would run through the letters.
    painter.fillRect(band, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, caption);
}

} // namespace trelvane
