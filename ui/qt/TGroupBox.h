#pragma once

#include <QGroupBox>

namespace trelvane {

// A group box in the etched style: a sunken line around it, and its caption on the top
// line, 8 pixels in, over the line. It draws itself, so no style sheet is needed and its
// children keep the window's style and font. In a dark or high-contrast scheme whose shades
// are not seen against the window, the line takes the scheme's text colour (EdgeColour).
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    TGroupBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace trelvane
