#pragma once

#include <QCheckBox>

namespace trelvane {

// A check box whose box is whole: a square no higher than the control, where the style's
// own box would hang a line below it. The style draws it, and the label where the style
// puts it; in a dark or high-contrast scheme the box's edge is the scheme's (ShadedEdgeColour).
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TCheckBox(const QString& text, QWidget* parent);

    // In the control's own pixels.
    QRect BoxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace trelvane
