#include "ui/qt/TGauge.h"

#include "ui/GaugeRule.h"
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

void TGauge::SetColors(const QColor& foreColor, const QColor& backColor) {
    foreColor_ = foreColor;
    backColor_ = backColor;
    update();
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, Qt::black);
    painter.fillRect(1, 1, w - 2, h - 2, backColor_);
    const int bandEnd = GaugeBandEnd(w, progress_);
    if (bandEnd > 1) {
        painter.fillRect(1, 1, bandEnd - 1, h - 2, foreColor_);
    }
}

} // namespace trelvane
