#pragma once

#include "ui/TMainWindow.h"
#include "ui/TfrmMain1Controls.h"
#include "ui/frmMain1Design.h"
#include "ui/win32/TCheckBox.h"
#include "ui/win32/TEdit.h"
#include "ui/win32/TGauge.h"
#include "ui/win32/TGroupBox.h"
#include "ui/win32/THistoryGraph.h"
#include "ui/win32/TLabel.h"
#include "ui/win32/TToggleButton.h"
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

// The types the window hands its controls out as: the program's own classes, and the
// system's edit box and check box by their windows.
struct TWin32Controls {
    using GroupBox = TGroupBox*;
    using Gauge = TGauge*;
    using Label = TLabel*;
    using Edit = HWND;
    using CheckBox = HWND;
};

// The program's one window, built from the shared design. It has no logic of its own: the
// tick and the peak reset are the monitor's, and it only draws what changed of the view.
class TfrmMain1 final : public TMainWindow,
                        public TBaseWindow<TfrmMain1, TWindowFrame>,
                        public TfrmMain1Controls<TfrmMain1, TWin32Controls> {
public:
    // Created hidden, owned by the frame's window. Throws when tmrUpdate1, the thread that
    // reads the file once a second, cannot be started with startThread; what was built by
    // then is taken down again.
    explicit TfrmMain1(TWindowFrame& frame, TProbeReader probe = ProbeFile,
                       TProbeThread::TThreadStart startThread = TProbeThread::StartDetachedThread);
    ~TfrmMain1() override;

    // The path in edtFile1.
    std::string FileText() const;
    bool ShowBytesChecked() const override;
    void SetCaption(TValueLabel label, const std::string& text) override;
    void SetPeakProgress(int progress) override;
    void SetDetails(const TDetails& details) override;
    TWindowFrame& Frame() override { return TBaseWindow::Frame(); }

    // The whole number the design is drawn at: the larger of the window's density over 96 and
    // the desktop's text size over its default, each rounded.
    int Scale() const { return scale_; }

    // The window of the control the design table gives id.
    HWND Control(frmMain1Design::Id id) const {
        return controls_[frmMain1Design::Index(id)].window;
    }

    // The window of a control of the details, which exists from the start, hidden.
    HWND Control(frmMain1Design::DetailsId id) const {
        return details_[frmMain1Design::Index(id)].window;
    }
    TToggleButton* btnDetails1() const {
        return details_[frmMain1Design::Index(frmMain1Design::DetailsId::btnDetails1)].toggle.get();
    }
    THistoryGraph* pbHistory1() const {
        return details_[frmMain1Design::Index(frmMain1Design::DetailsId::pbHistory1)].graph.get();
    }
    TLabel* DetailsLabel(frmMain1Design::DetailsId id) const {
        return details_[frmMain1Design::Index(id)].label.get();
    }
    // What a click of btnDetails1 does: shows or hides the details, growing the window
    // downward or shrinking it back, its top-left corner kept.
    void SetDetailsShown(bool shown);

    // The command of Ctrl+R, the peak's reset from anywhere in the window.
    static constexpr WORD ResetPeakCommand = 1;
    // The command of Alt+M, btnDetails1's click from anywhere in the window.
    static constexpr WORD DetailsCommand = 2;
    // The window's keys, for the message loop to translate before anything else sees them.
    HACCEL Keys() const { return keys_.get(); }

private:
    struct TWindowDestroyer {
        void operator()(HWND window) const { ::DestroyWindow(window); }
    };
    struct TFontDeleter {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };
    struct TKeysDeleter {
        void operator()(HACCEL keys) const { ::DestroyAcceleratorTable(keys); }
    };

    // A control by its window and, when it is of the program's own classes, the object the
    // window owns for it; a system control has none.
    struct TControl {
        HWND window = nullptr;
        std::unique_ptr<TGroupBox> groupBox;
        std::unique_ptr<TGauge> gauge;
        std::unique_ptr<TLabel> label;
        std::unique_ptr<TEdit> edit;
        std::unique_ptr<TCheckBox> checkBox;
    };

    // A control of the details; each kind has its own class.
    struct TDetailsControl {
        HWND window = nullptr;
        std::unique_ptr<TToggleButton> toggle;
        std::unique_ptr<THistoryGraph> graph;
        std::unique_ptr<TLabel> label;
    };

    template <class T> T As(frmMain1Design::Id id) const {
        const TControl& control = controls_[frmMain1Design::Index(id)];
        if constexpr (std::is_same_v<T, TGroupBox*>) {
            return control.groupBox.get();
        } else if constexpr (std::is_same_v<T, TGauge*>) {
            return control.gauge.get();
        } else if constexpr (std::is_same_v<T, TLabel*>) {
            return control.label.get();
        } else if constexpr (std::is_same_v<T, TEdit*>) {
            return control.edit.get();
        } else if constexpr (std::is_same_v<T, TCheckBox*>) {
            return control.checkBox.get();
        } else {
            static_assert(std::is_same_v<T, HWND>);
            return Control(id);
        }
    }

    friend class TBaseWindow<TfrmMain1, TWindowFrame>;
    friend class TfrmMain1Controls<TfrmMain1, TWin32Controls>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControl(const frmMain1Design::Control& design);
    void CreateControl(const frmMain1Design::DetailsControl& design);
    // The client height the design has now: taller while the details show.
    int DesignHeight() const;
    void LayOut(int dpi, const RECT* suggested);
    HWND ParentOf(const frmMain1Design::Control& design) const;

    // Declared first, so that they go last: the font and the icon outlive the windows that
    // use them, and the windows outlive nothing that refers to them.
    std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter> font_;
    std::optional<TWindowIcon> icon_;
    std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDestroyer> window_;
    HWND focused_ = nullptr;
    std::unique_ptr<std::remove_pointer_t<HACCEL>, TKeysDeleter> keys_;
    // The whole number the design is drawn at, and the controls in the design's order.
    int scale_ = 1;
    // The density the window was last laid out for, which a change of its height keeps.
    int dpi_ = 96;
    std::array<TControl, frmMain1Design::ControlCount> controls_;
    std::array<TDetailsControl, frmMain1Design::DetailsControlCount> details_;
};

// The one window, from its creation to the end of the program.
extern TfrmMain1* frmMain1;

} // namespace trelvane
