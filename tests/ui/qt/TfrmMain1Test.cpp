#include "ui/qt/TfrmMain1.h"

#include "EdgeContrast.h"
#include "SchemePalette.h"
#include "TempDir.h"
#include "app/qt/FrameTestMain.h"
#include "ui/CaptionInk.h"
#include "ui/EdgeColours.h"
#include "ui/HistoryGraph.h"
#include "ui/TGate.h"
#include "ui/TMonitor.h"
#include "ui/Ticks.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/TGauge.h"
#include "ui/qt/TGroupBox.h"
#include "ui/qt/THistoryGraph.h"
#include "ui/qt/TLabel.h"
#include "ui/qt/TToggleButton.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

using namespace trelvane;
namespace design = trelvane::frmMain1Design;

namespace {

// Counts the events of the kinds asked for, per object.
class EventCounter : public QObject {
public:
    explicit EventCounter(std::initializer_list<QEvent::Type> types) : types_(types) {}
    void Watch(QObject* object) { object->installEventFilter(this); }
    int operator[](QObject* object) const {
        const auto found = counts_.find(object);
        return found == counts_.end() ? 0 : found->second;
    }
    int Total() const {
        int total = 0;
        for (const auto& [object, count] : counts_) {
            total += count;
        }
        return total;
    }
    void Clear() { counts_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        for (QEvent::Type type : types_) {
            counts_[watched] += event->type() == type;
        }
        return false;
    }

private:
    std::vector<QEvent::Type> types_;
    std::map<QObject*, int> counts_;
};

// A probe that the test can hold shut: each look waits at the gate until it is open.
TProbeReader GatedProbe(std::shared_ptr<test::TGate> gate) {
    return [gate = std::move(gate)](const std::string& file) {
        gate->Pass();
        return ProbeFile(file);
    };
}

// The names of what labels widget for screen readers.
QStringList LabelsOf(QWidget* widget) {
    QStringList names;
    for (const auto& relation :
         QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label)) {
        names << relation.first->text(QAccessible::Name);
    }
    return names;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class TfrmMain1Test : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buildsEveryControlOfTheDesign();
    void iconIsTheDesktopsIcon();
    void labelGrowsAndShrinksLeavingNoTrace();
    void groupBoxCaptionStartsWhereTheDesignSays();
    void clickOnPeakLabelResetsOnlyThePeak();
    void pressReleasedOutsidePeakLabelDoesNothing();
    void peakLabelOffersItsResetToAssistiveTechnology();
    void tabOrderAndInitialFocus();
    void eachValueIsLabelledByItsCaption();
    void ctrlRResetsThePeakFromAnywhere_data();
    void ctrlRResetsThePeakFromAnywhere();
    void gaugeStandsOutOfTheWindowInEveryScheme_data();
    void gaugeStandsOutOfTheWindowInEveryScheme();
    void everyControlsEdgeStandsOutInDarkAndHighContrastSchemes_data();
    void everyControlsEdgeStandsOutInDarkAndHighContrastSchemes();
    void lightSchemeKeepsThePlatformsPixels();
    void titleFollowsFiveTicks_data();
    void titleFollowsFiveTicks();
    void unchangedFileCausesNoRepaint();
    void steadyGrowthAsksForNoNewLayout();
    void caretStopsBlinkingOnceThePathRests();
    void readingThreadDrivesTheTicks();
    void hungReadLeavesTheFiguresAndCountsAsOneTick();
    void lateLookOfTheOldPathShowsNoRate();
    void buildsTheDetailsHiddenBesideTheToggle();
    void toggleShowsAndHidesTheDetails_data();
    void toggleShowsAndHidesTheDetails();
    void detailsGrowTheWindowAtTheDesignScale();
    void graphDrawsEachBarWhereTheHistorySays();
    void graphStandsOutInEveryScheme_data();
    void graphStandsOutInEveryScheme();
    void screenReadersReadTheChartAndTheToggle();
    void hiddenDetailsDrawNothing();

private:
    // A tick by hand: the look on this thread, then the monitor's rules.
    void Tick() { test::Tick(*window); }
    QString Title() const { return QString::fromStdString(TApplication::Instance().Title()); }

    std::unique_ptr<TfrmMain1> window;
};

void TfrmMain1Test::init() {
    // A window tells the frame only what changes, so each case starts from the frame as
    // start-up leaves it, whatever an earlier case left behind.
    TApplication::Instance().SetTitle(ApplicationName);
    TApplication::Instance().SetTaskbarProgress(std::nullopt);
    window = std::make_unique<TfrmMain1>(TApplication::Instance());
    // The tests tick by hand, so that each tick comes exactly where the case wants it.
    window->StopReading();
    TApplication::Instance().SetMainForm(window.get());
    Tick();
}

void TfrmMain1Test::cleanup() {
    TApplication::Instance().SetMainForm(nullptr);
    window.reset();
}

void TfrmMain1Test::buildsEveryControlOfTheDesign() {
    window->show(); // Styles are applied when shown.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Trelvane"));
    QCOMPARE(window->size(), QSize(design::ClientWidth, design::ClientHeight));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(QFontInfo(window->font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(window->font().pixelSize(), design::FontPixelHeight);
    // Once it is on screen, the window and the application, which dialogs take theirs from,
    // have every size.
    for (const QIcon& icon : {window->windowIcon(), QApplication::windowIcon()}) {
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(256, 256)));
    }

    QWidget* previous = nullptr;
    for (const design::Control& control : design::Controls) {
        const QString name = Text(control.name);
        QWidget* widget = window->Control(control.id);
        QVERIFY2(widget != nullptr, qPrintable(name));
        QCOMPARE(widget->objectName(), name);
        QWidget* parent = control.parent == design::Parent::Window
                              ? static_cast<QWidget*>(window.get())
                              : window->GroupBox1();
        QCOMPARE(widget->parentWidget(), parent);
        QCOMPARE(widget->font(), window->font());
        // With the font the design was made in, every label is as wide as designed.
        QCOMPARE(widget->geometry(),
                 QRect(control.left, control.top, control.width, control.height));
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            text = box->title();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            text = edit->text();
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            text = check->text();
            QVERIFY(!check->isChecked());
        }
        QCOMPARE(text, Text(control.text));
        // Created in the design's order, so later ones lie on top of earlier ones.
        if (previous != nullptr && previous->parentWidget() == parent) {
            const QObjectList& siblings = parent->children();
            QVERIFY(siblings.indexOf(previous) < siblings.indexOf(widget));
        }
        previous = widget;
    }
    QCOMPARE(window->ReadingInterval(), design::TimerInterval);
    QCOMPARE(window->gPeak1()->Progress(), 0);
    QCOMPARE(window->lblDispFile1()->buddy(), window->edtFile1());
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(window->edtFile1());
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("File:"));
    QCOMPARE(window->lblMaxPeak1()->accessibleDescription(), Text(design::lblMaxPeak1Hint));
    QVERIFY(window->lblMaxPeak1()->toolTip().isEmpty());
}

