#pragma once

#include <QKeySequence>
#include <QPushButton>

namespace trelvane {

// A push button that stays down while it is on: it toggles with the mouse, Space while it
// has the focus, and its shortcut, which it keeps whatever its text says. The style draws
// it; in a dark or high-contrast scheme its edge is the scheme's (ShadedEdgeColour).
class TToggleButton : public QPushButton {
    Q_OBJECT
public:
    TToggleButton(const QString& caption, QWidget* parent);

    // Shows caption. A new text would set the shortcut to the text's mnemonic, so the
    // button's own is set again after it.
    void SetCaption(const QString& caption);
    void SetShortcut(const QKeySequence& key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QKeySequence shortcut_;
};

} // namespace trelvane
