#pragma once

#include <QWidget>

namespace trelvane {

// A horizontal bar gauge without text: an outline, the inside in the button colour and a
// band as wide as Progress says, in the colours the palette's scheme gives (GaugeColours).
class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent);

    int Progress() const { return progress_; }
    // Stored clamped to 0..100; only a change of the stored value redraws the bar.
    void SetProgress(int progress);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
};

} // namespace trelvane
