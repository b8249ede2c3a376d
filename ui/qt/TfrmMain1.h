#pragma once

#include "ui/TFrameServices.h"
#include "ui/TMainWindowOps.h"
#include "ui/TMonitor.h"
#include "ui/TProbeThread.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/TEdit.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QWidget>

#include <memory>

class QCheckBox;
class QTimer;

namespace trelvane {

class TGauge;
class TGroupBox;
class TLabel;

// The program's one window, built from frmMain1Design; the monitor does the rest.
class TfrmMain1 : public QWidget, public TMainWindowOps {
    Q_OBJECT
public:
    using TThreadStart = TProbeThread::TThreadStart;

    // Starts tmrUpdate1, the thread that reads the file once an interval, with startThread;
    // throws EOutOfResources when it cannot be started. Tests hand in a start that fails,
    // which a real system only does when it has run out of resources, and a shorter
    // interval.
    explicit TfrmMain1(TFrameServices& frame, TProbeReader probe = ProbeFile,
                       TThreadStart startThread = TProbeThread::StartDetachedThread,
                       int interval = frmMain1Design::TimerInterval);

    // The program's icon, 16 x 16 and 32 x 32.
    static QIcon Icon();

    TGroupBox* GroupBox1;
    TLabel* lblDispFile1;
    TEdit* edtFile1;
    std::unique_ptr<TProbeThread> tmrUpdate1;
    TLabel* lblDispSpeed1;
    TLabel* lblSpeed1;
    TLabel* lblDispMaxPeak1;
    TLabel* lblMaxPeak1;
    TLabel* lblDispFileSize1;
    TLabel* lblFileSize1;
    TGauge* gPeak1;
    QCheckBox* chkShowBytes1;

    // What tmrUpdate1Timer and lblMaxPeak1Click work on.
    TMonitor Monitor;

    std::string FileText() const override;
    bool ShowBytesChecked() const override;
    void SetCaption(TValueLabel label, const std::string& text) override;
    std::string Caption(TValueLabel label) const override;
    void SetPeakProgress(int progress) override;
    void SetTaskbarProgress(std::optional<int> progress) override;
    void SetApplicationTitle(const std::string& title) override;

signals:
    // Queued from the reading thread whenever tmrUpdate1 has an answer waiting.
    void tmrUpdate1Answered();

public slots:
    // The tick: applies the answer tmrUpdate1 has waiting.
    void tmrUpdate1Timer();
    void lblMaxPeak1Click();

protected:
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TLabel* ValueLabel(TValueLabel label) const;
    QSize OuterSize() const;
    void CentreOnScreen();
    void PublishIcon();
    void WakeCaret();
    void CentreWhenFramed();

    // Until the window manager has put its frame around the window, its outer size is not
    // known; the window is centred again once when it is.
    bool placed_ = false;
    QSize placedFrame_;
    bool frameLookPending_ = false;
    QElapsedTimer shown_;

    // A blinking caret repaints the edit box twice a second for as long as a file is
    // watched. As on Windows, it stops blinking once the path has been left alone a while.
    QTimer* tmrCaretRest_ = nullptr;

    // What the running tick set for the taskbar button; the frame gets only its last word.
    std::optional<int> taskbarProgress_;

    TFrameServices& frame_;
};

// The one window, from its creation at start-up to the end of the program.
extern TfrmMain1* frmMain1;

} // namespace trelvane
