/*
 * Brings typed, pasted and dropped paths into one line edit while the exact bytes of a path stay
 * within reach. Drags over the box and over the window given to AcceptFileDropsOn meet in
 * TakeFileDrag; pastes by key, menu or middle click meet in PasteTrimmed. Bytes enter kept_ before
 * their text is shown, and PathBytes finds them again by comparing the shown text, so typing needs
 * no bookkeeping.
 */
#include "ui/qt/TEdit.h"

#include "ui/EdgeColours.h"
#include "ui/PathInput.h"
#include "ui/qt/SchemeColours.h"
#include "ui/qt/TEditAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace trelvane {

TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // A static initialiser runs once, so further boxes do not install the factory again.
    static const bool accessible = (QAccessible::installFactory(TEditAccessible::Create), true);
    static_cast<void>(accessible);
}

// One window at a time: eventFilter compares with window_, so after a second call drops on the
// earlier window no longer land here.
void TEdit::AcceptFileDropsOn(QWidget* window) {
    window_ = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

// From the URL's escaped form: toLocalFile() would decode bytes that are not UTF-8 into
// replacement characters, and make a host part of the path.
std::optional<std::string> TEdit::DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return std::nullopt;
    }
    for (const QUrl& url : data->urls()) {
        if (std::optional<std::string> path = LocalFileBytes(url.toEncoded().toStdString())) {
            return path;
        }
    }
    return std::nullopt;
}

void TEdit::KeepBytes(const QString& text, const std::string& bytes) {
    // In a UTF-8 locale the lone byte E9 decodes to U+FFFD, which spells EF BF BD in UTF-8: the
    // two differ, so the byte is kept. Plain ASCII comes back unchanged and needs no entry.
    if (text.toStdString() != bytes) {
        kept_.emplace_back(text, bytes);
    }
}

void TEdit::SetPathBytes(const std::string& bytes) {
    const QString text = QString::fromLocal8Bit(bytes);
    // Kept before setText(), whose textChanged signal may lead a listener straight to PathBytes().
    KeepBytes(text, bytes);
    setText(text);
}

std::string TEdit::PathBytes() const {
    const QString shown = text();
    // Latest first, because different bytes can decode to the same text: E8 and E9 alone both show
    // as U+FFFD in a UTF-8 locale.
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
        if (kept->first == shown) {
            return kept->second;
        }
    }
    return shown.toStdString();
}

void TEdit::PasteTrimmed(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    const QString text = QGuiApplication::clipboard()->text(mode);
    // With a selection an empty paste goes on, since insert() then replaces the selected text with
    // nothing.
    if (text.isEmpty() && !hasSelectedText()) {
        return;
    }
    insert(QString::fromStdString(PastedText(text.toStdString())));
}

void TEdit::ReplaceText(const QString& text) {
    // Through the undo history, so that an unwanted drop can be taken back.
    selectAll();
    insert(text);
}

void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (const std::optional<TRgb> edge =
            ShadedEdgeColour(SchemeColours::SchemeOf(palette()), hasFocus())) {
        QPainter painter(this);
        SchemeColours::PaintEdge(painter, rect(), *edge);
    }
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // Caught before the base class, which would paste the clipboard untrimmed.
    if (event->matches(QKeySequence::Paste)) {
        PasteTrimmed();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        // Without this, insert() would replace the selected text instead of adding at the cursor.
        deselect();
        PasteTrimmed(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) {
        return;
    }
    // popup() returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the menu's entries by their text only, in the line edit's own words.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        // Compared by prefix, as Qt may append a tab and the shortcut to the text. Qt's own
        // connection goes first, or one click would paste twice.
        if (action->text().startsWith(pasteText)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteTrimmed(); });
        }
    }
    menu->popup(event->globalPos());
}

bool TEdit::TakeFileDrag(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!DroppedFile(drag->mimeData())) {
            return false;
        }
        // Copy, whatever the source proposed, so that a source offering a move does not take its
        // file away.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<std::string> bytes = DroppedFile(drop->mimeData());
        if (!bytes) {
            return false;
        }
        const QString path = QString::fromLocal8Bit(*bytes);
        // The same order as in SetPathBytes: insert() also signals the change of text.
        KeepBytes(path, *bytes);
        ReplaceText(path);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

void TEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (!TakeFileDrag(event)) {
        QLineEdit::dragEnterEvent(event);
    }
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!TakeFileDrag(event)) {
        QLineEdit::dragMoveEvent(event);
    }
}

void TEdit::dropEvent(QDropEvent* event) {
    if (!TakeFileDrag(event)) {
        QLineEdit::dropEvent(event);
    }
}

bool TEdit::eventFilter(QObject* watched, QEvent* event) {
    // True stops the event here, so the window does not handle the drop a second time.
    if (watched == window_ && TakeFileDrag(event)) {
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

} // namespace trelvane
