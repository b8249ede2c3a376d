#include "ui/qt/TToggleButton.h"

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
    setShortcut(shortcut_);
}

void TToggleButton::SetShortcut(const QKeySequence& key) {
    shortcut_ = key;
    setShortcut(key);
}

} // namespace trelvane
