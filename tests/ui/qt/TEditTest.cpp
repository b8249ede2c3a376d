/*
 * Tests how the main window's path box takes a path by drop, paste, undo and raw bytes, and which
 * file is watched as a result. Each test works on a real, active window and sends it the events a
 * platform would. It then compares the text in the box with FileText(), the path that is looked
 * at, since the two differ when a path is not UTF-8. The last test also ticks the window over real
 * files, to see that a switch of files leaves no false rate in the labels, the title or the gauge.
 */
#include "ui/qt/TEdit.h"

#include "TempDir.h"
#include "app/qt/FrameTestMain.h"
#include "ui/Ticks.h"
#include "ui/qt/TGauge.h"
#include "ui/qt/TGroupBox.h"
#include "ui/qt/TLabel.h"
#include "ui/qt/TfrmMain1.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace trelvane;

namespace {

// A drop target: a control of the design, by its id, or the window's own edge.
constexpr int WindowEdge = -1;
// An int column can hold both a control and WindowEdge. Target() casts the number straight back to
// an Id, so Index must give the enumerator's own value.
int Of(frmMain1Design::Id id) {
    return static_cast<int>(frmMain1Design::Index(id));
}

// A drag from another program as the platform delivers it: to the window, at a point, so
// that Qt finds the widget there that takes drops. Says whether the drop was taken.
bool DragAndDrop(QWidget* window, QWidget* target, const QList<QUrl>& urls) {
    // The events only point to the data, so it has to live until the last of them is sent.
    QMimeData data;
    data.setUrls(urls);
    // The events go to the native window, not to the target widget, so the choice of the receiving
    // widget is tested too. The handle exists once the window has been shown.
    QWindow* handle = window->windowHandle();
    const QPointF at =
        target->mapTo(window, QPointF(target->width() / 2.0, target->height() / 2.0));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &enter);
    QDragMoveEvent move(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    // A refused drag ends with a leave and no drop, as on a platform. Sending the drop regardless
    // would test something a user can't bring about.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(handle, &leave);
        return false;
    }
    // The drop carries the action settled during the move, not the whole set that was offered.
    QDropEvent drop(at, move.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}

} // namespace

class TEditTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dropOfFilesReplacesTheWholeText_data();
    void dropOfFilesReplacesTheWholeText();
    void everyPasteDropsTrailingLineBreaks_data();
    void everyPasteDropsTrailingLineBreaks();
    void emptyPasteReplacesTheSelection_data();
    void emptyPasteReplacesTheSelection();
    void undoTakesADropBack();
    void bytesAreWatchedWhileTheirTextIsShown_data();
    void bytesAreWatchedWhileTheirTextIsShown();
    void latestOfTwoBytesShowingOneTextIsWatched_data();
    void latestOfTwoBytesShowingOneTextIsWatched();
    void switchingFilesShowsNoRate_data();
    void switchingFilesShowsNoRate();

private:
    // Gives the window itself for WindowEdge, otherwise the control whose id Of() turned into this
    // number.
    QWidget* Target(int target) const {
        return target == WindowEdge ? window.get()
                                    : window->Control(static_cast<frmMain1Design::Id>(target));
    }

    // Made afresh by init() and destroyed by cleanup(), so no text or undo step passes from one
    // row to the next.
    std::unique_ptr<TfrmMain1> window;
};

