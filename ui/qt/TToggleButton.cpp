/*
 * Keeps a checkable push button's shortcut through changes of its caption and paints the scheme's
 * edge over the style's. SetShortcut both stores the key and installs it, so that SetCaption can
 * install the stored one again.
 */
#include "ui/qt/TToggleButton.h"

#include "ui/EdgeColours.h"
#include "ui/qt/SchemeColours.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <optional>

namespace trelvane {

TToggleButton::TToggleButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setCheckable(true);
    setAutoDefault(false);
}

void TToggleButton::SetCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    // While no key has been stored this installs an empty one, so a mnemonic in the new text does
    // not become a shortcut.
    setShortcut(shortcut_);
}

void TToggleButton::SetShortcut(const QKeySequence& key) {
    shortcut_ = key;
    setShortcut(key);
}

// What the style draws, with the scheme's edge over the style's shaded one.
void TToggleButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Focus counts for the edge only once the keyboard has moved it, not after a mere mouse click.
    const bool focusShown = (option.state & QStyle::State_HasFocus) &&
                            (option.state & QStyle::State_KeyboardFocusChange);
    if (const std::optional<TRgb> edge =
            ShadedEdgeColour(SchemeColours::SchemeOf(palette()), focusShown)) {
        QPainter painter(this);
        SchemeColours::PaintEdge(painter, rect(), *edge);
    }
}

} // namespace trelvane