// The window's icon is compiled in from a header, the package installs the PNGs: both come
// from make_icons.py and must show the same pixels.
void TfrmMain1Test::iconIsTheDesktopsIcon() {
    const QIcon icon = TfrmMain1::Icon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage installed(
            QStringLiteral(TRELVANE_SOURCE_DIR "/res/trelvane-%1.png").arg(size));
        QCOMPARE(installed.size(), QSize(size, size));
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 installed.convertToFormat(QImage::Format_ARGB32));
    }
}

void TfrmMain1Test::labelGrowsAndShrinksLeavingNoTrace() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    TLabel* label = window->lblSpeed1();
    const QRect wide(label->x(), label->y(), 120, design::LineHeight);
    const QImage before = window->GroupBox1()->grab(wide).toImage();

    window->SetCaption(TValueLabel::lblSpeed1, "1023.99 MB/s");
    QCOMPARE(label->pos(), QPoint(106, 60));
    QCOMPARE(label->size(),
             QSize(label->fontMetrics().horizontalAdvance(QStringLiteral("1023.99 MB/s")),
                   design::LineHeight));
    QVERIFY(label->width() > 40);
    QVERIFY(window->GroupBox1()->grab(wide).toImage() != before);

    window->SetCaption(TValueLabel::lblSpeed1, "0");
    QCOMPARE(label->geometry(), QRect(106, 60, 6, design::LineHeight));
    QCOMPARE(window->GroupBox1()->grab(wide).toImage(), before);
}

// Both programs draw the caption at the same pixels: the first ink of its text at the
// designed left edge, over the frame line, which runs on up to it.
void TfrmMain1Test::groupBoxCaptionStartsWhereTheDesignSays() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget* box = window->GroupBox1();
    const QImage pixels = box->grab().toImage();
    const QColor face = box->palette().color(QPalette::Window);
    const int firstInk = test::FirstCaptionInk(
        [&](int x, int y) { return pixels.pixelColor(x, y).lightness() < face.lightness() - 64; });
    const QChar first = box->property("title").toString().front();
    QCOMPARE(firstInk,
             design::GroupBoxCaptionLeft + std::max(0, box->fontMetrics().leftBearing(first)));
    QVERIFY(pixels.pixelColor(design::GroupBoxCaptionLeft - 1, design::GroupBoxFrameTop) != face);
}

void TfrmMain1Test::clickOnPeakLabelResetsOnlyThePeak() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    test::TickToPeak(*window, 1536);
    window->SetCaption(TValueLabel::lblMaxPeak1, "1.5 kB/s");
    window->SetCaption(TValueLabel::lblSpeed1, "512 B/s");
    window->SetPeakProgress(33);

    QTest::mouseClick(window->lblMaxPeak1(), Qt::LeftButton, {}, QPoint(3, 6));
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("0"));
    QCOMPARE(window->Monitor().PeakSpeed(), 0);
    QCOMPARE(window->lblSpeed1()->text(), QStringLiteral("512 B/s"));
    QCOMPARE(window->gPeak1()->Progress(), 33);
}

void TfrmMain1Test::pressReleasedOutsidePeakLabelDoesNothing() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    test::TickToPeak(*window, 100);
    window->SetCaption(TValueLabel::lblMaxPeak1, "0");
    QCOMPARE(window->lblMaxPeak1()->width(), 6); // Only as wide as its one digit.
    window->SetCaption(TValueLabel::lblMaxPeak1, "100");

    QTest::mousePress(window->lblMaxPeak1(), Qt::LeftButton, {}, QPoint(3, 6));
    QTest::mouseRelease(window->lblMaxPeak1(), Qt::LeftButton, {},
                        QPoint(window->lblMaxPeak1()->width() + 4, 6));
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("100"));
    QCOMPARE(window->Monitor().PeakSpeed(), 100);
    QTest::mouseClick(window->lblMaxPeak1(), Qt::RightButton, {}, QPoint(3, 6));
    QCOMPARE(window->Monitor().PeakSpeed(), 100);
}

void TfrmMain1Test::peakLabelOffersItsResetToAssistiveTechnology() {
    test::TickToPeak(*window, 1536);
    window->SetCaption(TValueLabel::lblMaxPeak1, "1.5 kB/s");
    window->SetCaption(TValueLabel::lblSpeed1, "512 B/s");

    QAccessibleInterface* speed = QAccessible::queryAccessibleInterface(window->lblSpeed1());
    QVERIFY(speed != nullptr && speed->actionInterface() != nullptr);
    QVERIFY(speed->actionInterface()->actionNames().isEmpty()); // Nothing listens to it.

    QAccessibleInterface* peak = QAccessible::queryAccessibleInterface(window->lblMaxPeak1());
    QVERIFY(peak != nullptr && peak->actionInterface() != nullptr);
    QCOMPARE(peak->role(), QAccessible::StaticText);
    QCOMPARE(peak->text(QAccessible::Name), QStringLiteral("1.5 kB/s"));
    QCOMPARE(peak->text(QAccessible::Description), QStringLiteral("Click to reset peak."));
    QAccessibleActionInterface* actions = peak->actionInterface();
    const QString press = QAccessibleActionInterface::pressAction();
    QCOMPARE(actions->actionNames(), QStringList{press});
    QCOMPARE(actions->keyBindingsForAction(press), QStringList{QStringLiteral("Ctrl+R")});

    actions->doAction(press);
    QCOMPARE(window->Monitor().PeakSpeed(), 0);
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("0"));
    QCOMPARE(peak->text(QAccessible::Name), QStringLiteral("0"));
    QCOMPARE(window->lblSpeed1()->text(), QStringLiteral("512 B/s"));
}

