/*
 * Runs the whole program and checks what it shows, prints and returns. Some tests call RunTrelvane
 * in the test's own process with a thread starter of their own, NoTimerLeft or
 * StartThenCloseAfterFirstTick. These set up callbacks on the event loop, which record what they
 * see in the globals failure and run and then close the box or the window, so that RunTrelvane
 * returns and the test can compare. The other tests use RunProgram, which starts the built
 * executable as a child process without a display and collects its exit code and output.
 */
#include "app/qt/Startup.h"

#include "TempDir.h"
#include "app/qt/TApplication.h"
#include "ui/qt/TfrmMain1.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace trelvane;

namespace {

// An array, not a literal, because argv needs pointers to writable characters. It is static, so it
// outlives each application object that keeps a pointer to it.
char programName[] = "trelvane";

// What the failing timer saw while the start-up failure box was open.
struct {
    bool boxSeen = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Stays at -1 until the box has been looked at, so that "not counted" cannot pass for "no
    // other window".
    int otherVisibleWindows = -1;
} failure;

// Looks at the box from inside its own loop, then closes it with OK.
void CloseStartupFailureBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer may fire before the box is up, so the look is repeated every 10 ms until a visible
    // message box is the active modal widget.
    if (box == nullptr || !box->isVisible()) {
        QTimer::singleShot(10, CloseStartupFailureBox);
        return;
    }
    failure.boxSeen = true;
    failure.caption = box->windowTitle();
    failure.text = box->text();
    failure.icon = box->icon();
    failure.otherVisibleWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Adds 1 for each visible top-level window other than the box itself.
        failure.otherVisibleWindows += widget != box && widget->isVisible();
    }
    // Ends the box's own loop; without this click RunTrelvane would never return to the test.
    box->button(QMessageBox::Ok)->click();
}

// A system that has no thread left to give: the reading thread keeps the program's
// rhythm, so there is no timer either.
bool NoTimerLeft(std::function<void()>) {
    // Armed before the failure is returned, because the box that follows blocks the caller; the
    // timer then fires inside the box's loop.
    QTimer::singleShot(10, CloseStartupFailureBox);
    return false;
}

struct {
    // Tests that run after another one first set run back to {}, so that values left by an earlier
    // run cannot satisfy their checks.
    bool shownAtFirstTick = false;
    std::string titleAtFirstTick;
    QString pathAtFirstTick;
    QString styleAtFirstTick;
    QString sizeAtFirstTick;
    QSize clientSize;
} run;

// A real reading thread; after its first tick the window is closed as the user would
// close it.
bool StartThenCloseAfterFirstTick(std::function<void()> read) {
    // Runs once the loop does, when the window exists.
    QTimer::singleShot(0, [] {
        // With frmMain1 as the context object, the connection ends when the form is destroyed and
        // cannot reach into a later run.
        QObject::connect(frmMain1, &TfrmMain1::Ticked, frmMain1, [] {
            run.shownAtFirstTick = frmMain1->isVisible();
            run.titleAtFirstTick = TApplication::Instance().Title();
            run.pathAtFirstTick = frmMain1->edtFile1()->text();
            run.styleAtFirstTick = QApplication::style()->name();
            run.sizeAtFirstTick = frmMain1->lblFileSize1()->text();
            run.clientSize = frmMain1->size();
            // Comes last, since a closed window is no longer visible and isVisible() above would
            // record false.
            frmMain1->close();
        });
    });
    // Passes on whether the thread started: a false here would take the program down the path that
    // NoTimerLeft tests.
    return TProbeThread::StartDetachedThread(std::move(read));
}

// The whole program with the given arguments, with its reading thread started by start.
int RunWithBytes(TfrmMain1::TThreadStart start, std::vector<QByteArray> bytes) {
    // The vector is taken by value and owns the characters that argv points to, so they live until
    // RunTrelvane returns. The name goes in before any pointer is taken.
    bytes.insert(bytes.begin(), QByteArray(programName));
    std::vector<char*> argv;
    for (QByteArray& argument : bytes) {
        argv.push_back(argument.data());
    }
    // By convention argv ends with a null pointer that argc does not count, hence argc comes from
    // bytes and not from argv.
    argv.push_back(nullptr);
    int argc = static_cast<int>(bytes.size());
    return RunTrelvane(argc, argv.data(), start);
}

