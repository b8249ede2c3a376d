#pragma once

#include <QKeySequence>
#include <QLabel>

namespace trelvane {

// A one-line label that fits itself to its text, keeping its left and top, and paints its
// whole rectangle, so that a shorter text leaves nothing of a longer one behind. It starts
// at the size its maker gives it and measures itself when its text or its font changes.
class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(const QString& caption, QWidget* parent);

    // Shows caption; the same text again changes nothing at all.
    void SetCaption(const QString& caption);

    // Whether anything listens to Click; only then do assistive tools offer to click it.
    bool IsClickable() const;
    // A click from assistive technology or the keyboard: the same as one with the mouse.
    void PerformClick();
    // The key that clicks the label, which assistive tools give with its press action.
    void SetShortcut(const QKeySequence& key) { shortcut_ = key; }
    QKeySequence Shortcut() const { return shortcut_; }

signals:
    // A left press and its release both inside the label's current rectangle.
    void Click();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToText();

    bool pressed_ = false;
    QKeySequence shortcut_;
};

} // namespace trelvane
