#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <optional>

class QMimeData;

namespace trelvane {

// The path box. A dropped file replaces the whole text with its local path, and every way
// of pasting (keys, context menu, X11's middle-click selection) leaves out the pasted
// text's trailing line breaks.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    TEdit(const QString& text, QWidget* parent);

    // Lets files dropped anywhere on window land in this box, as they do on the box itself.
    void AcceptFileDropsOn(QWidget* window);

    // The local path of the first local file among dropped URLs, if there is one.
    static std::optional<QString> DroppedFile(const QMimeData* data);

public slots:
    void PasteTrimmed(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handles a drag or drop event that carries a file; false leaves it to others.
    bool TakeFileDrag(QEvent* event);
    void ReplaceText(const QString& text);

    QWidget* window_ = nullptr;
};

} // namespace trelvane