int RunWithTimer(TfrmMain1::TThreadStart start, const QStringList& arguments = {}) {
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments) {
        // A QString cannot carry a byte that is invalid in the local encoding; a test that needs
        // such a name calls RunWithBytes directly.
        bytes.push_back(argument.toLocal8Bit());
    }
    return RunWithBytes(start, std::move(bytes));
}

// The program started as a process without a display, but told by Qt's own option to
// use the offscreen platform.
struct TProgramRun {
    // Remains -1 if the program did not start, ran out of time or crashed, a value that none of
    // the tests expects.
    int exitCode = -1;
    QString output;
    QString errors;
    // The bytes as they came, for checks that decoding could hide: an invalid byte would turn into
    // U+FFFD in errors.
    QByteArray errorBytes;
};

TProgramRun RunProgram(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // With X11 as the platform and no display to reach, Qt cannot start a window system. Only a
    // -platform option among the arguments, which goes before this variable, lets it get further.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Else Qt warns on stderr that it has none.
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRELVANE_EXECUTABLE), arguments);
    TProgramRun result;
    // Also false if the program could not be started. A program that hangs is killed after 30
    // seconds, and the caller gets -1 with empty texts.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        return result;
    }
    // After a crash exitCode() means nothing, so it is read only after a normal exit.
    if (program.exitStatus() == QProcess::NormalExit) {
        result.exitCode = program.exitCode();
    }
    result.output = QString::fromLocal8Bit(program.readAllStandardOutput());
    result.errorBytes = program.readAllStandardError();
    result.errors = QString::fromLocal8Bit(result.errorBytes);
    return result;
}

} // namespace

// QtTest runs the private slots in the order declared here, and calls a slot ending in _data first
// to fill the rows for the slot of the same name.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void timerFailureShowsApplicationErrorAndEndsWithOne();
    void closingTheWindowEndsWithZero();
    void detailsOptionShowsTheDetailsFromTheStart();
    void commandLinePathIsWatchedFromTheFirstTick_data();
    void commandLinePathIsWatchedFromTheFirstTick();
    void nameThatIsNotUtf8IsWatchedAsGiven_data();
    void nameThatIsNotUtf8IsWatchedAsGiven();
    void noDisplayPrintsOneLineAndEndsWithOne();
    void commandLineNeedsNoDisplay_data();
    void commandLineNeedsNoDisplay();
    void qtEchoesNoControlCharacter_data();
    void qtEchoesNoControlCharacter();
};

void StartupTest::timerFailureShowsApplicationErrorAndEndsWithOne() {
    const int code = RunWithTimer(NoTimerLeft);
    QCOMPARE(code, 1);
    QVERIFY(failure.boxSeen);
    QCOMPARE(failure.caption, QStringLiteral("Application Error"));
    QCOMPARE(failure.icon, QMessageBox::Critical);
    // Only the beginning and end of the text are pinned; the module's name and the place of the
    // failure between them are left open.
    QVERIFY2(failure.text.startsWith(QStringLiteral("Exception EOutOfResources in module ")),
             qPrintable(failure.text));
    QVERIFY2(failure.text.endsWith(QStringLiteral("\nNot enough timers available.")),
             qPrintable(failure.text));
    QCOMPARE(failure.otherVisibleWindows, 0); // The main window was never shown.
    // The global pointer must be cleared by the time RunTrelvane returns, as the next run in this
    // process makes a form of its own.
    QVERIFY(frmMain1 == nullptr);
}

