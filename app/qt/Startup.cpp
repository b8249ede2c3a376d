#include "app/qt/Startup.h"

#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "app/qt/TApplication.h"
#include "ui/TMonitor.h"
#include "ui/qt/TfrmMain1.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace trelvane {

namespace {

// Qt gives up with an abort when no platform can be opened. Its messages are held back
// while the application object is made, so that the user sees one plain line instead.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("Trelvane: cannot open a display; run it on a desktop, or set DISPLAY or "
                   "WAYLAND_DISPLAY.\n",
                   stderr);
        std::_Exit(1);
    }
    heldMessages.emplace_back(type, message);
}

std::unique_ptr<TApplication> OpenApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartupMessage);
    auto application = std::make_unique<TApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const auto& [type, message] : heldMessages) {
        previous(type, QMessageLogContext(), message);
    }
    heldMessages.clear();
    return application;
}

void ShowStartupFailure(std::exception_ptr error, const char* step) {
    const std::string programFile =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    const std::string text = StartupFailureText(error, programFile, step);
    QMessageBox box(QMessageBox::Critical,
                    QString::fromUtf8(StartupFailureCaption.data(),
                                      static_cast<qsizetype>(StartupFailureCaption.size())),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

int RunTrelvane(char* programName, TfrmMain1::TThreadStart startThread) {
    SetUpFloatingPoint();
    // Positions, sizes and the font are in pixels whatever the screen's density; at 96 dots
    // per inch the style draws its parts, such as the check box, in pixels too.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    // A repaint of this small window through shared memory costs the X server's completion
    // event, which wakes two threads for each changed figure; through the socket it costs
    // nothing more than the request.
    qputenv("QT_XCB_NO_MITSHM", "1");
    int argc = 1;
    char* argv[] = {programName, nullptr};
    const std::unique_ptr<TApplication> application = OpenApplication(argc, argv);
    QApplication::setWindowIcon(TfrmMain1::Icon());

    const char* step = StartupStep::Title;
    try {
        application->SetTitle(ApplicationName);
        step = StartupStep::CreateForm;
        frmMain1 = new TfrmMain1(*application, ProbeFile, startThread);
        application->SetMainForm(frmMain1);
        step = StartupStep::Run;
        frmMain1->show();
    } catch (...) {
        delete frmMain1;
        frmMain1 = nullptr;
        ShowStartupFailure(std::current_exception(), step);
        return 1;
    }
    const int code = application->exec();
    delete frmMain1;
    frmMain1 = nullptr;
    return code;
}

} // namespace trelvane
