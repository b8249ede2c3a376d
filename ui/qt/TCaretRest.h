#pragma once

#include <QObject>

class QTimer;
class QWidget;

namespace trelvane {

// A blinking caret repaints the edit box twice a second for as long as a file is watched.
// As on Windows, it stops blinking once the path has been left alone a while, and blinks
// again at the next key, click or focus.
class TCaretRest : public QObject {
    Q_OBJECT
public:
    // Watches edit from now on; the rest counts from here.
    TCaretRest(QWidget* edit, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Wake();

    QWidget* edit_;
    QTimer* tmrCaretRest_;
};

} // namespace trelvane