void StartupTest::closingTheWindowEndsWithZero() {
    const int code = RunWithTimer(StartThenCloseAfterFirstTick);
    QCOMPARE(code, 0);
    QVERIFY(run.shownAtFirstTick);
    QCOMPARE(run.titleAtFirstTick, std::string("Trelvane")); // The path is empty.
    QCOMPARE(run.clientSize, QSize(242, 122));
    QVERIFY(frmMain1 == nullptr);
}

void StartupTest::detailsOptionShowsTheDetailsFromTheStart() {
    run = {};
    const int code = RunWithTimer(StartThenCloseAfterFirstTick, {QStringLiteral("--details")});
    QCOMPARE(code, 0);
    QVERIFY(run.shownAtFirstTick);
    // The same width as without the option, but 98 pixels taller than the 122 of the test above.
    QCOMPARE(run.clientSize, QSize(242, 220));
}

// An empty style means that the style is not checked. A title of "0 b/s" shows that a file is
// being watched and did not grow; for a missing file the title stays "Trelvane" and the size "0".
void StartupTest::commandLinePathIsWatchedFromTheFirstTick_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("style");
    QTest::newRow("path_is_watched") << QStringList{"grow.bin"} << "grow.bin"
                                     << "0 b/s"
                                     << "512 B"
                                     << "";
    QTest::newRow("missing_file_is_typed_all_the_same")
        << QStringList{"no such.bin"} << "no such.bin"
        << "Trelvane"
        << "0"
        << "";
    QTest::newRow("double_dash_then_path_with_a_dash")
        << QStringList{"--", "-dash.bin"} << "-dash.bin"
        << "0 b/s"
        << "512 B"
        << "";
    QTest::newRow("qt_option_taken_before_the_path")
        << QStringList{"-style", "fusion", "grow.bin"} << "grow.bin"
        << "0 b/s"
        << "512 B"
        << "fusion";
    // The name is a real flag of Qt, and its file alone has 700 B. Had Qt taken the argument for
    // its own, the path would be empty and the size would not match.
    QTest::newRow("qt_flag_after_double_dash_is_a_path")
        << QStringList{"--", "-reverse"} << "-reverse"
        << "0 b/s"
        << "700 B"
        << "";
    QTest::newRow("qt_option_before_double_dash_its_flag_after")
        << QStringList{"-style", "fusion", "--", "-reverse"} << "-reverse"
        << "0 b/s"
        << "700 B"
        << "fusion";
}

void StartupTest::commandLinePathIsWatchedFromTheFirstTick() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, size);
    QFETCH(QString, style);
    test::TempDir dir;
    test::ResizeFile(dir / "grow.bin", 512);
    test::ResizeFile(dir / "-dash.bin", 512);
    test::ResizeFile(dir / "-reverse", 700);
    const QString before = QDir::currentPath();
    // The paths in the rows are relative, and names such as "-dash.bin" must reach the program
    // with the dash in front, so the files are found through the current directory.
    QVERIFY(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    run = {};
    const int code = RunWithTimer(StartThenCloseAfterFirstTick, arguments);
    // Restored before the first comparison: a failed QCOMPARE leaves the function at once, and
    // later tests would then run in the wrong directory.
    QDir::setCurrent(before);
    QCOMPARE(code, 0);
    QCOMPARE(run.pathAtFirstTick, path);
    QCOMPARE(QString::fromStdString(run.titleAtFirstTick), title);
    QCOMPARE(run.sizeAtFirstTick, size);
    if (!style.isEmpty()) {
        QCOMPARE(run.styleAtFirstTick, style);
    }
}

void StartupTest::nameThatIsNotUtf8IsWatchedAsGiven_data() {
    QTest::addColumn<bool>("givenExists");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("size");
    // Both files exist here, so 512 B rather than 777 B proves that the given one is watched. In
    // the next row only the other file exists, and the program must behave as if there were none.
    QTest::newRow("beside_its_replacement_spelling") << true << "0 b/s"
                                                     << "512 B";
    QTest::newRow("only_its_replacement_spelling_there") << false << "Trelvane"
                                                         << "0";
}

