#include "ui/qt/TGroupBox.h"

#include "ui/frmMain1Design.h"

#include <QPainter>
#include <qdrawutil.h>

namespace trelvane {

namespace {

constexpr int CaptionLeft = 8;
constexpr int CaptionPadding = 2;

} // namespace

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The line runs through the middle of the caption's line.
    const int frameTop = frmMain1Design::LineHeight / 2 - 1;
    qDrawShadeRect(&painter, 0, frameTop, width(), height() - frameTop, palette(), true);

    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const QRect band(CaptionLeft, 0, fontMetrics().horizontalAdvance(caption) + 2 * CaptionPadding,
                     frmMain1Design::LineHeight);
    painter.fillRect(band, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(band.adjusted(CaptionPadding, 0, -CaptionPadding, 0),
                     Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, caption);
}

} // namespace trelvane
