#include "ui/qt/TGauge.h"

#include "ui/GaugeColours.h"
#include "ui/GaugeRule.h"
#include "ui/qt/SchemeColours.h"
#include "ui/qt/TGaugeAccessible.h"

#include <QAccessible>
#include <QPainter>

namespace trelvane {

TGauge::TGauge(QWidget* parent) : QWidget(parent) {
    static const bool accessible = (QAccessible::installFactory(TGaugeAccessible::Create), true);
    static_cast<void>(accessible);
    // Every pixel is ours, so the parent's background need not be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::SetProgress(int progress) {
    const int stored = ClampProgress(progress);
    if (stored == progress_) {
        return;
    }
    progress_ = stored;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, stored);
        QAccessible::updateAccessibility(&change);
    }
}

void TGauge::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours are the scheme's at each paint, so a new scheme needs only a new paint.
    if (event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange) {
        update();
    }
}

void TGauge::paintEvent(QPaintEvent*) {
    using SchemeColours::ColourOf;
    const TGaugeColours colours = GaugeColours(SchemeColours::SchemeOf(palette()));
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, ColourOf(colours.outline));
    painter.fillRect(1, 1, w - 2, h - 2, ColourOf(colours.inside));
    const int bandEnd = GaugeBandEnd(w, progress_);
    if (bandEnd > 1) {
        painter.fillRect(1, 1, bandEnd - 1, h - 2, ColourOf(colours.band));
    }
}

} // namespace trelvane