void TfrmMain1Test::tabOrderAndInitialFocus() {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), window->edtFile1());

    QTest::keyClicks(window->edtFile1(), QStringLiteral("/tmp/x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->chkShowBytes1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->btnDetails1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->edtFile1());
    // Entered from the keyboard, the box selects its whole text.
    QCOMPARE(window->edtFile1()->selectedText(), QStringLiteral("/tmp/x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window->chkShowBytes1());
    // Toggling the box changes no label by itself.
    QTest::keyClick(window->chkShowBytes1(), Qt::Key_Space);
    QVERIFY(window->chkShowBytes1()->isChecked());
    QCOMPARE(window->lblFileSize1()->text(), QStringLiteral("0"));
}

// A screen reader reads each figure with its caption, and the gauge by its name.
void TfrmMain1Test::eachValueIsLabelledByItsCaption() {
    QCOMPARE(LabelsOf(window->lblFileSize1()), QStringList{QStringLiteral("Size:")});
    QCOMPARE(LabelsOf(window->lblSpeed1()), QStringList{QStringLiteral("Speed:")});
    QCOMPARE(LabelsOf(window->lblMaxPeak1()), QStringList{QStringLiteral("Max peak:")});
    QCOMPARE(LabelsOf(window->edtFile1()).value(0), QStringLiteral("File:"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->gPeak1())->text(QAccessible::Name),
             QStringLiteral("Speed against peak"));
    // A caption labels nothing else, and clicks nothing.
    QVERIFY(LabelsOf(window->lblDispSpeed1()).value(0) != QStringLiteral("Speed:"));
}

void TfrmMain1Test::ctrlRResetsThePeakFromAnywhere_data() {
    QTest::addColumn<bool>("onCheckBox");
    QTest::newRow("focus in the path box") << false;
    QTest::newRow("focus on the check box") << true;
}

void TfrmMain1Test::ctrlRResetsThePeakFromAnywhere() {
    QFETCH(bool, onCheckBox);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->edtFile1()->setText(QStringLiteral("/tmp/some.log"));
    test::TickToPeak(*window, 1536);
    window->SetCaption(TValueLabel::lblMaxPeak1, "1.5 kB/s");
    QWidget* focus = onCheckBox ? static_cast<QWidget*>(window->chkShowBytes1())
                                : static_cast<QWidget*>(window->edtFile1());
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);

    QTest::keyClick(focus, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("0"));
    QCOMPARE(window->Monitor().PeakSpeed(), 0);
    QCOMPARE(window->edtFile1()->text(), QStringLiteral("/tmp/some.log"));
    QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY(!window->chkShowBytes1()->isChecked());
}

void TfrmMain1Test::gaugeStandsOutOfTheWindowInEveryScheme_data() {
    test::AddLinuxSchemes();
}

// The real window at half the peak, its pixels read back: the outline against the window
// just above the gauge, the band against the inside beside it.
void TfrmMain1Test::gaugeStandsOutOfTheWindowInEveryScheme() {
    QFETCH(test::SchemeCase, scheme);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(test::PaletteOf(scheme.scheme));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->SetPeakProgress(50);
    const QImage image = window->grab().toImage();
    QApplication::setPalette(before);

    const QPoint gauge = window->gPeak1()->mapTo(window.get(), QPoint(0, 0));
    const auto at = [&](int x, int y) {
        return test::RgbOf(image.pixelColor(gauge + QPoint(x, y)));
    };
    const TRgb around = at(11, -1);
    const TRgb outline = at(11, 0);
    const TRgb band = at(5, 5);
    const TRgb inside = at(15, 5);
    const double outlineRatio = ContrastRatio(outline, around);
    const double bandRatio = ContrastRatio(band, inside);
    qInfo("%-20s outline %5.2f:1  band %5.2f:1", scheme.name, outlineRatio, bandRatio);
    QVERIFY(around == scheme.scheme.window);
    QVERIFY(outline == scheme.outline);
    QVERIFY(band == scheme.band);
    QVERIFY(qAbs(outlineRatio - scheme.outlineRatio) < 0.01);
    QVERIFY(qAbs(bandRatio - scheme.bandRatio) < 0.01);
}

namespace {

// A control's rectangle in its window.
QRect InWindow(const QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The check box's box in its window.
QRect BoxOf(const TCheckBox* check) {
    return check->BoxRect().translated(InWindow(check).topLeft());
}

// The window's pixels with the focus in the path box, the caret drawn and still.
QImage GrabWithCaret(QWidget* window) {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int blinking = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    const QImage image = window->grab().toImage();
    hints->setCursorFlashTime(blinking);
    return image;
}

} // namespace

void TfrmMain1Test::everyControlsEdgeStandsOutInDarkAndHighContrastSchemes_data() {
    QTest::addColumn<test::SchemeCase>("scheme");
    for (const test::SchemeCase& c :
         {test::HighContrastWhite, test::HighContrastBlack, test::BreezeDark, test::Qt6ctDarker}) {
        QTest::newRow(c.name) << c;
    }
}

// The real window, its pixels read back: the check box's box, the group box's frame, and the
// path box's border with the focus in it and elsewhere. The window is on screen in the light
// scheme first, so that the scheme changes while it runs, as a desktop's does.
void TfrmMain1Test::everyControlsEdgeStandsOutInDarkAndHighContrastSchemes() {
    QFETCH(test::SchemeCase, scheme);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(test::PaletteOf(test::LinuxDefault));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(window->edtFile1()->hasFocus());
    static_cast<void>(window->grab());
    QApplication::setPalette(test::PaletteOf(scheme));
    // The window hears of it through its event queue.
    QTRY_VERIFY(test::RgbOf(window->palette().color(QPalette::Window)) == scheme.scheme.window);
    const QImage focused = GrabWithCaret(window.get());
    window->chkShowBytes1()->setFocus();
    QTRY_VERIFY(!window->edtFile1()->hasFocus());
    const QImage elsewhere = window->grab().toImage();
    QApplication::setPalette(before);

    const TRgb around = scheme.scheme.window;
    // The strip right of the group box is the window's own.
    QCOMPARE(test::RgbOf(elsewhere.pixelColor(elsewhere.width() - 1, elsewhere.height() / 2)),
             around);
    auto* frame = static_cast<QGroupBox*>(window->GroupBox1());
    const QRect frameRect = InWindow(frame).adjusted(0, design::GroupBoxFrameTop, 0, 0);
    const int captionEnd =
        design::GroupBoxCaptionLeft + frame->fontMetrics().horizontalAdvance(frame->title()) + 1;
    const QRect edit = InWindow(window->edtFile1());
    const test::TEdgeContrast edges[] = {
        test::EdgeContrast(focused, around, BoxOf(window->chkShowBytes1())),
        test::EdgeContrast(elsewhere, around, frameRect, captionEnd),
        test::EdgeContrast(elsewhere, around, edit),
        test::EdgeContrast(focused, around, edit),
        test::EdgeContrast(elsewhere, around, InWindow(window->btnDetails1())),
    };
    const char* const names[] = {"check box", "frame", "edit box", "focused edit box",
                                 "details toggle"};
    for (int i = 0; i < 5; ++i) {
        qInfo("%-20s %-16s across %5.2f:1  down %5.2f:1", scheme.name, names[i],
              edges[i].horizontal, edges[i].vertical);
    }
    QStringList weak;
    for (int i = 0; i < 5; ++i) {
        if (edges[i].Least() < EdgeContrast) {
            weak << QString::fromLatin1(names[i]);
        }
    }
    QVERIFY2(weak.isEmpty(), qPrintable(weak.join(QStringLiteral(", "))));
}

// In the desktop's own light scheme every pixel is the platform's, as it was before the
// check box's box was made whole; the box has all four of its lines.
void TfrmMain1Test::lightSchemeKeepsThePlatformsPixels() {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(test::PaletteOf(test::LinuxDefault));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QImage image = GrabWithCaret(window.get()).convertToFormat(QImage::Format_RGB32);
    QApplication::setPalette(before);
    const int n = qRound(image.devicePixelRatio());
    const QImage reference =
        QImage(QStringLiteral(TRELVANE_SOURCE_DIR "/tests/ui/qt/pictures/light-%1x.png").arg(n))
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), reference.size());
    // The style's box of today, a line longer than the control is high.
    const QRect todaysBox(0, 108 * n, 14 * n, 14 * n);
    // The details' toggle is the one control the strip has gained.
    const design::DetailsControl& toggle = design::Details(design::DetailsId::btnDetails1);
    const QRect toggleRect(toggle.left * n, toggle.top * n, toggle.width * n, toggle.height * n);
    int differ = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            differ += image.pixel(x, y) != reference.pixel(x, y) && !todaysBox.contains(x, y) &&
                      !toggleRect.contains(x, y);
        }
    }
    QCOMPARE(differ, 0);

    const QRect box = BoxOf(window->chkShowBytes1());
    QVERIFY(QRect(QPoint(0, 0), window->size()).contains(box));
    QCOMPARE(box.size(), QSize(design::LineHeight, design::LineHeight));
    const QPoint middle = box.center() * n;
    const auto differs = [&](QPoint line, QPoint inner) {
        return image.pixel(line * n) != image.pixel(inner * n);
    };
    QVERIFY(differs({middle.x() / n, box.top()}, {middle.x() / n, box.top() + 1}));
    QVERIFY(differs({middle.x() / n, box.bottom()}, {middle.x() / n, box.bottom() - 1}));
    QVERIFY(differs({box.left(), middle.y() / n}, {box.left() + 1, middle.y() / n}));
    QVERIFY(differs({box.right(), middle.y() / n}, {box.right() - 1, middle.y() / n}));
}

