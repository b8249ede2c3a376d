/*
 * Holds the path box's accessibility interface against that of Qt's own QLineEdit. Two boxes are
 * set up alike and asked the same questions through QAccessible, so Qt's answers serve as the
 * expected values. Word and sentence pieces are checked against a table of fixed answers instead.
 * The remaining tests cover what a password box gives away and edits that arrive through the
 * interface.
 */
#include "ui/qt/TEditAccessible.h"

#include "ui/qt/TEdit.h"

#include <QAccessible>
#include <QIntValidator>
#include <QLineEdit>
#include <QtTest>

#include <optional>

using namespace trelvane;

namespace {

// A piece of text with its bounds, the end exclusive: "home" in "/home" is 1..5. An empty text at
// -1..-1 stands for no piece.
struct TAnswer {
    QString text;
    int start = 0;
    int end = 0;

    bool operator==(const TAnswer&) const = default;
};

enum class Side { Before, At, After };

// Start and end begin at 0, so an interface that leaves them unset gives 0..0, which differs from
// the -1..-1 of no piece.
TAnswer Ask(QAccessibleTextInterface* text, Side side, int offset,
            QAccessible::TextBoundaryType type) {
    TAnswer answer;
    switch (side) {
    case Side::Before:
        answer.text = text->textBeforeOffset(offset, type, &answer.start, &answer.end);
        break;
    case Side::At:
        answer.text = text->textAtOffset(offset, type, &answer.start, &answer.end);
        break;
    case Side::After:
        answer.text = text->textAfterOffset(offset, type, &answer.start, &answer.end);
        break;
    }
    return answer;
}

QString Describe(const TAnswer& answer) {
    return QStringLiteral("'%1' %2..%3").arg(answer.text).arg(answer.start).arg(answer.end);
}

// The interface belongs to Qt's accessibility cache: callers must not delete it, nor use it after
// the widget is gone.
QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    Q_ASSERT(accessible != nullptr);
    return accessible;
}

} // namespace

class TEditAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void readsAsQtsLineEdit_data();
    void readsAsQtsLineEdit();
    void answersWordsAndSentences_data();
    void answersWordsAndSentences();
    void hidesWhatAPasswordBoxHolds();
    void editsAsQtsLineEdit();
};

// The row beyond ASCII holds a four-byte UTF-8 character, which QString keeps as two units, so one
// offset falls in the middle of a character.
void TEditAccessibleTest::readsAsQtsLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one_character") << QStringLiteral("a");
    QTest::newRow("blanks") << QStringLiteral("  ");
    QTest::newRow("drive_letter") << QStringLiteral("C:");
    QTest::newRow("beyond_ascii") << QString::fromUtf8(
        "/tmp/\xc3\xa5 \xe4\xb8\xad \xf0\x9f\x98\x80.x");
    QTest::newRow("path") << QStringLiteral("/home/user/Downloads/debian-12.iso");
}

