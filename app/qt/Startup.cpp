#include "app/qt/Startup.h"

#include "app/CommandLine.h"
#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "app/qt/TApplication.h"
#include "ui/DesignScale.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/TfrmMain1.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace trelvane {

namespace {

// Qt's messages may echo what it was given, as its warning about an unknown style does with
// the style's name, so every one it writes while the program runs is shown as the program's
// own error lines are: no value can command the terminal. messageOutput writes them.
QtMessageHandler messageOutput = nullptr;

// How much of one of Qt's messages is shown, in characters.
constexpr std::size_t MessageLength = 1000;

void WriteEscaped(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    messageOutput(type, context,
                  QString::fromStdString(TerminalText(message.toStdString(), MessageLength)));
}

// Qt's messages pass through WriteEscaped from the start of the program to its end.
class TEscapedMessages {
public:
    TEscapedMessages() { messageOutput = qInstallMessageHandler(WriteEscaped); }
    ~TEscapedMessages() { qInstallMessageHandler(messageOutput); }
    TEscapedMessages(const TEscapedMessages&) = delete;
    TEscapedMessages& operator=(const TEscapedMessages&) = delete;
};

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

// A Wayland client is never told that it was minimised, so the taskbar would never show the
// rate. Where an X server is at hand too (XWayland), the program runs on it, unless the user
// chose a platform. Wayland stays the fallback for a DISPLAY that cannot be opened.
void PreferX11() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// The factor by which the desktop's text size asks for more than Qt scales the design by,
// the screen's density: 1 where it asks for no more, or where the user set Qt's own scale.
// The text size is the point size of the general font the platform theme gives (KDE's,
// GNOME's and Xfce's settings) over the 10 pt those desktops start with.
qreal TextSizeFactor() {
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"}) {
        if (qEnvironmentVariableIsSet(name)) {
            return 1;
        }
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 1;
    }
    const qreal density = screen->devicePixelRatio();
    const int text = TextScale(qRound(QGuiApplication::font().pointSizeF() * 10));
    return text > density ? text / density : 1;
}

std::unique_ptr<TApplication> OpenApplication(int& argc, char** argv) {
    const std::vector<char*> given(argv, argv + argc + 1); // Qt takes its own options out.
    qInstallMessageHandler(HoldStartupMessage);
    auto application = std::make_unique<TApplication>(argc, argv);
    // Qt reads its global scale factor only while the object is made, before the theme's
    // font can be read; a text size larger than the density makes the object again with the
    // factor it asks for. The common desktop, whose text is not that large, pays for no
    // second one.
    if (const qreal factor = TextSizeFactor(); factor > 1) {
        application.reset();
        heldMessages.clear(); // The second object says them again.
        std::copy(given.begin(), given.end(), argv);
        argc = static_cast<int>(given.size()) - 1;
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 17));
        application = std::make_unique<TApplication>(argc, argv);
        qunsetenv("QT_SCALE_FACTOR"); // Not the user's: nothing after start-up is to see it.
    }
    qInstallMessageHandler(WriteEscaped);
    for (const auto& [type, message] : heldMessages) {
        WriteEscaped(type, QMessageLogContext(), message);
    }
    heldMessages.clear();
    return application;
}

// The arguments Qt is given, in the form it takes them: the program's name and those before
// the "--" that ends the options. Qt takes its own out of them, and keeps a reference to them
// for as long as the application lives.
struct TToolkitArguments {
    TToolkitArguments(char** given, std::size_t count)
        : argc(static_cast<int>(count) + 1), argv(given, given + argc) {
        argv.push_back(nullptr);
    }
    int argc;
    std::vector<char*> argv;
};