// QtTest runs this before every row of every test. The wait at the end matters for the key clicks
// and the clipboard, which depend on the window being active.
void TEditTest::init() {
    window = std::make_unique<TfrmMain1>(TApplication::Instance());
    window->StopReading();
    TApplication::Instance().SetMainForm(window.get());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

// The application is given a plain pointer to the window, so it is cleared before the window is
// destroyed.
void TEditTest::cleanup() {
    TApplication::Instance().SetMainForm(nullptr);
    window.reset();
}

void TEditTest::dropOfFilesReplacesTheWholeText_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("after");
    // The path has a blank and a letter beyond ASCII, both of which a file URL escapes, so a box
    // that took the URL's spelling would fail.
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/a b/d\u00e5ta.iso"));
    const QUrl other = QUrl::fromLocalFile(QStringLiteral("/tmp/other.bin"));
    const QUrl web(QStringLiteral("https://example.org/x.iso"));
    const QString path = QStringLiteral("/tmp/a b/d\u00e5ta.iso");
    QTest::newRow("empty_box") << Of(frmMain1Design::Id::edtFile1) << "" << QList<QUrl>{file}
                               << true << path;
    QTest::newRow("filled_box_is_replaced_not_spliced")
        << Of(frmMain1Design::Id::edtFile1) << "/home/user/old.iso" << QList<QUrl>{file} << true
        << path;
    QTest::newRow("first_of_several_files")
        << Of(frmMain1Design::Id::edtFile1) << "" << QList<QUrl>{file, other} << true << path;
    // The web address is passed over and the next local file wins, although another local one
    // follows it.
    QTest::newRow("first_local_one_after_a_web_address")
        << Of(frmMain1Design::Id::edtFile1) << "old" << QList<QUrl>{web, other, file} << true
        << "/tmp/other.bin";
    // A refused drop must leave the earlier text as it was.
    QTest::newRow("web_address_only_is_refused")
        << Of(frmMain1Design::Id::edtFile1) << "old" << QList<QUrl>{web} << false << "old";
    QTest::newRow("caption_label")
        << Of(frmMain1Design::Id::lblDispFile1) << "old" << QList<QUrl>{file} << true << path;
    QTest::newRow("value_label") << Of(frmMain1Design::Id::lblSpeed1) << "" << QList<QUrl>{file}
                                 << true << path;
    QTest::newRow("group_box") << Of(frmMain1Design::Id::GroupBox1) << "old" << QList<QUrl>{file}
                               << true << path;
    QTest::newRow("check_box") << Of(frmMain1Design::Id::chkShowBytes1) << "old"
                               << QList<QUrl>{file} << true << path;
    QTest::newRow("window_edge") << WindowEdge << "old" << QList<QUrl>{file} << true << path;
    QTest::newRow("web_address_on_a_label_is_refused")
        << Of(frmMain1Design::Id::lblSpeed1) << "old" << QList<QUrl>{web} << false << "old";
    // A host other than this machine's names no file here, whatever its path spells.
    const QUrl remote(QStringLiteral("file://host/tmp/y%FF.bin"));
    QTest::newRow("another_machines_file_is_refused")
        << Of(frmMain1Design::Id::edtFile1) << "old" << QList<QUrl>{remote} << false << "old";
    QTest::newRow("first_local_one_after_another_machines")
        << Of(frmMain1Design::Id::edtFile1) << "old" << QList<QUrl>{remote, other} << true
        << "/tmp/other.bin";
    QTest::newRow("localhost_is_this_machine")
        << Of(frmMain1Design::Id::edtFile1) << "old"
        << QList<QUrl>{QUrl(QStringLiteral("file://localhost/tmp/other.bin"))} << true
        << "/tmp/other.bin";
}

void TEditTest::dropOfFilesReplacesTheWholeText() {
    QFETCH(int, target);
    QFETCH(QString, before);
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, taken);
    QFETCH(QString, after);
    window->edtFile1()->setText(before);
    // With the caret inside the earlier text, a drop that inserted there would show: "old" would
    // become "ol", the path, then "d". In an empty box the caret stays at 0.
    window->edtFile1()->setCursorPosition(2);
    QWidget* widget = Target(target);
    QVERIFY(widget != nullptr);
    QCOMPARE(DragAndDrop(window.get(), widget, urls), taken);
    QCOMPARE(window->edtFile1()->text(), after);
    // The watched path has to follow the text, and after a refused drop it has to stay with it.
    QCOMPARE(QString::fromStdString(window->FileText()), after);
}

void TEditTest::everyPasteDropsTrailingLineBreaks_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("ctrl_v") << "ctrl_v";
    QTest::newRow("shift_insert") << "shift_insert";
    QTest::newRow("context_menu") << "context_menu";
    QTest::newRow("middle_click_selection") << "middle_click";
}

// The pasted text goes in where the caret is, as any paste does, and keeps its trailing
// blank: only the line breaks go.
void TEditTest::everyPasteDropsTrailingLineBreaks() {
    QFETCH(QString, way);
    QClipboard* clipboard = QGuiApplication::clipboard();
    TEdit* edit = window->edtFile1();
    edit->setText(QStringLiteral("/dir/"));
    edit->setFocus();
    // Puts the caret at the end without selecting, so the paste adds to "/dir/" and does not
    // replace it.
    edit->end(false);
    const QString pasted = QStringLiteral("name \n");
    if (way == "ctrl_v") {
        clipboard->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "shift_insert") {
        clipboard->setText(pasted);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == "context_menu") {
        clipboard->setText(pasted);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    edit->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(edit, &menuEvent);
        // The menu has to be open, and not waiting in a loop of its own, when sendEvent returns;
        // otherwise the lines below could not choose from it.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // Qt may put the shortcut after the action's name, so the start of the text is
            // compared.
            if (action->text().startsWith(QStringLiteral("&Paste"))) {
                paste = action;
            }
        }
        QVERIFY(paste != nullptr);
        // Triggering a disabled action does nothing, so without this check the failure would show
        // up later, as a missing paste.
        QVERIFY(paste->isEnabled());
        paste->trigger();
        menu->close();
    } else {
        // A selection apart from the clipboard is a feature of X11 and platforms like it;
        // elsewhere a middle click has nothing to paste.
        if (!clipboard->supportsSelection()) {
            QSKIP("This platform has no selection to paste; the X11 run has one.");
        }
        // The ordinary clipboard holds different text, so a middle click that pasted from it would
        // give "/dir/unrelated" and fail.
        clipboard->setText(QStringLiteral("unrelated\n"));
        clipboard->setText(pasted, QClipboard::Selection);
        // The click lands near the right edge, beyond the short text, so the paste goes in at the
        // end.
        QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(edit->width() - 3, 5));
    }
    QCOMPARE(edit->text(), QStringLiteral("/dir/name "));
}