void TfrmMain1Test::titleFollowsFiveTicks_data() {
    QTest::addColumn<bool>("bytes");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QStringList>("peaks");
    QTest::addColumn<QList<int>>("gauges");
    QTest::newRow("scaled") << false << QStringList{"512 B", "2 kB", "2.5 kB", "2.5 kB", "0 B"}
                            << QStringList{"0 b/s", "1.5 kB/s", "512 B/s", "0 b/s", "2.5 kB/s"}
                            << QStringList{"0", "1.5 kB/s", "1.5 kB/s", "1.5 kB/s", "2.5 kB/s"}
                            << QList<int>{0, 100, 33, 0, 100};
    QTest::newRow("bytes") << true << QStringList{"512", "2048", "2560", "2560", "0"}
                           << QStringList{"0 b/s", "1536 /s", "512 /s", "0 b/s", "2.5 kB/s"}
                           << QStringList{"0", "1536", "1536", "1536", "2560"}
                           << QList<int>{0, 100, 33, 0, 100};
}

void TfrmMain1Test::titleFollowsFiveTicks() {
    QFETCH(bool, bytes);
    QFETCH(QStringList, sizes);
    QFETCH(QStringList, rates);
    QFETCH(QStringList, peaks);
    QFETCH(QList<int>, gauges);
    test::TempDir dir;
    const std::string path = dir / "growing.bin";
    window->show();
    window->chkShowBytes1()->setChecked(bytes);
    window->edtFile1()->setText(QString::fromStdString(path));
    QCOMPARE(Title(), QStringLiteral("Trelvane"));

    const std::uintmax_t fileSizes[] = {512, 2048, 2560, 2560, 0};
    for (int tick = 0; tick < 5; ++tick) {
        if (tick == 3) {
            window->showMinimized();
            QVERIFY(window->isMinimized());
        }
        test::ResizeFile(path, fileSizes[tick]);
        Tick();
        QCOMPARE(window->lblFileSize1()->text(), sizes[tick]);
        QCOMPARE(window->lblSpeed1()->text(), rates[tick]);
        QCOMPARE(window->lblMaxPeak1()->text(), peaks[tick]);
        QCOMPARE(window->gPeak1()->Progress(), gauges[tick]);
        QCOMPARE(Title(), rates[tick]);
        QCOMPARE(window->windowIconText(), rates[tick]);
        // Minimised, the title is the rate too, so that every taskbar shows it.
        QCOMPARE(window->windowTitle(), tick >= 3 ? rates[tick] : QStringLiteral("Trelvane"));
    }
    window->showNormal();
    QCOMPARE(window->windowTitle(), QStringLiteral("Trelvane"));
    QCOMPARE(window->windowIconText(), rates[4]);

    std::filesystem::remove(path);
    Tick();
    QCOMPARE(Title(), QStringLiteral("Trelvane"));
    QCOMPARE(window->windowIconText(), QStringLiteral("Trelvane"));
    for (TLabel* label : {window->lblFileSize1(), window->lblSpeed1(), window->lblMaxPeak1()}) {
        QCOMPARE(label->text(), QStringLiteral("0"));
    }
    QCOMPARE(window->gPeak1()->Progress(), 0);
}

