#include "ui/qt/TGroupBox.h"

#include "ui/frmMain1Design.h"

#include <QPainter>
#include <qdrawutil.h>

namespace trelvane {

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int frameTop = frmMain1Design::GroupBoxFrameTop;
    qDrawShadeRect(&painter, 0, frameTop, width(), height() - frameTop, palette(), true);

    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const QRect band(frmMain1Design::GroupBoxCaptionLeft, 0,
                     fontMetrics().horizontalAdvance(caption), frmMain1Design::LineHeight);
    painter.fillRect(band, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, caption);
}

} // namespace trelvane