// Started on y\xff.bin beside y\uFFFD.bin (777 B), whose name is what the box shows, the
// program watches the file it was given, or no file: never the other one.
void StartupTest::nameThatIsNotUtf8IsWatchedAsGiven() {
    QFETCH(bool, givenExists);
    QFETCH(QString, title);
    QFETCH(QString, size);
    test::TempDir dir;
    // The three bytes EF BF BD are U+FFFD in UTF-8, the character that decoding puts in place of
    // the invalid byte FF.
    test::ResizeFile(dir / "y\xef\xbf\xbd.bin", 777);
    if (givenExists) {
        test::ResizeFile(dir / "y\xff.bin", 512);
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    run = {};
    const int code = RunWithBytes(StartThenCloseAfterFirstTick, {QByteArray("y\xff.bin")});
    QDir::setCurrent(before);
    QCOMPARE(code, 0);
    // The box shows the same name in both rows, so the shown text alone cannot tell the program
    // which file was meant.
    QCOMPARE(run.pathAtFirstTick, QStringLiteral("y\ufffd.bin"));
    QCOMPARE(QString::fromStdString(run.titleAtFirstTick), title);
    QCOMPARE(run.sizeAtFirstTick, size);
}

void StartupTest::noDisplayPrintsOneLineAndEndsWithOne() {
    int argc = 1;
    char* argv[] = {programName, nullptr};
    // Local to the test, so that it is gone before another one is made: Qt allows a single
    // application object at a time.
    QCoreApplication application(argc, argv);
    const TProgramRun program = RunProgram({});
    QCOMPARE(program.exitCode, 1);
    // Exactly one line, so no message of Qt's own may appear beside the program's.
    QCOMPARE(program.errors.count(QLatin1Char('\n')), 1);
    QVERIFY2(program.errors.contains(QStringLiteral("cannot open a display")),
             qPrintable(program.errors));
    QVERIFY(program.output.isEmpty());
}

// Help and version go to standard output with exit code 0, refused command lines to standard error
// with 2.
void StartupTest::commandLineNeedsNoDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    const QString usage = QStringLiteral(
        "Usage: trelvane [QT-OPTION...] [--details] [--] [PATH] | -h | --help | --version  shows "
        "the size of the file at PATH and how fast it grows\n");
    QTest::newRow("help") << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("short_help") << QStringList{"-h"} << 0 << usage << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "trelvane " TRELVANE_VERSION "\n"
                             << "";
    QTest::newRow("unknown_option") << QStringList{"-x"} << 2 << ""
                                    << "trelvane: unknown option -x (try --help)\n";
    QTest::newRow("control_characters_escaped")
        << QStringList{"-\x1b[2J\x1b]0;owned\x07"} << 2 << ""
        << "trelvane: unknown option -\\x1b[2J\\x1b]0;owned\\x07 (try --help)\n";
    QTest::newRow("display_without_a_value")
        << QStringList{"-display"} << 2 << ""
        << "trelvane: option -display needs a value (try --help)\n";
    QTest::newRow("platform_without_a_value_after_a_path")
        << QStringList{"/tmp/a", "-platform"} << 2 << ""
        << "trelvane: option -platform needs a value (try --help)\n";
    QTest::newRow("two_paths") << QStringList{"/tmp/a", "/tmp/b"} << 2 << ""
                               << "trelvane: more than one path given (try --help)\n";
    // Without "-platform offscreen" Qt would fail for lack of a display and the exit code would be
    // 1. Getting 2 shows that the line is refused before Qt starts, with "fusion" passed over as
    // the value of -style.
    QTest::newRow("two_paths_behind_a_qt_option")
        << QStringList{"-style", "fusion", "/tmp/a", "/tmp/b"} << 2 << ""
        << "trelvane: more than one path given (try --help)\n";
    QTest::newRow("unknown_option_behind_qt_options")
        << QStringList{"-platform", "offscreen", "-reverse", "--bogus", "/tmp/a"} << 2 << ""
        << "trelvane: unknown option --bogus (try --help)\n";
    // Options of Qt's X11 and Windows platforms, which the offscreen one leaves: they pass
    // the first judgement, before Qt, and only the second, after it, refuses them.
    QTest::newRow("x11_flag_left_by_another_platform")
        << QStringList{"-platform", "offscreen", "-sync", "/tmp/a"} << 2 << ""
        << "trelvane: unknown option -sync (try --help)\n";
    // The first judgement passes over -ncols together with its 16. In the second the option is
    // unknown, and it is reported before 16 and /tmp/a could count as two paths.
    QTest::newRow("x11_option_left_by_another_platform")
        << QStringList{"-platform", "offscreen", "-ncols", "16", "/tmp/a"} << 2 << ""
        << "trelvane: unknown option -ncols (try --help)\n";
    QTest::newRow("windows_option_left_by_another_platform")
        << QStringList{"-platform", "offscreen", "-fontengine", "freetype", "/tmp/a"} << 2 << ""
        << "trelvane: unknown option -fontengine (try --help)\n";
}