void TfrmMain1Test::unchangedFileCausesNoRepaint() {
    test::TempDir dir;
    const std::string path = dir / "still.bin";
    test::ResizeFile(path, 512);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    EventCounter paints{QEvent::Paint};
    EventCounter titles{QEvent::WindowTitleChange, QEvent::IconTextChange};
    for (QWidget* widget :
         std::initializer_list<QWidget*>{window->lblFileSize1(), window->lblSpeed1(),
                                         window->lblMaxPeak1(), window->gPeak1()}) {
        paints.Watch(widget);
    }
    titles.Watch(window.get());
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };

    // Without a file: every tick writes the three labels, the gauge and the title.
    Tick();
    settle();
    QCOMPARE(paints.Total() + titles.Total(), 0);

    window->edtFile1()->setText(QString::fromStdString(path));
    Tick();
    test::ResizeFile(path, 2048);
    Tick();
    test::ResizeFile(path, 2048 + 512);
    Tick();
    Tick();
    settle();
    QVERIFY(paints[window->lblSpeed1()] > 0); // The counter sees a repaint when there is one.
    paints.Clear();
    titles.Clear();

    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        settle();
    }
    QCOMPARE(paints.Total(), 0);
    QCOMPARE(titles.Total(), 0);
    QCOMPARE(window->lblSpeed1()->text(), QStringLiteral("0 b/s"));
}

// Each tick of a steady download changes the size text but not its width: the label is
// repainted, and its parent is not asked to lay anything out again.
void TfrmMain1Test::steadyGrowthAsksForNoNewLayout() {
    constexpr std::uintmax_t MiB = 1 << 20;
    test::TempDir dir;
    const std::string path = dir / "download.iso";
    test::ResizeFile(path, 10 * MiB);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->edtFile1()->setText(QString::fromStdString(path));
    Tick();
    test::ResizeFile(path, 11 * MiB);
    Tick();
    QCoreApplication::sendPostedEvents();
    EventCounter layouts{QEvent::LayoutRequest};
    EventCounter paints{QEvent::Paint};
    layouts.Watch(window->GroupBox1());
    layouts.Watch(window.get());
    paints.Watch(window->lblFileSize1());

    for (std::uintmax_t size = 12 * MiB; size <= 14 * MiB; size += MiB) {
        test::ResizeFile(path, size);
        Tick();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QCOMPARE(window->lblFileSize1()->text(), QStringLiteral("14 MB"));
    QCOMPARE(window->lblSpeed1()->text(), QStringLiteral("1024 kB/s"));
    QVERIFY(paints[window->lblFileSize1()] > 0);
    QCOMPARE(layouts.Total(), 0);

    // A wider text still moves the label's right edge, and that asks once.
    window->SetCaption(TValueLabel::lblFileSize1, "1023.99 MB");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(layouts[window->GroupBox1()], 1);
}

void TfrmMain1Test::caretStopsBlinkingOnceThePathRests() {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int blinking = hints->cursorFlashTime();
    QVERIFY(blinking > 0);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(window->edtFile1()->hasFocus());
    auto* rest = window->findChild<QTimer*>(QStringLiteral("tmrCaretRest"));
    QVERIFY(rest != nullptr);
    QVERIFY(rest->isActive());
    QVERIFY(rest->isSingleShot());
    QCOMPARE(rest->interval(), 5000);
    EventCounter paints{QEvent::Paint};
    paints.Watch(window->edtFile1());

    QTest::qWait(blinking + 200);
    QVERIFY(paints[window->edtFile1()] > 0); // Blinking, the caret repaints the box.

    rest->setInterval(1);
    rest->start();
    QTRY_COMPARE_WITH_TIMEOUT(hints->cursorFlashTime(), 0, 5000);
    QTest::qWait(100); // The last blink may still be on its way.
    paints.Clear();
    QTest::qWait(blinking + 200);
    QCOMPARE(paints[window->edtFile1()], 0);

    // A key in the box brings the blinking back, and with it a fresh rest period.
    rest->setInterval(5000);
    QTest::keyClick(window->edtFile1(), Qt::Key_A);
    QCOMPARE(hints->cursorFlashTime(), blinking);
    QVERIFY(rest->isActive());
    QCOMPARE(window->edtFile1()->text(), QStringLiteral("a"));
}

// The window as the program has it: its reading thread ticks, here every 20 ms.
void TfrmMain1Test::readingThreadDrivesTheTicks() {
    test::TempDir dir;
    const std::string path = dir / "live.bin";
    test::ResizeFile(path, 1000);
    window.reset();
    window = std::make_unique<TfrmMain1>(TApplication::Instance(), ProbeFile,
                                         TProbeThread::StartDetachedThread, 20);
    TApplication::Instance().SetMainForm(window.get());
    window->edtFile1()->setText(QString::fromStdString(path));
    QTRY_COMPARE(window->lblFileSize1()->text(), QStringLiteral("1000 B"));
    QTRY_COMPARE(Title(), QStringLiteral("0 b/s"));
    test::ResizeFile(path, 3048);
    // A rate lasts one tick, 20 ms here; the peak stays.
    QTRY_COMPARE(window->lblMaxPeak1()->text(), QStringLiteral("2 kB/s"));
    QTRY_COMPARE(Title(), QStringLiteral("0 b/s")); // the next tick, with nothing new
    // A steady file wakes the window no more, but a new display mode shows at once.
    window->chkShowBytes1()->setChecked(true);
    QTRY_COMPARE(window->lblFileSize1()->text(), QStringLiteral("3048"));
    window->edtFile1()->setText(QString::fromStdString(dir / "missing"));
    QTRY_COMPARE(Title(), QStringLiteral("Trelvane"));
}

// A look that does not answer for a while holds nothing but the reading thread; its
// answer then shows the whole change as one tick's.
void TfrmMain1Test::hungReadLeavesTheFiguresAndCountsAsOneTick() {
    const auto gate = std::make_shared<test::TGate>();
    test::TempDir dir;
    const std::string path = dir / "share.bin";
    test::ResizeFile(path, 1024);
    window.reset();
    window = std::make_unique<TfrmMain1>(TApplication::Instance(), GatedProbe(gate),
                                         TProbeThread::StartDetachedThread, 20);
    TApplication::Instance().SetMainForm(window.get());
    window->edtFile1()->setText(QString::fromStdString(path));
    QTRY_COMPARE(Title(), QStringLiteral("0 b/s"));
    test::ResizeFile(path, 3072);
    QTRY_COMPARE(window->lblMaxPeak1()->text(), QStringLiteral("2 kB/s"));
    QTRY_COMPARE(Title(), QStringLiteral("0 b/s"));
    gate->Shut();
    QTRY_COMPARE(gate->Waiting(), 1);
    test::ResizeFile(path, 6144);
    // The window goes on handling its events while the look hangs: a click resets the peak.
    QTest::mouseClick(window->lblMaxPeak1(), Qt::LeftButton);
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("0"));
    QCOMPARE(Title(), QStringLiteral("0 b/s"));
    QCOMPARE(window->lblFileSize1()->text(), QStringLiteral("3 kB"));
    gate->Open();
    // The peak was reset, so that one tick's change is the peak now.
    QTRY_COMPARE(window->lblMaxPeak1()->text(), QStringLiteral("3 kB/s"));
    QCOMPARE(window->lblFileSize1()->text(), QStringLiteral("6 kB"));
}