void TEditTest::emptyPasteReplacesTheSelection_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("empty_clipboard") << "";
    // This clipboard does hold text, but nothing is left of it once the trailing line breaks are
    // dropped.
    QTest::newRow("line_breaks_only") << "\n\n";
}

// As a line edit's own paste: nothing to paste still replaces the selection.
void TEditTest::emptyPasteReplacesTheSelection() {
    QFETCH(QString, clipboard);
    TEdit* edit = window->edtFile1();
    edit->setText(QStringLiteral("/dir/name"));
    edit->setFocus();
    // Four characters from offset 5 are "name", so "/dir/" is what remains.
    edit->setSelection(5, 4);
    if (clipboard.isEmpty()) {
        QGuiApplication::clipboard()->clear();
    } else {
        QGuiApplication::clipboard()->setText(clipboard);
    }
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("/dir/"));
}

// The drop lands on a label, yet it must enter the box's own undo history, and as one step: a
// single undo brings back the whole earlier path.
void TEditTest::undoTakesADropBack() {
    TEdit* edit = window->edtFile1();
    edit->setText(QStringLiteral("/home/user/old.iso"));
    QVERIFY(DragAndDrop(window.get(), window->lblSpeed1(),
                        {QUrl::fromLocalFile(QStringLiteral("/tmp/new.iso"))}));
    QCOMPARE(edit->text(), QStringLiteral("/tmp/new.iso"));
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("/home/user/old.iso"));
}

void TEditTest::bytesAreWatchedWhileTheirTextIsShown_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray notUtf8("/tmp/y\xff.bin");
    QTest::newRow("command_line_not_utf8") << "command_line" << notUtf8;
    QTest::newRow("command_line_utf8") << "command_line" << QByteArray("/tmp/d\xc3\xa5ta.iso");
    // Two continuation bytes with no lead byte before them, then a lead byte with nothing after
    // it: none of the three forms a character.
    QTest::newRow("command_line_lone_continuation")
        << "command_line" << QByteArray("/tmp/\x80\xbf\xc3");
    QTest::newRow("drop_not_utf8") << "drop" << notUtf8;
    QTest::newRow("drop_utf8") << "drop" << QByteArray("/tmp/a b/d\xc3\xa5ta.iso");
    QTest::newRow("drop_from_localhost_not_utf8") << "drop_from_localhost" << notUtf8;
    QTest::newRow("drop_from_localhost_lone_continuation")
        << "drop_from_localhost" << QByteArray("/tmp/\x80\xbf\xc3");
}

// Bytes that are not UTF-8 show with replacement characters, but the path stays the bytes
// while the box shows that text; an edit makes the text the path, and taking the edit back
// brings the bytes back. A replacement character typed by hand is one (a real name may hold
// it).
void TEditTest::bytesAreWatchedWhileTheirTextIsShown() {
    QFETCH(QString, way);
    QFETCH(QByteArray, bytes);
    TEdit* edit = window->edtFile1();
    edit->setText(QStringLiteral("/home/user/old.iso"));
    const std::string path = bytes.toStdString();
    if (way == "command_line") {
        edit->SetPathBytes(path);
    } else {
        const QString host = way == "drop" ? QString() : QStringLiteral("localhost");
        QUrl url(QStringLiteral("file://") + host +
                 QString::fromLatin1(bytes.toPercentEncoding("/ ")));
        QVERIFY(url.isLocalFile());
        QVERIFY(DragAndDrop(window.get(), window->lblSpeed1(), {url}));
    }
    // The expected text is decoded from the same bytes, with a replacement character wherever they
    // are not UTF-8.
    const QString shown = QString::fromUtf8(bytes);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(window->FileText(), path);

    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // After the edit the path is the UTF-8 of what is shown: "/tmp/y", FF, ".bin" becomes
    // "/tmp/y", EF BF BD, ".bi". The FF itself must not survive in it.
    QCOMPARE(window->FileText(), shown.chopped(1).toStdString());
    edit->undo();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(window->FileText(), path);

    // Another path given as bytes, then taken back: the first one's bytes come back too.
    QVERIFY(DragAndDrop(window.get(), window->lblSpeed1(),
                        {QUrl(QStringLiteral("file:///tmp/other%FE.bin"))}));
    QCOMPARE(window->FileText(), std::string("/tmp/other\xfe.bin"));
    edit->undo();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(window->FileText(), path);

    // This text was not given as bytes before, so its replacement character is taken literally, as
    // its own three UTF-8 bytes.
    edit->setText(QStringLiteral("/tmp/typed\ufffd.bin"));
    QCOMPARE(window->FileText(), std::string("/tmp/typed\xef\xbf\xbd.bin"));
}

