#include "ui/qt/TfrmMain1.h"

#include "res/trelvane-icon.h"
#include "ui/WindowPlacement.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/TEdit.h"
#include "ui/qt/TGauge.h"
#include "ui/qt/TGroupBox.h"
#include "ui/qt/TLabel.h"
#include "ui/qt/X11Window.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

namespace trelvane {

TfrmMain1* frmMain1 = nullptr;

namespace {

constexpr int CaretRestMilliseconds = 5000;

// The desktop's blink period, read before any window has stopped the caret.
int CaretFlashTime() {
    static const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    return flashTime;
}

// Debian's fonts-wine ships a Tahoma clone in a folder fontconfig does not search.
void RegisterTahoma() {
    const QString family = QString::fromUtf8(frmMain1Design::FontName);
    if (QFontDatabase::hasFamily(family)) {
        return;
    }
    const char* const files[] = {"/usr/share/wine/fonts/tahoma.ttf", TRELVANE_TAHOMA_FILE};
    for (const char* file : files) {
        if (QFontDatabase::addApplicationFont(QString::fromUtf8(file)) != -1) {
            return;
        }
    }
    // Without it the system's sans serif serves.
}

QFont DesignFont() {
    RegisterTahoma();
    QFont font(QString::fromUtf8(frmMain1Design::FontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(frmMain1Design::FontPixelHeight);
    return font;
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* CreateControl(const frmMain1Design::Control& design, QWidget* parent) {
    using frmMain1Design::Kind;
    const QString text = ToQString(design.text);
    QWidget* control = nullptr;
    switch (design.kind) {
    case Kind::GroupBox:
        control = new TGroupBox(text, parent);
        break;
    case Kind::Gauge:
        control = new TGauge(parent);
        break;
    case Kind::Label:
        control = new TLabel(text, parent);
        break;
    case Kind::Edit:
        control = new TEdit(text, parent);
        break;
    case Kind::CheckBox:
        control = new QCheckBox(text, parent);
        break;
    }
    control->setObjectName(ToQString(design.name));
    if (design.kind == Kind::Label) {
        control->move(design.left, design.top); // Its size follows its text.
    } else {
        control->setGeometry(design.left, design.top, design.width, design.height);
    }
    return control;
}

} // namespace

TfrmMain1::TfrmMain1(TFrameServices& frame, TProbeReader probe, TThreadStart startThread,
                     int interval)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      frame_(frame) {
    setObjectName(QStringLiteral("frmMain1"));
    setWindowTitle(ToQString(frmMain1Design::Caption));
    setFixedSize(frmMain1Design::ClientWidth, frmMain1Design::ClientHeight);
    setFont(DesignFont());
    setWindowIcon(Icon());

    QWidget* groupBox = nullptr;
    for (const frmMain1Design::Control& design : frmMain1Design::Controls) {
        QWidget* parent = design.parent == frmMain1Design::Parent::GroupBox1 ? groupBox : this;
        QWidget* control = CreateControl(design, parent);
        if (design.kind == frmMain1Design::Kind::GroupBox) {
            groupBox = control;
        }
    }
    const auto child = [this](const char* name, auto* type) {
        return findChild<std::remove_pointer_t<decltype(type)>*>(QString::fromLatin1(name));
    };
    GroupBox1 = child("GroupBox1", GroupBox1);
    lblDispFile1 = child("lblDispFile1", lblDispFile1);
    edtFile1 = child("edtFile1", edtFile1);
    edtFile1->AcceptFileDropsOn(this);
    lblDispSpeed1 = child("lblDispSpeed1", lblDispSpeed1);
    lblSpeed1 = child("lblSpeed1", lblSpeed1);
    lblDispMaxPeak1 = child("lblDispMaxPeak1", lblDispMaxPeak1);
    lblMaxPeak1 = child("lblMaxPeak1", lblMaxPeak1);
    lblDispFileSize1 = child("lblDispFileSize1", lblDispFileSize1);
    lblFileSize1 = child("lblFileSize1", lblFileSize1);
    gPeak1 = child("gPeak1", gPeak1);
    chkShowBytes1 = child("chkShowBytes1", chkShowBytes1);

    gPeak1->SetColors(palette().color(QPalette::Dark), palette().color(QPalette::Button));
    lblMaxPeak1->setAccessibleDescription(ToQString(frmMain1Design::lblMaxPeak1Hint));
    lblDispFile1->setBuddy(edtFile1);
    edtFile1->setMaxLength(std::numeric_limits<int>::max()); // Qt's default stops at 32767.
    setTabOrder(edtFile1, chkShowBytes1);
    edtFile1->setFocus();
    connect(lblMaxPeak1, &TLabel::Click, this, &TfrmMain1::lblMaxPeak1Click);

    CaretFlashTime();
    tmrCaretRest_ = new QTimer(this);
    tmrCaretRest_->setObjectName(QStringLiteral("tmrCaretRest"));
    tmrCaretRest_->setSingleShot(true);
    tmrCaretRest_->setInterval(CaretRestMilliseconds);
    connect(tmrCaretRest_, &QTimer::timeout, this,
            [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    edtFile1->installEventFilter(this);
    tmrCaretRest_->start();

    // The reading thread keeps the rhythm of the ticks from here on. It is told of every
    // path and display mode, since it wakes this thread only when the window could change.
    connect(this, &TfrmMain1::tmrUpdate1Answered, this, &TfrmMain1::tmrUpdate1Timer);
    tmrUpdate1 = std::make_unique<TProbeThread>(
        std::move(probe), interval,
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { emit tmrUpdate1Answered(); }, Qt::QueuedConnection);
        },
        startThread);
    connect(edtFile1, &QLineEdit::textChanged, this, [this] { tmrUpdate1->SetPath(FileText()); });
    connect(chkShowBytes1, &QCheckBox::toggled, this, [this] { tmrUpdate1->ShowNextAnswer(); });
}

namespace {

// The pictures are compiled in as one character a pixel, which takes no parsing: a PNG
// would first have Qt look through every image format plugin installed, and Qt's XPM
// reader takes milliseconds for the larger sizes, at each start.
QImage IconPicture(const icon::TPicture& picture) {
    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    const char* pixel = picture.pixels;
    for (int y = 0; y < picture.size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < picture.size; ++x, ++pixel) {
            row[x] = *pixel == ' ' ? 0u : icon::Palette[*pixel - 'a'];
        }
    }
    return image;
}

} // namespace

QIcon TfrmMain1::Icon() {
    QIcon icon;
    for (const icon::TPicture& picture : icon::Pictures) {
        icon.addPixmap(QPixmap::fromImage(IconPicture(picture)));
    }
    return icon;
}

// Qt gives the window manager each picture scaled for the screen, which on a dense screen
// stretches a small one into a blur; the desktop gets every size as it is drawn and picks
// the one for its scale.
void TfrmMain1::PublishIcon() {
    std::vector<std::uint32_t> pictures;
    for (const icon::TPicture& picture : icon::Pictures) {
        const QImage image = IconPicture(picture);
        pictures.push_back(static_cast<std::uint32_t>(image.width()));
        pictures.push_back(static_cast<std::uint32_t>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            pictures.insert(pictures.end(), row, row + image.width());
        }
    }
    X11Window::SetProperty(*this, X11Window::Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                           static_cast<std::uint32_t>(pictures.size()), pictures.data());
}

std::string TfrmMain1::FileText() const {
    return edtFile1->text().toStdString();
}

bool TfrmMain1::ShowBytesChecked() const {
    return chkShowBytes1->isChecked();
}

TLabel* TfrmMain1::ValueLabel(TValueLabel label) const {
    switch (label) {
    case TValueLabel::lblFileSize1:
        return lblFileSize1;
    case TValueLabel::lblSpeed1:
        return lblSpeed1;
    case TValueLabel::lblMaxPeak1:
        break;
    }
    return lblMaxPeak1;
}

void TfrmMain1::SetCaption(TValueLabel label, const std::string& text) {
    ValueLabel(label)->SetCaption(QString::fromStdString(text));
}

std::string TfrmMain1::Caption(TValueLabel label) const {
    return ValueLabel(label)->text().toStdString();
}

void TfrmMain1::SetPeakProgress(int progress) {
    gPeak1->SetProgress(progress);
}

void TfrmMain1::SetApplicationTitle(const std::string& title) {
    frame_.SetApplicationTitle(title);
}

void TfrmMain1::SetTaskbarProgress(std::optional<int> progress) {
    taskbarProgress_ = progress;
}

void TfrmMain1::tmrUpdate1Timer() {
    frame_.Guard([this] {
        if (const auto answer = tmrUpdate1->Take()) {
            Monitor.tmrUpdate1Timer(*this, *answer);
        }
    });
    // A tick may hide the bar and show it again: the taskbar sees only where it ended, also
    // when the tick failed half way.
    frame_.Guard([this] { frame_.SetTaskbarProgress(taskbarProgress_); });
}

void TfrmMain1::lblMaxPeak1Click() {
    frame_.Guard([this] { Monitor.lblMaxPeak1Click(*this); });
}

// The native window's frame is read afresh each time; the widget's copy of it is brought up
// to date only when the widget moves.
QSize TfrmMain1::OuterSize() const {
    const QWindow* native = windowHandle();
    return native != nullptr ? native->frameGeometry().size() : frameGeometry().size();
}

void TfrmMain1::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QSize outer = OuterSize();
    const QRect area = screen->geometry();
    const QPoint place(area.left() + CentredStart(area.width(), outer.width()),
                       area.top() + CentredStart(area.height(), outer.height()));
    if (QWindow* native = windowHandle()) {
        native->setFramePosition(place); // With the frame as it is now, not as last seen.
    } else {
        move(place);
    }
    placedFrame_ = outer;
}

bool TfrmMain1::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        PublishIcon(); // The native window exists by now, and Qt has set its own icon.
    }
    if (event->type() == QEvent::Show && !placed_) {
        placed_ = true;
        shown_.start();
        CentreOnScreen();
        // The frame may be announced before the window is shown.
        QMetaObject::invokeMethod(this, &TfrmMain1::CentreWhenFramed, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

bool TfrmMain1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // An X window manager tells the frame's size in a property once it has framed the
    // window. Qt reads it when handling this event, so the size is looked at afterwards.
    if (!placedFrame_.isEmpty() && eventType == "xcb_generic_event_t" &&
        (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        QMetaObject::invokeMethod(this, &TfrmMain1::CentreWhenFramed, Qt::QueuedConnection);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

// A busy window manager may report a provisional frame first and the real one later, so
// every change of frame size while the window is new centres it again. After that the
// window stays where the user puts it.
void TfrmMain1::CentreWhenFramed() {
    constexpr qint64 SettleMilliseconds = 10000;
    if (placedFrame_.isEmpty()) {
        return;
    }
    if (shown_.elapsed() > SettleMilliseconds) {
        placedFrame_ = QSize();
    } else if (OuterSize() != placedFrame_) {
        CentreOnScreen();
    } else if (OuterSize() == size() && !frameLookPending_) {
        // The property may be handled before Qt has learnt of the frame: look again soon.
        constexpr int LookAgainMilliseconds = 100;
        frameLookPending_ = true;
        QTimer::singleShot(LookAgainMilliseconds, this, [this] {
            frameLookPending_ = false;
            CentreWhenFramed();
        });
    }
}

bool TfrmMain1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtFile1) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            WakeCaret();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain1::WakeCaret() {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hints->cursorFlashTime() != CaretFlashTime()) {
        hints->setCursorFlashTime(CaretFlashTime());
    }
    tmrCaretRest_->start();
}

} // namespace trelvane