// Everything Qt's own line edit answers without looping, the path box answers alike: the
// same role, state and values, and the same characters and lines at every offset.
void TEditAccessibleTest::readsAsQtsLineEdit() {
    QFETCH(QString, text);
    TEdit ours(text, nullptr);
    QLineEdit qts(text, nullptr);
    ours.setPlaceholderText(QStringLiteral("File"));
    qts.setPlaceholderText(QStringLiteral("File"));
    ours.resize(120, 20);
    qts.resize(120, 20);
    ours.setCursorPosition(static_cast<int>(text.size()) / 2);
    qts.setCursorPosition(static_cast<int>(text.size()) / 2);
    // Selecting moves a line edit's cursor to the end of the selection, so Qt's stands at 1 from
    // here on, or at 0 in the empty row.
    ours.setSelection(0, 1);
    qts.setSelection(0, 1);

    QAccessibleInterface* mine = Accessible(&ours);
    QAccessibleInterface* theirs = Accessible(&qts);
    // Without this check Qt's stock interface could serve both boxes, and the comparisons below
    // would hold Qt against itself.
    QVERIFY(dynamic_cast<TEditAccessible*>(mine) != nullptr);
    QCOMPARE(mine->role(), theirs->role());
    QCOMPARE(mine->text(QAccessible::Value), theirs->text(QAccessible::Value));
    QCOMPARE(mine->text(QAccessible::Description), theirs->text(QAccessible::Description));
    QCOMPARE(mine->text(QAccessible::Name), theirs->text(QAccessible::Name));
    // These five flags must agree one by one; other state bits may differ without failing the
    // test.
    const QAccessible::State a = mine->state();
    const QAccessible::State b = theirs->state();
    QCOMPARE(a.editable, b.editable);
    QCOMPARE(a.readOnly, b.readOnly);
    QCOMPARE(a.passwordEdit, b.passwordEdit);
    QCOMPARE(a.selectableText, b.selectableText);
    QCOMPARE(a.focusable, b.focusable);
    QVERIFY(mine->editableTextInterface() != nullptr);

    QAccessibleTextInterface* m = mine->textInterface();
    QAccessibleTextInterface* t = theirs->textInterface();
    QVERIFY(m != nullptr);
    const int length = t->characterCount();
    QCOMPARE(m->characterCount(), length);
    QCOMPARE(m->cursorPosition(), t->cursorPosition());
    QCOMPARE(m->text(0, length), t->text(0, length));
    QCOMPARE(m->selectionCount(), t->selectionCount());
    int ms = 0, me = 0, ts = 0, te = 0;
    m->selection(0, &ms, &me);
    t->selection(0, &ts, &te);
    QCOMPARE(std::pair(ms, me), std::pair(ts, te));
    // Offset 1 is the end of the one-character text and past the end of the empty one, so the
    // edges are compared here too.
    QCOMPARE(m->attributes(1, &ms, &me), t->attributes(1, &ts, &te));
    QCOMPARE(std::pair(ms, me), std::pair(ts, te));

    // Qt measures from the text's own corner; the path box's places are where the
    // characters are drawn, inside the frame, the same few pixels off at every
    // offset, give or take the rounding of a pixel.
    std::optional<QPoint> shift;
    for (int offset = -1; offset <= length; ++offset) {
        const QRect got = m->characterRect(offset);
        const QRect want = t->characterRect(offset);
        QCOMPARE(got.size(), want.size());
        // Where there is no character, before the start or at the end, there is no place to
        // compare. The skip also keeps text.at() below within the text.
        if (want.isEmpty()) {
            continue;
        }
        // The first character with a place fixes the shift that the later ones must repeat. With a
        // shift of (3, 2), a difference of (4, 2) passes, but (5, 2) and (3, 3) fail.
        if (!shift) {
            shift = got.topLeft() - want.topLeft();
            QVERIFY(shift->x() >= 0 && shift->x() <= 4 && shift->y() >= 0 && shift->y() <= 4);
        }
        const QPoint off = got.topLeft() - want.topLeft() - *shift;
        QVERIFY2(std::abs(off.x()) <= 1 && off.y() == 0, qPrintable(QString::number(offset)));
        // The second half of a surrogate pair is not drawn apart from the first, so a point there
        // can't be expected to give back its offset.
        if (!text.at(offset).isLowSurrogate()) {
            QCOMPARE(m->offsetAtPoint(got.center()), offset);
        }
    }

    // Words and sentences are left out here and have their own table below. The offsets run from
    // -2 to one past the end, which takes in the two negative ones that table uses for the cursor
    // and the end.
    for (const auto type : {QAccessible::CharBoundary, QAccessible::LineBoundary,
                            QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
        for (const Side side : {Side::Before, Side::At, Side::After}) {
            for (int offset = -2; offset <= length + 1; ++offset) {
                const TAnswer got = Ask(m, side, offset, type);
                const TAnswer want = Ask(t, side, offset, type);
                // Failing by hand puts the kind, side and offset into the message, which a plain
                // comparison inside three loops would not tell.
                if (!(got == want)) {
                    QFAIL(qPrintable(QStringLiteral("kind %1, side %2, offset %3: %4, Qt says %5")
                                         .arg(type)
                                         .arg(static_cast<int>(side))
                                         .arg(offset)
                                         .arg(Describe(got), Describe(want))));
                }
            }
        }
    }
}

void TEditAccessibleTest::answersWordsAndSentences_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    // The sides travel through the table as ints and are cast back in the test.
    const int before = static_cast<int>(Side::Before);
    const int at = static_cast<int>(Side::At);
    const int after = static_cast<int>(Side::After);
    // In "/home/disk.iso. Done": the cursor stands at 3.
    QTest::newRow("word_at_the_start") << word << at << 0 << "/" << 0 << 1;
    // Offset -1 stands for the end, here 20, and -2 in the next row for the cursor, so that row
    // asks at 3, inside "home".
    QTest::newRow("word_before_the_end") << word << before << -1 << "Done" << 16 << 20;
    QTest::newRow("word_at_the_cursor") << word << at << -2 << "home" << 1 << 5;
    // The dot inside the name does not end the word, but the full stop at 14 is left out of it.
    QTest::newRow("name_with_its_extension") << word << after << 5 << "disk.iso" << 6 << 14;
    // The text has 20 characters, so 21 is beyond even its end.
    QTest::newRow("no_word_past_the_end") << word << at << 21 << "" << -1 << -1;
    QTest::newRow("sentence_with_its_blank")
        << sentence << at << 0 << "/home/disk.iso. " << 0 << 16;
    QTest::newRow("sentence_after") << sentence << after << -2 << "Done" << 16 << 20;
    QTest::newRow("no_sentence_at_the_end") << sentence << at << -1 << "" << -1 << -1;
}