void TEditTest::latestOfTwoBytesShowingOneTextIsWatched_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("command_line") << "command_line";
    QTest::newRow("drop") << "drop";
}

// FF and FE both show as one replacement character: the box watches the one given last, and
// the earlier one again once it is given again.
void TEditTest::latestOfTwoBytesShowingOneTextIsWatched() {
    QFETCH(QString, way);
    TEdit* edit = window->edtFile1();
    // Gives the box a path as raw bytes in the row's way and says whether it was taken; the
    // command line's way has no refusal to report.
    const auto give = [&](const std::string& bytes) {
        if (way == "command_line") {
            edit->SetPathBytes(bytes);
            return true;
        }
        const QByteArray escaped = QByteArray::fromStdString(bytes).toPercentEncoding("/");
        return DragAndDrop(window.get(), window->lblSpeed1(),
                           {QUrl(QStringLiteral("file://") + QString::fromLatin1(escaped))});
    };
    const std::string first = "/tmp/y\xff.bin";
    const std::string second = "/tmp/y\xfe.bin";
    QVERIFY(give(first));
    QVERIFY(give(second));
    QCOMPARE(edit->text(), QStringLiteral("/tmp/y\ufffd.bin"));
    QCOMPARE(window->FileText(), second);
    // The text in the box is the same before and after this, so the change of bytes can't be
    // recognised by a change of text.
    QVERIFY(give(first));
    QCOMPARE(window->FileText(), first);
}

void TEditTest::switchingFilesShowsNoRate_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("drop") << "drop";
    QTest::newRow("paste") << "paste";
    QTest::newRow("undo_of_a_drop") << "undo";
}

// A drop, a paste or an undo over a watched file switches files in one edit: the new file
// starts afresh, and the difference between the two is never a rate or the peak.
void TEditTest::switchingFilesShowsNoRate() {
    QFETCH(QString, way);
    test::TempDir dir;
    const std::string watched = dir / "watched.bin";
    const std::string other = dir / "other.bin";
    test::ResizeFile(watched, 1000);
    test::ResizeFile(other, 3048);
    // Looks at the real file named in the box. The test makes its ticks itself, with no waiting
    // between them.
    const auto tick = [this] { test::Tick(*window); };
    TEdit* edit = window->edtFile1();
    // For undo the order is turned round: the other file goes in first and the watched one is
    // dropped over it, before the first tick. The undo further down then switches to the other
    // file.
    if (way == "undo") {
        edit->setText(QString::fromStdString(other));
        QVERIFY(DragAndDrop(window.get(), window->lblSpeed1(),
                            {QUrl::fromLocalFile(QString::fromStdString(watched))}));
    } else {
        edit->setText(QString::fromStdString(watched));
    }
    tick();
    test::ResizeFile(watched, 1500);
    tick();
    // The growth from 1000 to 1500 bytes sets a peak, so there is something that the switch has to
    // clear.
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("500 B/s"));
    if (way == "drop") {
        QVERIFY(DragAndDrop(window.get(), window->lblSpeed1(),
                            {QUrl::fromLocalFile(QString::fromStdString(other))}));
    } else if (way == "paste") {
        edit->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromStdString(other));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        edit->undo();
    }
    QCOMPARE(edit->text(), QString::fromStdString(other));
    tick();
    // 3048 / 1024 is 2.9766 when rounded. Had the two files been taken for one, the step from 1500
    // to 3048 would have shown as a rate of 1548 bytes.
    QCOMPARE(window->lblFileSize1()->text(), QStringLiteral("2.9766 kB"));
    QCOMPARE(window->lblSpeed1()->text(), QStringLiteral("0 b/s"));
    QCOMPARE(QString::fromStdString(TApplication::Instance().Title()), QStringLiteral("0 b/s"));
    // The peak of 500 belonged to the first file and goes with it, in the label as in the gauge.
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("0"));
    QCOMPARE(window->gPeak1()->Progress(), 0);
}

// Stands in the place of QTEST_MAIN; the .moc include below is needed for the Q_OBJECT class
// declared in this .cpp file.
TRELVANE_FRAME_TEST_MAIN(TEditTest)
#include "TEditTest.moc"