// A look of the old path that answers after the path was changed counts for the old file;
// the new file starts afresh, so no tick shows the difference between the two.
void TfrmMain1Test::lateLookOfTheOldPathShowsNoRate() {
    const auto gate = std::make_shared<test::TGate>();
    test::TempDir dir;
    const std::string watched = dir / "watched.bin";
    const std::string other = dir / "other.bin";
    test::ResizeFile(watched, 1000);
    test::ResizeFile(other, 3048);
    window.reset();
    window = std::make_unique<TfrmMain1>(TApplication::Instance(), GatedProbe(gate),
                                         TProbeThread::StartDetachedThread, 20);
    TApplication::Instance().SetMainForm(window.get());
    window->edtFile1()->setText(QString::fromStdString(watched));
    QTRY_COMPARE(window->lblFileSize1()->text(), QStringLiteral("1000 B"));
    gate->Shut();
    QTRY_COMPARE(gate->Waiting(), 1); // a look of watched.bin is under way
    window->edtFile1()->setText(QString::fromStdString(other));
    gate->Open();
    QTRY_COMPARE(window->lblFileSize1()->text(), QStringLiteral("2.9766 kB"));
    QCOMPARE(window->lblSpeed1()->text(), QStringLiteral("0 b/s"));
    QCOMPARE(Title(), QStringLiteral("0 b/s"));
    QCOMPARE(window->lblMaxPeak1()->text(), QStringLiteral("0"));
    QCOMPARE(window->Monitor().PeakSpeed(), 0);
}

namespace {

// The scale the window is drawn at, as its grabs have it.
int ScaleOf(QWidget* widget) {
    return qRound(widget->grab().devicePixelRatio());
}

QRect RectOf(const TGraphRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The path the details cases tick with; no file is read.
const std::string GraphPath = "/tmp/details.bin";

// Ten ticks of 2 kB each after the first, one of a byte, whose bar is the least a speed
// gets, a device pixel, then five with nothing new.
void TickSteadyThenStill(TfrmMain1& window) {
    ByteCount size = 0;
    window.Tick(TLook::Sized(GraphPath, size));
    for (int tick = 0; tick < 10; ++tick) {
        size += 2048;
        window.Tick(TLook::Sized(GraphPath, size));
    }
    window.Tick(TLook::Sized(GraphPath, ++size));
    for (int tick = 0; tick < 5; ++tick) {
        window.Tick(TLook::Sized(GraphPath, size));
    }
}

} // namespace

void TfrmMain1Test::buildsTheDetailsHiddenBesideTheToggle() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (const design::DetailsControl& control : design::DetailsControls) {
        const QString name = Text(control.name);
        QWidget* widget = window->Control(control.id);
        QVERIFY2(widget != nullptr, qPrintable(name));
        QCOMPARE(widget->objectName(), name);
        QCOMPARE(widget->parentWidget(), window.get());
        QCOMPARE(widget->font(), window->font());
        QCOMPARE(widget->pos(), QPoint(control.left, control.top));
        QCOMPARE(widget->isVisible(), control.kind == design::DetailsKind::ToggleButton);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), Text(control.text));
            // As wide as its text; Tahoma here writes "Average:" a pixel narrower than the
            // design's width.
            QCOMPARE(label->size(), QSize(label->fontMetrics().horizontalAdvance(label->text()),
                                          design::LineHeight));
        } else {
            QCOMPARE(widget->size(), QSize(control.width, control.height));
        }
    }
    QCOMPARE(window->btnDetails1()->text(), Text(design::MoreDetailsText));
    QVERIFY(window->btnDetails1()->isCheckable() && !window->btnDetails1()->isChecked());
    QVERIFY(!window->DetailsShown());
    QCOMPARE(window->size(), QSize(design::ClientWidth, design::ClientHeight));
}

void TfrmMain1Test::toggleShowsAndHidesTheDetails_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("space_on_the_focused_toggle") << "space";
    QTest::newRow("alt_m_from_the_path_box") << "alt_m";
}

