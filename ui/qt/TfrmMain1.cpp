#include "ui/qt/TfrmMain1.h"

#include "ui/frmMain1Design.h"
#include "ui/qt/TCaretRest.h"
#include "ui/qt/TCentring.h"
#include "ui/qt/TDesktopIcon.h"
#include "ui/qt/X11Window.h"

#include <QEvent>
#include <QFontDatabase>
#include <QShortcut>

#include <limits>
#include <utility>

namespace trelvane {

TfrmMain1* frmMain1 = nullptr;

namespace {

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

// Names control as the design does and puts it where the design says.
template <class Design> QWidget* Placed(QWidget* control, const Design& design, bool label) {
    control->setObjectName(ToQString(design.name));
    if (label) {
        // As wide as the design's text in the design's font; it measures itself once the
        // window has that font, and follows its text from then on.
        control->move(design.left, design.top);
        control->setFixedSize(design.width, design.height);
    } else {
        control->setGeometry(design.left, design.top, design.width, design.height);
    }
    return control;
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
        control = new TCheckBox(text, parent);
        break;
    }
    return Placed(control, design, design.kind == Kind::Label);
}

QWidget* CreateControl(const frmMain1Design::DetailsControl& design, QWidget* parent) {
    using frmMain1Design::DetailsKind;
    const QString text = ToQString(design.text);
    QWidget* control = nullptr;
    switch (design.kind) {
    case DetailsKind::ToggleButton:
        control = new TToggleButton(text, parent);
        break;
    case DetailsKind::Graph:
        control = new THistoryGraph(parent);
        break;
    case DetailsKind::Label:
        control = new TLabel(text, parent);
        break;
    }
    // Only the toggle shows until the details are asked for.
    control->setVisible(design.kind == DetailsKind::ToggleButton);
    return Placed(control, design, design.kind == DetailsKind::Label);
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
    new TDesktopIcon(*this);

    for (const frmMain1Design::Control& design : frmMain1Design::Controls) {
        QWidget* parent = this;
        if (design.parent == frmMain1Design::Parent::GroupBox1) {
            parent = GroupBox1();
        }
        controls_[frmMain1Design::Index(design.id)] = CreateControl(design, parent);
    }
    for (const frmMain1Design::DetailsControl& design : frmMain1Design::DetailsControls) {
        details_[frmMain1Design::Index(design.id)] = CreateControl(design, this);
    }
    edtFile1()->AcceptFileDropsOn(this);
    gPeak1()->setAccessibleName(ToQString(frmMain1Design::gPeak1AccessibleName));
    lblMaxPeak1()->setAccessibleDescription(ToQString(frmMain1Design::lblMaxPeak1Hint));
    lblDispFile1()->setBuddy(edtFile1());
    // A buddy is what screen readers take for a widget's label; none of these captions has a
    // mnemonic, so nothing else comes of it.
    for (const frmMain1Design::CaptionOf& pair : frmMain1Design::Captions) {
        static_cast<TLabel*>(Control(pair.caption))->setBuddy(Control(pair.value));
    }
    for (const auto& [caption, value] : frmMain1Design::DetailsCaptions) {
        As<TLabel*>(caption)->setBuddy(Control(value));
    }
    pbHistory1()->setAccessibleName(ToQString(frmMain1Design::pbHistory1AccessibleName));
    pbHistory1()->setAccessibleDescription(QString::fromStdString(TDetails{}.description));
    edtFile1()->setMaxLength(std::numeric_limits<int>::max()); // Qt's default stops at 32767.
    setTabOrder(edtFile1(), chkShowBytes1());
    setTabOrder(chkShowBytes1(), btnDetails1());
    btnDetails1()->SetShortcut(
        QKeySequence(ToQString(frmMain1Design::DetailsShortcut), QKeySequence::PortableText));
    connect(btnDetails1(), &QPushButton::toggled, this,
            [this](bool shown) { btnDetails1Toggled(shown); });
    edtFile1()->setFocus();
    connect(lblMaxPeak1(), &TLabel::Click, this, [this] { lblMaxPeak1Click(); });
    // From anywhere in the window; the path box never sees the key.
    auto* resetPeak = new QShortcut(
        QKeySequence(ToQString(frmMain1Design::ResetPeakShortcut), QKeySequence::PortableText),
        this);
    connect(resetPeak, &QShortcut::activated, lblMaxPeak1(), &TLabel::PerformClick);
    lblMaxPeak1()->SetShortcut(resetPeak->key());
    new TCaretRest(edtFile1(), this);
    centring_ = new TCentring(*this);

    // The reading thread keeps the rhythm of the ticks from here on. It is told of every
    // path and display mode, since it wakes this thread only when the window could change.
    StartReadingThread(std::make_unique<TProbeThread>(
        std::move(probe), interval,
        [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    tmrUpdate1Timer();
                    emit Ticked();
                },
                Qt::QueuedConnection);
        },
        startThread));
    connect(edtFile1(), &QLineEdit::textChanged, this,
            [this] { tmrUpdate1().SetPath(FileText()); });
    connect(chkShowBytes1(), &QCheckBox::toggled, this, [this] { tmrUpdate1().ShowNextAnswer(); });
}

QIcon TfrmMain1::Icon() {
    return TDesktopIcon::Icon();
}

std::string TfrmMain1::FileText() const {
    return edtFile1()->PathBytes();
}

bool TfrmMain1::ShowBytesChecked() const {
    return chkShowBytes1()->isChecked();
}

void TfrmMain1::SetCaption(TValueLabel label, const std::string& text) {
    ValueLabel(label)->SetCaption(QString::fromStdString(text));
}

void TfrmMain1::SetPeakProgress(int progress) {
    gPeak1()->SetProgress(progress);
}

void TfrmMain1::SetDetails(const TDetails& details) {
    lblAverage1()->SetCaption(QString::fromStdString(details.average));
    lblLastChange1()->SetCaption(QString::fromStdString(details.lastChange));
    pbHistory1()->SetHistory(details.history, QString::fromStdString(details.highest));
    const QString description = QString::fromStdString(details.description);
    if (description != pbHistory1()->accessibleDescription()) {
        pbHistory1()->setAccessibleDescription(description);
    }
}

// The window grows and shrinks at its bottom edge; its top-left corner stays where it is.
void TfrmMain1::btnDetails1Toggled(bool shown) {
    namespace design = frmMain1Design;
    btnDetails1()->SetCaption(
        ToQString(shown ? design::FewerDetailsText : design::MoreDetailsText));
    // Drawn while still hidden, so that they show with their first paint.
    ShowDetails(shown);
    for (QWidget* control : details_) {
        if (control != btnDetails1()) {
            control->setVisible(shown);
        }
    }
    centring_->Stay();
    setFixedSize(design::ClientWidth, shown ? design::DetailsClientHeight : design::ClientHeight);
}

// The design's font changes nothing the window manager reads, only what is drawn inside, so
// it is found and applied while the window manager frames the window, before the first paint:
// looking the font up and measuring in it would otherwise hold the window back.
void TfrmMain1::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible && !hasDesignFont_) {
        hasDesignFont_ = true;
        X11Window::Flush();
        setFont(DesignFont());
    }
}

bool TfrmMain1::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        centring_->Shown();
    }
    return QWidget::event(event);
}

bool TfrmMain1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    centring_->NativeEvent(eventType, message);
    return QWidget::nativeEvent(eventType, message, result);
}

} // namespace trelvane