void TEditAccessibleTest::answersWordsAndSentences() {
    QFETCH(int, type);
    QFETCH(int, side);
    QFETCH(int, offset);
    TEdit edit(QStringLiteral("/home/disk.iso. Done"), nullptr);
    edit.setCursorPosition(3);
    const TAnswer got = Ask(Accessible(&edit)->textInterface(), static_cast<Side>(side), offset,
                            static_cast<QAccessible::TextBoundaryType>(type));
    QFETCH(QString, piece);
    QFETCH(int, start);
    QFETCH(int, end);
    QCOMPARE(Describe(got), Describe({piece, start, end}));
    // Asking must leave the box as it was: neither the text nor the cursor may move.
    QCOMPARE(edit.text(), QStringLiteral("/home/disk.iso. Done"));
    QCOMPARE(edit.cursorPosition(), 3);
}

void TEditAccessibleTest::hidesWhatAPasswordBoxHolds() {
    TEdit edit(QStringLiteral("secret word"), nullptr);
    edit.setEchoMode(QLineEdit::Password);
    QAccessibleInterface* accessible = Accessible(&edit);
    // The value gives away the length, 11 characters, but not what they are.
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("***********"));
    QVERIFY(accessible->state().passwordEdit);
    // A word piece would also tell where the blank stands, so it is withheld like a single
    // character.
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary}) {
        const TAnswer got = Ask(accessible->textInterface(), Side::At, 0, type);
        QCOMPARE(Describe(got), Describe({QString(), -1, -1}));
    }
    QCOMPARE(accessible->textInterface()->text(0, 6), QString());
}

// An assistive tool that types, deletes or sets the value changes the box as it would
// change Qt's own, validator and all.
void TEditAccessibleTest::editsAsQtsLineEdit() {
    TEdit ours(QStringLiteral("/tmp/a"), nullptr);
    QLineEdit qts(QStringLiteral("/tmp/a"), nullptr);
    QAccessibleInterface* mine = Accessible(&ours);
    QAccessibleInterface* theirs = Accessible(&qts);
    for (QAccessibleInterface* accessible : {mine, theirs}) {
        // Step by step "/tmp/a" becomes "/tmp/xy/a", "tmp/xy/a" and "var/xy/a", and the selection
        // 1..3 is "ar". The end offsets are exclusive.
        accessible->editableTextInterface()->insertText(5, QStringLiteral("xy/"));
        accessible->editableTextInterface()->deleteText(0, 1);
        accessible->editableTextInterface()->replaceText(0, 3, QStringLiteral("var"));
        accessible->textInterface()->setSelection(0, 1, 3);
    }
    QCOMPARE(ours.text(), qts.text());
    QCOMPARE(ours.selectedText(), qts.selectedText());
    mine->setText(QAccessible::Value, QStringLiteral("/b"));
    QCOMPARE(ours.text(), QStringLiteral("/b"));
    // The box owns the validator as its parent. "/c" is no number from 0 to 9, so it is refused
    // and the earlier text stays, though that is no number either.
    ours.setValidator(new QIntValidator(0, 9, &ours));
    mine->setText(QAccessible::Value, QStringLiteral("/c"));
    QCOMPARE(ours.text(), QStringLiteral("/b"));
}

// Supplies main with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TEditAccessibleTest)
#include "TEditAccessibleTest.moc"
