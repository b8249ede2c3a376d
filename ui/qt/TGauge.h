#pragma once

#include <QColor>
#include <QWidget>

namespace trelvane {

// A horizontal bar gauge without text: a black outline, the inside in BackColor and a band
// in ForeColor as wide as Progress says.
class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent);

    int Progress() const { return progress_; }
    // Stored clamped to 0..100; only a change of the stored value redraws the bar.
    void SetProgress(int progress);

    void SetColors(const QColor& foreColor, const QColor& backColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
    QColor foreColor_;
    QColor backColor_;
};

} // namespace trelvane
