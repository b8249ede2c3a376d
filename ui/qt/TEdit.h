#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QMimeData;

namespace trelvane {

// The path box. A dropped file replaces the whole text with its local path (a URL with the
// host of another machine names none), and every way
// of pasting (keys, context menu, X11's middle-click selection) leaves out the pasted
// text's trailing line breaks. A path that came as bytes (the command line, a dropped
// file's local path) is watched as those bytes for as long as the box shows the text they
// were decoded to, so that bytes that are not UTF-8 never name another file. In a dark or
// high-contrast scheme its border is the scheme's (ShadedEdgeColour), with the focus and without.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    TEdit(const QString& text, QWidget* parent);

    // Lets files dropped anywhere on window land in this box, as they do on the box itself.
    void AcceptFileDropsOn(QWidget* window);

    // The path of the first local file among dropped URLs, as the bytes its URL spells.
    static std::optional<std::string> DroppedFile(const QMimeData* data);

    // Shows bytes as the locale decodes them, and keeps them as the path.
    void SetPathBytes(const std::string& bytes);
    // The path the box names: the kept bytes while it shows their text, else its UTF-8.
    std::string PathBytes() const;

public slots:
    void PasteTrimmed(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void paintEvent(QPaintEvent* event) override;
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
    // Keeps bytes with the text they were decoded to, where UTF-8 would spell it otherwise.
    void KeepBytes(const QString& text, const std::string& bytes);

    QWidget* window_ = nullptr;
    // Every path given as such bytes, the latest last, so that an undo back to the text of
    // an earlier one finds its bytes too.
    std::vector<std::pair<QString, std::string>> kept_;
};

} // namespace trelvane
