#include "app/qt/Startup.h"

#include "app/qt/TApplication.h"
#include "ui/qt/TfrmMain1.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>

using namespace trelvane;

namespace {

char programName[] = "trelvane";

// What the failing timer saw while the start-up failure box was open.
struct {
    bool boxSeen = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int otherVisibleWindows = -1;
} failure;

// Looks at the box from inside its own loop, then closes it with OK.
void CloseStartupFailureBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
        failure.otherVisibleWindows += widget != box && widget->isVisible();
    }
    box->button(QMessageBox::Ok)->click();
}

// A system that has no thread left to give: the reading thread keeps the program's
// rhythm, so there is no timer either.
bool NoTimerLeft(std::function<void()>) {
    QTimer::singleShot(10, CloseStartupFailureBox);
    return false;
}

struct {
    bool shownAtFirstTick = false;
    std::string titleAtFirstTick;
    QSize clientSize;
} run;

// A real reading thread; after its first tick the window is closed as the user would
// close it.
bool StartThenCloseAfterFirstTick(std::function<void()> read) {
    // Runs once the loop does, when the window exists.
    QTimer::singleShot(0, [] {
        QObject::connect(frmMain1->tmrUpdate1, &TProbeThread::Answered, frmMain1, [] {
            run.shownAtFirstTick = frmMain1->isVisible();
            run.titleAtFirstTick = TApplication::Instance().Title();
            run.clientSize = frmMain1->size();
            frmMain1->close();
        });
    });
    return TProbeThread::StartDetachedThread(std::move(read));
}

// The whole program, with its reading thread started by start.
int RunWithTimer(TfrmMain1::TThreadStart start) {
    return RunTrelvane(programName, start);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void timerFailureShowsApplicationErrorAndEndsWithOne();
    void closingTheWindowEndsWithZero();
    void noDisplayPrintsOneLineAndEndsWithOne();
};

void StartupTest::timerFailureShowsApplicationErrorAndEndsWithOne() {
    const int code = RunWithTimer(NoTimerLeft);
    QCOMPARE(code, 1);
    QVERIFY(failure.boxSeen);
    QCOMPARE(failure.caption, QStringLiteral("Application Error"));
    QCOMPARE(failure.icon, QMessageBox::Critical);
    QVERIFY2(failure.text.startsWith(QStringLiteral("Exception EOutOfResources in module ")),
             qPrintable(failure.text));
    QVERIFY2(failure.text.endsWith(QStringLiteral("\nNot enough timers available.")),
             qPrintable(failure.text));
    QCOMPARE(failure.otherVisibleWindows, 0); // The main window was never shown.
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

void StartupTest::noDisplayPrintsOneLineAndEndsWithOne() {
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QCoreApplication application(argc, argv);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    // Arguments are ignored, so Qt's own -platform cannot open a display either.
    program.start(QStringLiteral(TRELVANE_EXECUTABLE),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(errors.count(QLatin1Char('\n')), 1);
    QVERIFY2(errors.contains(QStringLiteral("cannot open a display")), qPrintable(errors));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

QTEST_APPLESS_MAIN(StartupTest)
#include "StartupTest.moc"
