/*
 * Draws a check box from the style's own parts, with the indicator moved into the square that
 * BoxRect computes. The scheme's edge, where ShadedEdgeColour gives one, goes on last so that it
 * covers the outermost pixels of the style's box.
 */
#include "ui/qt/TCheckBox.h"

#include "ui/EdgeColours.h"
#include "ui/qt/SchemeColours.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <optional>

namespace trelvane {

TCheckBox::TCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

QRect TCheckBox::BoxRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // An indicator of 14 x 14 in a control 13 high gives a side of 13 at top 0; in one 17 high, 14
    // at top 1.
    const int side = std::min({box.width(), box.height(), height()});
    // The square is placed at the left; visualRect mirrors it to the right in a right-to-left
    // layout.
    return QStyle::visualRect(option.direction, option.rect,
                              QRect(0, (height() - side) / 2, side, side));
}

// What the style's own check box draws, with the box in BoxRect; the label stays where the
// style's box would have put it.
void TCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton part = option;
    part.rect = BoxRect();
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, part);
    part.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.drawControl(QStyle::CE_CheckBoxLabel, part);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    // Focus alone is not enough here: the keyboard must also have changed the focus in this
    // window.
    const bool focusShown = (option.state & QStyle::State_HasFocus) &&
                            (option.state & QStyle::State_KeyboardFocusChange);
    if (const std::optional<TRgb> edge =
            ShadedEdgeColour(SchemeColours::SchemeOf(palette()), focusShown)) {
        SchemeColours::PaintEdge(painter, BoxRect(), *edge);
    }
}

} // namespace trelvane
