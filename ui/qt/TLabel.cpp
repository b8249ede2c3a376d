#include "ui/qt/TLabel.h"

#include "ui/frmMain1Design.h"
#include "ui/qt/TLabelAccessible.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMouseEvent>

namespace trelvane {

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    static const bool accessible = (QAccessible::installFactory(TLabelAccessible::Create), true);
    static_cast<void>(accessible);
    setTextFormat(Qt::PlainText);
    // The line is taller than the font's own metrics; the glyphs sit on its bottom part, as
    // with a font whose internal leading is on top.
    setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setAutoFillBackground(true);
}

void TLabel::SetCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    FitToText();
}

// A fixed size rather than a resize: QLabel tells its parent of every new text when its
// size may vary, which posts one more event each tick; with a fixed size only a change of
// width does.
void TLabel::FitToText() {
    setFixedSize(fontMetrics().horizontalAdvance(text()), frmMain1Design::LineHeight);
}

bool TLabel::IsClickable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&TLabel::Click));
}

void TLabel::PerformClick() {
    emit Click();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToText(); // The text is measured in the font it is drawn in.
    }
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The press grabbed the mouse, so the release comes here even when it is outside.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit Click();
    }
}

} // namespace trelvane
