#include "ui/qt/THistoryGraph.h"

#include "ui/GaugeColours.h"
#include "ui/HistoryGraph.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/SchemeColours.h"
#include "ui/qt/THistoryGraphAccessible.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

namespace trelvane {

namespace {

QRect RectOf(const TGraphRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

THistoryGraph::THistoryGraph(QWidget* parent) : QWidget(parent) {
    static const bool accessible =
        (QAccessible::installFactory(THistoryGraphAccessible::Create), true);
    static_cast<void>(accessible);
    // Every pixel is ours, so the parent's background need not be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void THistoryGraph::SetHistory(const TSpeedHistory& history, const QString& highest) {
    if (history == history_ && highest == highest_) {
        return;
    }
    history_ = history;
    highest_ = highest;
    update();
}

void THistoryGraph::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours are the scheme's at each paint, so a new scheme needs only a new paint.
    if (event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange) {
        update();
    }
}

// The bars are placed in device pixels at the window's scale, where HistoryBar rounds them;
// the text is drawn in the widget's own pixels, from the font at the scaled size.
void THistoryGraph::paintEvent(QPaintEvent*) {
    using SchemeColours::ColourOf;
    namespace design = frmMain1Design;
    const TGaugeColours colours = GaugeColours(SchemeColours::SchemeOf(palette()));
    const int n = std::max(1, qRound(devicePixelRatioF()));
    QPainter painter(this);
    painter.save();
    painter.scale(1.0 / n, 1.0 / n);
    const int frame = design::GraphFrame * n;
    painter.fillRect(0, 0, width() * n, height() * n, ColourOf(colours.outline));
    painter.fillRect(frame, frame, (width() - 2 * design::GraphFrame) * n,
                     (height() - 2 * design::GraphFrame) * n, ColourOf(colours.inside));
    for (int i = 0; i < history_.Count(); ++i) {
        const TGraphRect bar = HistoryBar(history_, i, n);
        if (!bar.Empty()) {
            painter.fillRect(RectOf(bar), ColourOf(colours.band));
        }
    }
    painter.restore();
    painter.setPen(ColourOf(colours.outline));
    painter.drawText(QRect(design::GraphTextLeft, design::GraphFrame,
                           width() - design::GraphTextLeft - design::GraphFrame,
                           design::LineHeight),
                     Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, highest_);
}

} // namespace trelvane