// Asked from a terminal with no desktop at all, the program still says who it is, and a
// command line it cannot run says so in its own words.
void StartupTest::commandLineNeedsNoDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QCoreApplication application(argc, argv);
    const TProgramRun program = RunProgram(arguments);
    // Compared first, so that a failure shows what the program said before it shows a bare exit
    // code.
    QCOMPARE(program.errors, errors);
    QCOMPARE(program.output, output);
    QCOMPARE(program.exitCode, exitCode);
}

void StartupTest::qtEchoesNoControlCharacter_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("echo");
    QTest::newRow("terminal_title_and_clear_screen") << "\x1b]0;owned\x07\x1b[2J"
                                                     << "'\\x1b]0;owned\\x07\\x1b[2J'";
    // U+009B is one character but two bytes in UTF-8, and each is escaped on its own, as \xc2\x9b.
    QTest::newRow("line_break_and_c1_control") << "a\nb\r\u009b31m"
                                               << "'a\\x0ab\\x0d\\xc2\\x9b31m'";
}

// Qt warns about a style it does not have, and its warning names the style. Shown by the
// application object the program made, and ended by an option that Qt's offscreen platform
// leaves, it reaches the terminal escaped as the program's own lines are: each line holds no
// control character before its line break.
void StartupTest::qtEchoesNoControlCharacter() {
    QFETCH(QString, style);
    QFETCH(QString, echo);
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QCoreApplication application(argc, argv);
    const TProgramRun program =
        RunProgram({"-platform", "offscreen", "-style", style, "-sync", "/tmp/a"});
    QCOMPARE(program.exitCode, 2);
    QVERIFY2(program.errors.contains(QStringLiteral("invalid style override ") + echo),
             qPrintable(program.errors));
    // The line break in front pins that the program's error stands on a line of its own after Qt's
    // warning.
    QVERIFY2(
        program.errors.endsWith(QStringLiteral("\ntrelvane: unknown option -sync (try --help)\n")),
        qPrintable(program.errors));
    // The last line break is dropped first, so that split gives no empty piece at the end.
    for (const QByteArray& line : program.errorBytes.chopped(1).split('\n')) {
        for (const char byte : line) {
            // Where char is signed, bytes from 0x80 up are negative and would fail the comparison
            // with 0x20, although they belong to ordinary letters.
            const auto unit = static_cast<unsigned char>(byte);
            QVERIFY2(unit >= 0x20 && unit != 0x7F, line.constData());
        }
        // The byte check cannot refuse 0x80 to 0x9F, since they occur inside valid letters: U+00C0
        // is C3 80. The line is therefore decoded and searched for the characters U+0080 to
        // U+009F.
        QVERIFY2(!QString::fromUtf8(line).contains(QRegularExpression("[\\x80-\\x9f]")),
                 line.constData());
    }
}

// This main creates no application object, because RunTrelvane needs to make its own on each call.
QTEST_APPLESS_MAIN(StartupTest)
#include "StartupTest.moc"
