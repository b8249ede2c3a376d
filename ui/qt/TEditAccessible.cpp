/*
 * Answers assistive technology from the line edit's current state and passes its edits back; no
 * text is cached here. Reads of the content go through ReadableText or check the echo mode
 * themselves, so hidden text is not spoken. The three searches around an offset share Piece, which
 * hands the text to FindTextSpan and turns the span into a string and two offsets. Offsets count
 * UTF-16 units, as QString does, and an end offset lies one past the last character.
 */
#include "ui/qt/TEditAccessible.h"

#include "ui/qt/TEdit.h"

#include <QCompleter>
#include <QFontMetrics>
#include <QValidator>

namespace trelvane {

TEditAccessible::TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QAccessibleInterface* TEditAccessible::Create(const QString& className, QObject* object) {
    // The cast below is unchecked and rests on this comparison of class names. Null leaves the
    // object to other factories.
    if (className == QLatin1String(TEdit::staticMetaObject.className()) && object->isWidgetType()) {
        return new TEditAccessible(static_cast<TEdit*>(object));
    }
    return nullptr;
}

QLineEdit* TEditAccessible::Edit() const {
    return static_cast<QLineEdit*>(object());
}

QString TEditAccessible::ReadableText() const {
    return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
}

// The casts matter: each base class sits at its own address within the object, and a plain this
// returned as void* would point to the wrong one.
void* TEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString TEditAccessible::text(QAccessible::Text t) const {
    QString shown;
    if (t == QAccessible::Value) {
        // A password box holding "abc" answers "***", giving the length but not the letters;
        // NoEcho does not give even the length and leaves the answer to the base class.
        switch (Edit()->echoMode()) {
        case QLineEdit::Normal:
            shown = Edit()->text();
            break;
        case QLineEdit::NoEcho:
            break;
        default:
            shown = QString(Edit()->text().size(), QLatin1Char('*'));
            break;
        }
    }
    if (shown.isEmpty()) {
        shown = QAccessibleWidget::text(t);
    }
    // The placeholder serves as description where the base class has none to offer.
    if (shown.isEmpty() && t == QAccessible::Description) {
        shown = Edit()->placeholderText();
    }
    return shown;
}

void TEditAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // A validator may rewrite the text it is given, so it gets a copy, and the copy is what the
    // box receives. Text that is merely Intermediate is refused as well.
    QString accepted = text;
    int position = 0;
    if (Edit()->validator() != nullptr &&
        Edit()->validator()->validate(accepted, position) != QValidator::Acceptable) {
        return;
    }
    Edit()->setText(accepted);
}

QAccessible::State TEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = Edit()->isReadOnly();
    state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    const QCompleter* completer = Edit()->completer();
    // Inline completion writes into the box itself and opens no list to announce.
    if (completer != nullptr && completer->completionMode() != QCompleter::InlineCompletion) {
        state.supportsAutoCompletion = true;
    }
    return state;
}

void TEditAccessible::addSelection(int startOffset, int endOffset) {
    // A line edit holds one selection, so adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

QString TEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // A line edit has no attributes.
    *startOffset = *endOffset = offset;
    return {};
}

int TEditAccessible::cursorPosition() const {
    return Edit()->cursorPosition();
}

// Measured from the caret, whose place the box gives with the scrolling already in it.
QRect TEditAccessible::characterRect(int offset) const {
    const QString shown = ReadableText();
    // An offset equal to the length is refused too: the caret can stand there, but no character
    // does. Hidden text is empty here, so it has no rectangles.
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretAt = Edit()->cursorPosition();
    // With characters 8 pixels wide, the caret at 5 and its centre at x = 50, offset 2 gives 50 +
    // 16 - 40 = 26.
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(caretAt));
    const QRect rect(x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                     metrics.height());
    // The accessibility interface works in screen coordinates, the caret rectangle in the box's
    // own.
    return rect.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int TEditAccessible::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void TEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) {
        return;
    }
    // As Qt's line edit answers: -1 at both ends while nothing is selected.
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

QString TEditAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    // mid() takes a length: 2 to 5 of "abcdefg" is three characters, "cde". An end past the text
    // is cut to what is there.
    return ReadableText().mid(startOffset, endOffset - startOffset);
}

namespace {

// Qt's paragraphs are the box's lines; an unknown kind is answered as the whole text.
TextUnit Unit(QAccessible::TextBoundaryType boundaryType) {
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        return TextUnit::Character;
    case QAccessible::WordBoundary:
        return TextUnit::Word;
    case QAccessible::SentenceBoundary:
        return TextUnit::Sentence;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        return TextUnit::Line;
    case QAccessible::NoBoundary:
        break;
    }
    return TextUnit::Whole;
}

} // namespace

// Both offsets start at -1, so each early return reports that nothing was found.
QString TEditAccessible::Piece(int offset, QAccessible::TextBoundaryType boundaryType,
                               TextSide side, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    if (Edit()->echoMode() != QLineEdit::Normal) {
        return {};
    }
    // -2 stands for the caret; other offsets go to FindTextSpan as they came.
    if (offset == -2) {
        offset = cursorPosition();
    }
    // The view below borrows this string's buffer, so the string must outlive the search. Its
    // UTF-16 units are what mid() counts, so the span needs no conversion.
    const QString shown = Edit()->text();
    const TextSpan span =
        FindTextSpan(std::u16string_view(reinterpret_cast<const char16_t*>(shown.utf16()),
                                         static_cast<std::size_t>(shown.size())),
                     offset, Unit(boundaryType), side);
    if (span == TextSpan{}) {
        return {};
    }
    *startOffset = span.start;
    *endOffset = span.end;
    return shown.mid(span.start, span.end - span.start);
}

QString TEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::Before, startOffset, endOffset);
}

QString TEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::After, startOffset, endOffset);
}

QString TEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, TextSide::At, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Edit()->deselect();
    }
}

void TEditAccessible::setCursorPosition(int position) {
    Edit()->setCursorPosition(position);
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // The line edit wants a length, which may be negative: 6 to 2 becomes start 6, length -4,
        // and selects 2 to 6 with the cursor at 2.
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int TEditAccessible::characterCount() const {
    return static_cast<int>(Edit()->text().size());
}

// Both ends in turn, so that the start is shown when the whole does not fit.
void TEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The caret is left at startIndex, and a selection is lost on the way.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

void TEditAccessible::deleteText(int startOffset, int endOffset) {
    // 1 to 3 of "abcde" removes two characters and leaves "ade". The change is made on a copy and
    // set as a whole, so setText() moves the cursor to the end and clears the undo history.
    Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
}

void TEditAccessible::insertText(int offset, const QString& text) {
    Edit()->setText(Edit()->text().insert(offset, text));
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // Replacing 1 to 3 of "abcde" with "xyz" gives "axyzde"; the new text may be longer or shorter
    // than the old.
    Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace trelvane
