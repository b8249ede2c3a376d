#pragma once

#include "ui/TSpeedHistory.h"

#include <QString>
#include <QWidget>

namespace trelvane {

// The speed of the last ticks as bars, newest at the right, under the highest speed as a
// text: a frame in the gauge's outline, the inside and the bars in the gauge's colours of the
// palette's scheme (GaugeColours). Every design pixel is a whole square of device pixels.
class THistoryGraph : public QWidget {
    Q_OBJECT
public:
    explicit THistoryGraph(QWidget* parent);

    // Only a change of either redraws the graph.
    void SetHistory(const TSpeedHistory& history, const QString& highest);
    const TSpeedHistory& History() const { return history_; }
    const QString& Highest() const { return highest_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TSpeedHistory history_;
    QString highest_ = QStringLiteral("0");
};

} // namespace trelvane