void ShowStartupFailure(std::exception_ptr error, const char* step) {
    const std::string programFile =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    const std::string text = StartupFailureText(error, programFile, step);
    QApplication::setWindowIcon(TfrmMain1::Icon()); // The window that gives it its own never came.
    QMessageBox box(QMessageBox::Critical,
                    QString::fromUtf8(StartupFailureCaption.data(),
                                      static_cast<qsizetype>(StartupFailureCaption.size())),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The options of Qt's application objects and of its X11 platform, so that the command
// line can be judged before Qt takes them. One that Qt does not take is refused afterwards.
const TToolkitOptions QtOptions{
    {"platform",
     "platformpluginpath",
     "platformtheme",
     "plugin",
     "qwindowgeometry",
     "qwindowicon",
     "qwindowtitle",
     "session",
     "display",
     "geometry",
     "name",
     "title",
     "style",
     "stylesheet",
     "qmljsdebugger",
     "dialogs",
     "fontengine",
     "visual",
     "ncols",
     "cmap"},
    {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"}};

// The command line after the program's name.
std::vector<std::string_view> Arguments(int argc, char** argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

// Qt's bridge to the screen readers connects to the session bus when the window's first
// control is made, and waits until it is connected; where no bus runs, libdbus first starts
// one, which takes milliseconds. Made on a thread of its own while this one loads the fonts,
// the connection (the one the bridge and the dock then share) is no longer on the way to the
// window.
std::jthread ConnectSessionBus() {
    try {
        return std::jthread([] { static_cast<void>(QDBusConnection::sessionBus()); });
    } catch (const std::system_error&) {
        return {}; // The bridge connects by itself, only later.
    }
}

// Qt's font database and the toolkit's font, which the window's first measured text would
// load.
void LoadFonts() {
    static_cast<void>(QFontMetrics(QGuiApplication::font()).height());
}

// Prints the one line of a command line the program does not run for; gives the exit code.
int Answer(const TCommandLine& commandLine) {
    std::fprintf(commandLine.ExitCode() == 0 ? stdout : stderr, "%s\n",
                 commandLine.message.c_str());
    return commandLine.ExitCode();
}

} // namespace

int RunTrelvane(int argc, char** argv, TfrmMain1::TThreadStart startThread) {
    SetUpFloatingPoint();
    const TEscapedMessages escapedMessages;
    // Help, version and a command line that cannot run answer before Qt looks for a
    // display, so they work anywhere.
    const std::vector<std::string_view> given = Arguments(argc, argv);
    const TCommandLine early = ParseCommandLine(given, TRELVANE_VERSION, QtOptions);
    if (early.action != TCommandLine::TAction::Run) {
        return Answer(early);
    }
    PreferX11();
    // The design's pixels are logical pixels. A whole-number scale keeps every line of the
    // gauge and the frames a crisp block of device pixels, and the text is drawn from the
    // font at the scaled size. What the user sets in Qt's own variables still wins.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // A repaint of this small window through shared memory costs the X server's completion
    // event, which wakes two threads for each changed figure; through the socket it costs
    // nothing more than the request.
    qputenv("QT_XCB_NO_MITSHM", "1");
    TToolkitArguments toolkit(argv, early.toolkitArguments);
    const std::unique_ptr<TApplication> application =
        OpenApplication(toolkit.argc, toolkit.argv.data());
    // What Qt has left, judged again with the arguments it never saw.
    std::vector<std::string_view> left = Arguments(toolkit.argc, toolkit.argv.data());
    left.insert(left.end(), given.begin() + static_cast<std::ptrdiff_t>(early.toolkitArguments),
                given.end());
    const TCommandLine commandLine = ParseCommandLine(left, TRELVANE_VERSION);
    if (commandLine.action != TCommandLine::TAction::Run) {
        return Answer(commandLine);
    }
    const std::jthread busConnection = ConnectSessionBus();
    LoadFonts();

    const char* step = StartupStep::Title;
    try {
        application->SetTitle(ApplicationName);
        step = StartupStep::CreateForm;
        frmMain1 = new TfrmMain1(*application, ProbeFile, startThread);
        application->SetMainForm(frmMain1);
        frmMain1->edtFile1()->SetPathBytes(commandLine.path);
        frmMain1->btnDetails1()->setChecked(commandLine.details);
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
