#pragma once

#include "ui/TFrameServices.h"
#include "ui/TMainWindow.h"
#include "ui/TfrmMain1Controls.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/TCheckBox.h"
#include "ui/qt/TEdit.h"
#include "ui/qt/TGauge.h"
#include "ui/qt/TGroupBox.h"
#include "ui/qt/THistoryGraph.h"
#include "ui/qt/TLabel.h"
#include "ui/qt/TToggleButton.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace trelvane {

class TCentring;

// The toolkit's type for each kind of control of the design.
struct TQtControls {
    using GroupBox = TGroupBox*;
    using Gauge = TGauge*;
    using Label = TLabel*;
    using Edit = TEdit*;
    using CheckBox = TCheckBox*;
};

// The program's one window, built from frmMain1Design; the monitor does the rest.
class TfrmMain1 : public QWidget,
                  public TMainWindow,
                  public TfrmMain1Controls<TfrmMain1, TQtControls> {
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

    // The program's icon at every size.
    static QIcon Icon();

    // The control the design table gives id.
    QWidget* Control(frmMain1Design::Id id) const { return controls_[frmMain1Design::Index(id)]; }
    QWidget* Control(frmMain1Design::DetailsId id) const {
        return details_[frmMain1Design::Index(id)];
    }

    // The details' controls by their design names.
    TToggleButton* btnDetails1() const { return As<TToggleButton*>(DetailsId::btnDetails1); }
    THistoryGraph* pbHistory1() const { return As<THistoryGraph*>(DetailsId::pbHistory1); }
    TLabel* lblAverage1() const { return As<TLabel*>(DetailsId::lblAverage1); }
    TLabel* lblLastChange1() const { return As<TLabel*>(DetailsId::lblLastChange1); }

    // The path in edtFile1, as its bytes are watched.
    std::string FileText() const;
    bool ShowBytesChecked() const override;
    void SetCaption(TValueLabel label, const std::string& text) override;
    void SetPeakProgress(int progress) override;
    void SetDetails(const TDetails& details) override;
    TFrameServices& Frame() override { return frame_; }

signals:
    // After each tick an answer of tmrUpdate1 made.
    void Ticked();

protected:
    void setVisible(bool visible) override;
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    friend class TfrmMain1Controls<TfrmMain1, TQtControls>;
    using DetailsId = frmMain1Design::DetailsId;
    template <class T> T As(frmMain1Design::Id id) const { return static_cast<T>(Control(id)); }
    template <class T> T As(DetailsId id) const { return static_cast<T>(Control(id)); }
    // What btnDetails1 does: the details shown or hidden, the window grown or shrunk to them.
    void btnDetails1Toggled(bool shown);

    TFrameServices& frame_;
    std::array<QWidget*, frmMain1Design::ControlCount> controls_{};
    std::array<QWidget*, frmMain1Design::DetailsControlCount> details_{};
    TCentring* centring_;
    bool hasDesignFont_ = false;
};

// The one window, from its creation at start-up to the end of the program.
extern TfrmMain1* frmMain1;

} // namespace trelvane