// Each way shows the details and hides them again; the window grows and shrinks at its
// bottom edge, and the toggle's shortcut outlives both of its texts.
void TfrmMain1Test::toggleShowsAndHidesTheDetails() {
    QFETCH(QString, way);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    TToggleButton* toggle = window->btnDetails1();
    if (way == QStringLiteral("space")) {
        toggle->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), toggle);
    }
    const QPoint corner = window->pos();
    const auto press = [&] {
        if (way == QStringLiteral("mouse")) {
            QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        } else if (way == QStringLiteral("space")) {
            QTest::keyClick(toggle, Qt::Key_Space);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        }
    };
    const QString fewer = Text(design::FewerDetailsText);
    const QString more = Text(design::MoreDetailsText);

    press();
    // A shortcut clicks the button a moment later, as it shows the button pressed first.
    QTRY_VERIFY(window->DetailsShown());
    QCOMPARE(toggle->isChecked(), true);
    QCOMPARE(toggle->text(), fewer);
    QCOMPARE(window->size(), QSize(design::ClientWidth, design::DetailsClientHeight));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->pos(), corner);
    QVERIFY(window->pbHistory1()->isVisible() && window->lblLastChange1()->isVisible());
    QCOMPARE(toggle->shortcut(), QKeySequence(Text(design::DetailsShortcut)));

    press();
    QTRY_VERIFY(!window->DetailsShown());
    QCOMPARE(toggle->isChecked(), false);
    QCOMPARE(toggle->text(), more);
    QCOMPARE(window->size(), QSize(design::ClientWidth, design::ClientHeight));
    QCOMPARE(window->pos(), corner);
    QVERIFY(!window->pbHistory1()->isVisible() && !window->lblAverage1()->isVisible());
    QCOMPARE(toggle->shortcut(), QKeySequence(Text(design::DetailsShortcut)));
}

// At 100 % and, in the suite's second run, at 200 %: every design pixel is n x n.
void TfrmMain1Test::detailsGrowTheWindowAtTheDesignScale() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const int n = ScaleOf(window.get());
    QCOMPARE(window->grab().toImage().size(),
             QSize(design::ClientWidth * n, design::ClientHeight * n));
    window->btnDetails1()->click();
    QCOMPARE(window->grab().toImage().size(),
             QSize(design::ClientWidth * n, design::DetailsClientHeight * n));
    const design::DetailsControl& graph = design::Details(design::DetailsId::pbHistory1);
    QCOMPARE(window->pbHistory1()->grab().toImage().size(),
             QSize(graph.width * n, graph.height * n));
    window->btnDetails1()->click();
    QCOMPARE(window->grab().toImage().size(),
             QSize(design::ClientWidth * n, design::ClientHeight * n));
}

