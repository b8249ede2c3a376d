#include "app/qt/Startup.h"

#include "app/CommandLine.h"
#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "app/qt/TApplication.h"
#include "ui/qt/TfrmMain1.h"
#include "ui/uMain1.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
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

std::string ErrorKind(std::exception_ptr error) {
    const std::type_info* type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        type = &typeid(e);
    } catch (...) {
        return "unknown";
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string kind = status == 0 ? demangled : type->name();
    std::free(demangled);
    const auto scope = kind.rfind("::");
    return scope == std::string::npos ? kind : kind.substr(scope + 2);
}

void ShowStartupFailure(std::exception_ptr error, const char* step) {
    const std::string programFile =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    const std::string text =
        StartupFailureText(ErrorKind(error), programFile, step, ErrorMessage(error));
    QMessageBox box(QMessageBox::Critical,
                    QString::fromUtf8(StartupFailureCaption.data(),
                                      static_cast<qsizetype>(StartupFailureCaption.size())),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// What Qt has left of the command line, after the program's name.
TCommandLine ParseArguments(int argc, char** argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return ParseCommandLine(arguments, TRELVANE_VERSION);
}

} // namespace

int RunTrelvane(int& argc, char** argv) {
    SetUpFloatingPoint();
    // Positions, sizes and the font are in pixels whatever the screen's density; at 96 dots
    // per inch the style draws its parts, such as the check box, in pixels too.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    const std::unique_ptr<TApplication> application = OpenApplication(argc, argv);
    const TCommandLine commandLine = ParseArguments(argc, argv);
    if (commandLine.action != TCommandLine::TAction::Run) {
        std::fprintf(commandLine.ExitCode() == 0 ? stdout : stderr, "%s\n",
                     commandLine.message.c_str());
        return commandLine.ExitCode();
    }
    QApplication::setWindowIcon(TfrmMain1::Icon());

    const char* step = "setting the title";
    try {
        application->SetTitle(ApplicationName);
        step = "creating frmMain1";
        frmMain1 = new TfrmMain1();
        application->SetMainForm(frmMain1);
        frmMain1->edtFile1->setText(QString::fromLocal8Bit(commandLine.path));
        step = "showing frmMain1";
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
