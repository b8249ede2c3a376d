#pragma once

#include "ui/TMainWindowOps.h"
#include "ui/TMonitor.h"
#include "ui/TProbeThread.h"
#include "ui/frmMain1Design.h"
#include "ui/win32/TEdit.h"
#include "ui/win32/TGauge.h"
#include "ui/win32/TGroupBox.h"
#include "ui/win32/TLabel.h"
#include "ui/win32/TWindowFrame.h"
#include "ui/win32/TWindowIcon.h"

#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <windows.h>

namespace trelvane {

// The program's one window, built from the shared design. It has no logic of its own: the
// tick and the peak reset are the monitor's, and it only shows what they write.
class TfrmMain1 final : public TMainWindowOps, public TBaseWindow<TfrmMain1> {
public:
    // Created hidden, owned by the frame's window. Throws when tmrUpdate1, the thread that
    // reads the file once a second, cannot be started with startThread; what was built by
    // then is taken down again.
    explicit TfrmMain1(TWindowFrame& frame, TProbeReader probe = ProbeFile,
                       TProbeThread::TThreadStart startThread = TProbeThread::StartDetachedThread);
    ~TfrmMain1() override;

    std::string FileText() const override;
    bool ShowBytesChecked() const override;
    void SetCaption(TValueLabel label, const std::string& text) override;
    std::string Caption(TValueLabel label) const override;
    void SetPeakProgress(int progress) override;
    void SetTaskbarProgress(std::optional<int> progress) override;
    void SetApplicationTitle(const std::string& title) override;

    // The tick: applies the answer tmrUpdate1 has waiting.
    void tmrUpdate1Timer();
    void lblMaxPeak1Click();

    // The whole number the design is drawn at: the window's density over 96, rounded.
    int Scale() const { return scale_; }

private:
    struct TWindowDestroyer {
        void operator()(HWND window) const { ::DestroyWindow(window); }
    };
    struct TFontDeleter {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };

    friend class TBaseWindow<TfrmMain1>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreateControl(const frmMain1Design::Control& design);
    void LayOut(int dpi, const RECT* suggested);
    HWND ParentOf(const frmMain1Design::Control& design) const;
    std::unique_ptr<TLabel>& LabelField(std::string_view name);
    TLabel& ValueLabel(TValueLabel label) const;

    TWindowFrame& frame_;
    // Declared first, so that they go last: the font and the icon outlive the windows that
    // use them, and the windows outlive nothing that refers to them.
    std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter> font_;
    std::optional<TWindowIcon> icon_;
    std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDestroyer> window_;
    HWND focused_ = nullptr;
    std::unique_ptr<TEdit> edit_;
    // The whole number the design is drawn at, and the controls in the design's order.
    int scale_ = 1;
    std::array<HWND, std::size(frmMain1Design::Controls)> controls_{};
    // What the running tick set for the taskbar button; the frame gets only its last word.
    std::optional<int> taskbarProgress_;

public:
    std::unique_ptr<TGroupBox> GroupBox1;
    std::unique_ptr<TLabel> lblDispFile1;
    HWND edtFile1 = nullptr;
    std::unique_ptr<TProbeThread> tmrUpdate1;
    std::unique_ptr<TLabel> lblDispSpeed1;
    std::unique_ptr<TLabel> lblSpeed1;
    std::unique_ptr<TLabel> lblDispMaxPeak1;
    std::unique_ptr<TLabel> lblMaxPeak1;
    std::unique_ptr<TLabel> lblDispFileSize1;
    std::unique_ptr<TLabel> lblFileSize1;
    std::unique_ptr<TGauge> gPeak1;
    HWND chkShowBytes1 = nullptr;

    // What tmrUpdate1Timer and lblMaxPeak1Click work on.
    TMonitor Monitor;
};

// The one window, from its creation to the end of the program.
extern TfrmMain1* frmMain1;

} // namespace trelvane