// The real graph's pixels for a steady rate, then nothing: the frame, a bar in the band
// colour exactly where HistoryBar puts each tick of the rate, none for the still ticks, and
// the highest speed written in the frame's corner.
void TfrmMain1Test::graphDrawsEachBarWhereTheHistorySays() {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(test::PaletteOf(test::LinuxDefault));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->edtFile1()->setText(QString::fromStdString(GraphPath));
    window->btnDetails1()->click();
    TickSteadyThenStill(*window);
    const QImage image = window->pbHistory1()->grab().toImage();
    QApplication::setPalette(before);

    THistoryGraph* graph = window->pbHistory1();
    const TSpeedHistory& history = graph->History();
    QVERIFY(history == window->Monitor().View().details.history);
    QCOMPARE(graph->Highest(), QStringLiteral("2 kB/s"));
    QCOMPARE(window->lblAverage1()->text(), Text(window->Monitor().View().details.average));
    QCOMPARE(window->lblLastChange1()->text(), QStringLiteral("5 s ago"));

    const int n = qRound(image.devicePixelRatio());
    const TGaugeColours colours = GaugeColours(test::LinuxDefault.scheme);
    const QColor outline = test::ColourOf(colours.outline);
    const QColor inside = test::ColourOf(colours.inside);
    const QColor band = test::ColourOf(colours.band);
    std::vector<QRect> bars;
    int still = 0;
    for (int i = 0; i < history.Count(); ++i) {
        const TGraphRect bar = HistoryBar(history, i, n);
        if (bar.Empty()) {
            ++still;
        } else {
            bars.push_back(RectOf(bar));
        }
    }
    QCOMPARE(int(bars.size()), 11);
    QCOMPARE(bars.back().height(), 1);
    QVERIFY(still >= 5);
    const int frame = design::GraphFrame * n;
    const QRect plot = RectOf(HistoryPlotArea(n));
    QString wrong;
    int bandColumns = 0;
    for (int y = 0; y < image.height() && wrong.isEmpty(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool edge =
                x < frame || y < frame || x >= image.width() - frame || y >= image.height() - frame;
            if (!edge && !plot.contains(x, y)) {
                continue; // The text's line, judged below.
            }
            const bool inBar = std::any_of(bars.begin(), bars.end(),
                                           [&](const QRect& r) { return r.contains(x, y); });
            const QColor expected = edge ? outline : inBar ? band : inside;
            if (image.pixelColor(x, y) != expected) {
                wrong = QStringLiteral("pixel %1,%2 is %3, not %4")
                            .arg(x)
                            .arg(y)
                            .arg(image.pixelColor(x, y).name(), expected.name());
                break;
            }
            bandColumns += y == plot.bottom() && image.pixelColor(x, y) == band;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Eleven ticks with a speed, each as wide as a tick, five still ones after them.
    QCOMPARE(bandColumns, 11 * design::TickWidth * n);
    QCOMPARE(bars.back().right() + 1, plot.right() + 1 - 5 * design::TickWidth * n);
    // At the full rate every bar reaches the plot's top.
    QCOMPARE(bars.front().top(), plot.top());

    // The text: ink as dark as the outline from its left edge on, none before it.
    int firstInk = -1;
    int darkest = 255;
    for (int y = frame; y < plot.top(); ++y) {
        for (int x = frame; x < plot.right(); ++x) {
            if (image.pixelColor(x, y) != inside) {
                firstInk = firstInk < 0 ? x : std::min(firstInk, x);
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
            }
        }
    }
    QVERIFY2(darkest < 32, qPrintable(QString::number(darkest)));
    const int bearing = std::max(0, graph->fontMetrics().leftBearing(QLatin1Char('2')));
    QVERIFY2(qAbs(firstInk - (design::GraphTextLeft + bearing) * n) <= n,
             qPrintable(QString::number(firstInk)));
}

void TfrmMain1Test::graphStandsOutInEveryScheme_data() {
    test::AddLinuxSchemes();
}

// The graph follows the gauge's rule: a light scheme keeps the design's colours; in dark
// and high-contrast ones the bars and the text stand out from the inside by 3:1.
void TfrmMain1Test::graphStandsOutInEveryScheme() {
    QFETCH(test::SchemeCase, scheme);
    const QPalette before = QApplication::palette();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->edtFile1()->setText(QString::fromStdString(GraphPath));
    window->btnDetails1()->click();
    TickSteadyThenStill(*window);
    static_cast<void>(window->grab());
    QApplication::setPalette(test::PaletteOf(scheme));
    // The window hears of it through its event queue.
    QTRY_VERIFY(test::RgbOf(window->pbHistory1()->palette().color(QPalette::Button)) ==
                scheme.scheme.button);
    const QImage image = window->pbHistory1()->grab().toImage();
    QApplication::setPalette(before);

    const int n = qRound(image.devicePixelRatio());
    const QRect plot = RectOf(HistoryPlotArea(n));
    const TRgb frame = test::RgbOf(image.pixelColor(0, 0));
    const TRgb inside = test::RgbOf(image.pixelColor(plot.right(), plot.top()));
    const TSpeedHistory& history = window->pbHistory1()->History();
    const QRect newest = RectOf(HistoryBar(history, history.Count() - 7, n));
    const TRgb bar = test::RgbOf(image.pixelColor(newest.center()));
    // The text's most contrasting pixel, where a stem of a glyph covers it whole.
    TRgb text = inside;
    for (int y = design::GraphFrame * n; y < plot.top(); ++y) {
        for (int x = design::GraphFrame * n; x < plot.right(); ++x) {
            const TRgb pixel = test::RgbOf(image.pixelColor(x, y));
            if (ContrastRatio(pixel, inside) > ContrastRatio(text, inside)) {
                text = pixel;
            }
        }
    }
    const double barRatio = ContrastRatio(bar, inside);
    const double textRatio = ContrastRatio(text, inside);
    qInfo("%-20s bars %5.2f:1  text %5.2f:1", scheme.name, barRatio, textRatio);
    QVERIFY(frame == scheme.outline);
    QVERIFY(bar == scheme.band);
    // Smoothed, the text comes close to the outline's colour without always reaching it.
    QVERIFY(textRatio > 0.95 * ContrastRatio(scheme.outline, inside));
    QVERIFY(inside == GaugeColours(scheme.scheme).inside);
    if (!IsLightScheme(scheme.scheme)) {
        QVERIFY(barRatio >= GaugeBandContrast);
        QVERIFY(textRatio >= GaugeBandContrast);
    }
}

// A screen reader reads the graph as a chart named as on Windows and described by the view,
// each figure of the details with its caption, and the toggle's state.
void TfrmMain1Test::screenReadersReadTheChartAndTheToggle() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(window->btnDetails1());
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(window->pbHistory1());
    QVERIFY(toggle != nullptr && chart != nullptr);
    QVERIFY(toggle->state().checkable);
    QVERIFY(!toggle->state().checked);
    QCOMPARE(toggle->text(QAccessible::Name), Text(design::MoreDetailsText));
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), Text(design::pbHistory1AccessibleName));

    window->edtFile1()->setText(QString::fromStdString(GraphPath));
    window->btnDetails1()->click();
    TickSteadyThenStill(*window);
    QVERIFY(toggle->state().checked);
    QCOMPARE(toggle->text(QAccessible::Name), Text(design::FewerDetailsText));
    const std::string& description = window->Monitor().View().details.description;
    QVERIFY(description.find("2 kB/s") != std::string::npos);
    QCOMPARE(chart->text(QAccessible::Description), Text(description));
    QCOMPARE(chart->text(QAccessible::Name), Text(design::pbHistory1AccessibleName));

    QCOMPARE(LabelsOf(window->lblAverage1()), QStringList{QStringLiteral("Average:")});
    QCOMPARE(LabelsOf(window->lblLastChange1()), QStringList{QStringLiteral("Last change:")});

    window->btnDetails1()->click();
    QVERIFY(!toggle->state().checked);
}

// Hidden, ticks of a growing file paint nothing of the details and leave the window's
// height; shown, a tick repaints the graph once and nothing of the window above it.
void TfrmMain1Test::hiddenDetailsDrawNothing() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->edtFile1()->setText(QString::fromStdString(GraphPath));
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    settle();
    EventCounter paints{QEvent::Paint};
    for (const design::DetailsControl& control : design::DetailsControls) {
        paints.Watch(window->Control(control.id));
    }
    paints.Watch(window->GroupBox1());
    paints.Watch(window.get());

    TickSteadyThenStill(*window);
    settle();
    for (const design::DetailsControl& control : design::DetailsControls) {
        QCOMPARE(paints[window->Control(control.id)], 0);
    }
    QCOMPARE(window->height(), design::ClientHeight);
    QCOMPARE(window->pbHistory1()->History().Count(), 0); // Never handed a history.

    window->btnDetails1()->click();
    settle();
    QVERIFY(paints[window->pbHistory1()] > 0);
    QCOMPARE(window->pbHistory1()->History(), window->Monitor().View().details.history);
    paints.Clear();
    window->Tick(TLook::Sized(GraphPath, 20481));
    settle();
    QCOMPARE(paints[window->pbHistory1()], 1);
    QCOMPARE(paints[window->GroupBox1()], 0);
    QCOMPARE(paints[window.get()], 0);
    QCOMPARE(paints[window->btnDetails1()], 0);
}

TRELVANE_FRAME_TEST_MAIN(TfrmMain1Test)
#include "TfrmMain1Test.moc"
