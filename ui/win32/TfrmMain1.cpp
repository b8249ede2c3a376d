#include "ui/win32/TfrmMain1.h"

#include "size/win32/Utf16.h"
#include "ui/DesignScale.h"
#include "ui/win32/TextSize.h"
#include "ui/win32/WindowDpi.h"
#include "ui/win32/WindowMessages.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

namespace trelvane {

TfrmMain1* frmMain1 = nullptr;

namespace {

namespace design = frmMain1Design;

constexpr const wchar_t* ClassName = L"TfrmMain1";
// A thin frame with a title bar, a system menu and a minimise button: not resizable and
// never maximised by the user.
constexpr DWORD WindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_CONTROLPARENT;

// The group box's controls from top to bottom of the z-order, which is the order screen
// readers walk: each caption right before its value, "File:" just before the path box, whose
// name it gives. Only the peak label and the gauge overlap, and the label stays above, so
// nothing drawn changes; the path box is the box's only tab stop, so the tab order stays.
constexpr design::Id ReadingOrder[] = {
    design::Id::lblDispFile1,    design::Id::edtFile1,      design::Id::lblDispFileSize1,
    design::Id::lblFileSize1,    design::Id::lblDispSpeed1, design::Id::lblSpeed1,
    design::Id::lblDispMaxPeak1, design::Id::lblMaxPeak1,   design::Id::gPeak1,
};

// The details under the group box, in the order screen readers read them: the graph, then
// each caption right before its value.
constexpr design::DetailsId DetailsReadingOrder[] = {
    design::DetailsId::pbHistory1,     design::DetailsId::lblDispAverage1,
    design::DetailsId::lblAverage1,    design::DetailsId::lblDispLastChange1,
    design::DetailsId::lblLastChange1,
};

constexpr ACCEL WindowKeys[] = {
    {FVIRTKEY | FCONTROL, design::ResetPeakKey, TfrmMain1::ResetPeakCommand},
    {FVIRTKEY | FALT, design::DetailsKey, TfrmMain1::DetailsCommand},
};

HFONT CreateDesignFont(int scale) {
    // A negative height asks for the character height without internal leading.
    return ::CreateFontW(-design::FontPixelHeight * scale, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, Wide(design::FontName).c_str());
}

// Puts control right below above in the z-order; HWND_TOP puts it above its siblings.
void PlaceBelow(HWND control, HWND above) {
    ::SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

template <class TDesign>
HWND CreateStandardControl(const wchar_t* className, DWORD style, DWORD exStyle,
                           const TDesign& control, HWND parent, HFONT font, int scale) {
    const HWND handle = ::CreateWindowExW(
        exStyle, className, Wide(control.text).c_str(), WS_CHILD | WS_VISIBLE | style,
        control.left * scale, control.top * scale, control.width * scale, control.height * scale,
        parent, nullptr, ModuleInstance(), nullptr);
    if (handle == nullptr) {
        throw std::runtime_error("Cannot create a control");
    }
    ::SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return handle;
}

} // namespace

TfrmMain1::TfrmMain1(TWindowFrame& frame, TProbeReader probe,
                     TProbeThread::TThreadStart startThread)
    : TBaseWindow(frame) {
    // Laid out for the system's density first, and again should the window's differ.
    const int systemDpi = WindowDpi::Of(nullptr);
    dpi_ = systemDpi;
    scale_ = DesignScale(systemDpi, TextSize::Percent());
    font_.reset(CreateDesignFont(scale_));
    const SIZE outer =
        WindowDpi::OuterSize(design::ClientWidth * scale_, design::ClientHeight * scale_,
                             WindowStyle, WindowExStyle, systemDpi);
    window_.reset(Create(ClassName, ClassBrush(COLOR_BTNFACE), L"MAINICON", WindowExStyle,
                         Wide(design::Caption).c_str(), WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         outer.cx, outer.cy, frame.OwnerWindow()));
    if (!window_) {
        throw std::runtime_error("Cannot create the main window");
    }
    icon_.emplace(Handle(), L"MAINICON");
    for (const design::Control& control : design::Controls) {
        CreateControl(control);
    }
    // Screen readers name an edit box after the static text just before it in z-order.
    PlaceBelow(Control(ReadingOrder[0]), HWND_TOP);
    for (std::size_t i = 1; i < std::size(ReadingOrder); ++i) {
        PlaceBelow(Control(ReadingOrder[i]), Control(ReadingOrder[i - 1]));
    }
    gPeak1()->SetName(design::gPeak1AccessibleName);
    for (const design::DetailsControl& control : design::DetailsControls) {
        CreateControl(control);
    }
    // The toggle is the tab stop after the check box; the details follow the group box.
    PlaceBelow(Control(design::DetailsId::btnDetails1), chkShowBytes1());
    HWND above = GroupBox1()->Handle();
    for (const design::DetailsId id : DetailsReadingOrder) {
        PlaceBelow(Control(id), above);
        above = Control(id);
    }
    pbHistory1()->SetName(design::pbHistory1AccessibleName);
    btnDetails1()->SetShortcut(design::DetailsShortcut);
    ACCEL keys[std::size(WindowKeys)];
    std::copy(std::begin(WindowKeys), std::end(WindowKeys), keys);
    keys_.reset(::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
    if (const int dpi = WindowDpi::Of(Handle()); dpi != systemDpi) {
        LayOut(dpi, nullptr);
    }
    ::DragAcceptFiles(Handle(), TRUE);
    lblMaxPeak1()->Hint = design::lblMaxPeak1Hint;
    lblMaxPeak1()->Shortcut = design::ResetPeakShortcut;
    lblMaxPeak1()->OnClick = [this] { lblMaxPeak1Click(); };
    // Starting the reading thread, which keeps the rhythm of the ticks, is the last step of
    // loading the design; the ticks count from here.
    StartReadingThread(std::make_unique<TProbeThread>(
        std::move(probe), design::TimerInterval,
        [window = Handle()] { ::PostMessageW(window, WindowMessage::ProbeAnswered, 0, 0); },
        startThread));
}

TfrmMain1::~TfrmMain1() {
    EndReadingThread();
    window_.reset();
}

void TfrmMain1::CreateControl(const design::Control& control) {
    const HWND parent = ParentOf(control);
    const int n = scale_;
    TControl& created = controls_[design::Index(control.id)];
    HWND& handle = created.window;
    switch (control.kind) {
    case design::Kind::GroupBox: {
        auto box = std::make_unique<TGroupBox>(Frame(), parent, control.left * n, control.top * n,
                                               control.width * n, control.height * n, control.text,
                                               font_.get());
        box->SetScale(font_.get(), n);
        handle = box->Handle();
        created.groupBox = std::move(box);
        break;
    }
    case design::Kind::Gauge: {
        auto gauge = std::make_unique<TGauge>(Frame(), parent, control.left * n, control.top * n,
                                              control.width * n, control.height * n);
        gauge->SetScale(n);
        handle = gauge->Handle();
        created.gauge = std::move(gauge);
        break;
    }
    case design::Kind::Label: {
        auto label = std::make_unique<TLabel>(Frame(), parent, control.left * n, control.top * n,
                                              control.text, font_.get(), design::LineHeight * n);
        handle = label->Handle();
        created.label = std::move(label);
        break;
    }
    case design::Kind::Edit: {
        handle = CreateStandardControl(L"EDIT", WS_TABSTOP | WS_CLIPSIBLINGS | ES_AUTOHSCROLL,
                                       WS_EX_CLIENTEDGE, control, parent, font_.get(), n);
        ::SendMessageW(handle, EM_LIMITTEXT, 0, 0); // no limit but the system's
        created.edit = std::make_unique<TEdit>(Frame(), handle);
        break;
    }
    case design::Kind::CheckBox:
        handle = CreateStandardControl(L"BUTTON", WS_TABSTOP | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX, 0,
                                       control, parent, font_.get(), n);
        created.checkBox = std::make_unique<TCheckBox>(Frame(), handle);
        created.checkBox->SetScale(n);
        break;
    }
    // Later controls cover earlier ones where they overlap, as in the design.
    PlaceBelow(handle, HWND_TOP);
}

// The toggle and the details sit on the window itself; all but the toggle wait hidden.
void TfrmMain1::CreateControl(const design::DetailsControl& control) {
    const int n = scale_;
    TDetailsControl& created = details_[design::Index(control.id)];
    HWND& handle = created.window;
    switch (control.kind) {
    case design::DetailsKind::ToggleButton:
        handle = CreateStandardControl(L"BUTTON",
                                       WS_TABSTOP | WS_CLIPSIBLINGS | BS_CHECKBOX | BS_PUSHLIKE, 0,
                                       control, Handle(), font_.get(), n);
        created.toggle = std::make_unique<TToggleButton>(Frame(), handle);
        created.toggle->SetScale(n);
        break;
    case design::DetailsKind::Graph: {
        auto graph =
            std::make_unique<THistoryGraph>(Frame(), Handle(), control.left * n, control.top * n,
                                            control.width * n, control.height * n, font_.get());
        graph->SetScale(font_.get(), n);
        handle = graph->Handle();
        created.graph = std::move(graph);
        break;
    }
    case design::DetailsKind::Label: {
        auto label = std::make_unique<TLabel>(Frame(), Handle(), control.left * n, control.top * n,
                                              control.text, font_.get(), design::LineHeight * n);
        handle = label->Handle();
        ::ShowWindow(handle, SW_HIDE);
        created.label = std::move(label);
        break;
    }
    }
}

int TfrmMain1::DesignHeight() const {
    return DetailsShown() ? design::DetailsClientHeight : design::ClientHeight;
}

void TfrmMain1::SetDetailsShown(bool shown) {
    if (shown == DetailsShown()) {
        return;
    }
    btnDetails1()->SetOn(shown, shown ? design::FewerDetailsText : design::MoreDetailsText);
    ShowDetails(shown);
    for (const design::DetailsId id : DetailsReadingOrder) {
        ::ShowWindow(Control(id), shown ? SW_SHOWNA : SW_HIDE);
    }
    RECT outer{};
    ::GetWindowRect(Handle(), &outer);
    LayOut(dpi_, &outer);
}

// The design again at the scale of dpi and the text size: the font, every control and the
// window itself. The window keeps its place on its monitor, or takes the one Windows suggests
// when it moves to a monitor of another density.
void TfrmMain1::LayOut(int dpi, const RECT* suggested) {
    dpi_ = dpi;
    const int n = DesignScale(dpi, TextSize::Percent());
    if (n != scale_) {
        scale_ = n;
        // The old font goes only once no control uses it any more.
        decltype(font_) previous(font_.release());
        font_.reset(CreateDesignFont(n));
        const HFONT font = font_.get();
        for (const design::Control& control : design::Controls) {
            const HWND handle = Control(control.id);
            UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
            switch (control.kind) {
            case design::Kind::GroupBox:
                As<TGroupBox*>(control.id)->SetScale(font, n);
                break;
            case design::Kind::Gauge:
                As<TGauge*>(control.id)->SetScale(n);
                break;
            case design::Kind::Label:
                As<TLabel*>(control.id)->SetFont(font, design::LineHeight * n);
                flags |= SWP_NOSIZE; // It has fitted itself to its text.
                break;
            case design::Kind::CheckBox:
                As<TCheckBox*>(control.id)->SetScale(n);
                [[fallthrough]];
            case design::Kind::Edit:
                ::SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
                break;
            }
            ::SetWindowPos(handle, nullptr, control.left * n, control.top * n, control.width * n,
                           control.height * n, flags);
        }
        for (const design::DetailsControl& control : design::DetailsControls) {
            TDetailsControl& details = details_[design::Index(control.id)];
            UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
            switch (control.kind) {
            case design::DetailsKind::ToggleButton:
                details.toggle->SetScale(n);
                ::SendMessageW(details.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
                break;
            case design::DetailsKind::Graph:
                details.graph->SetScale(font, n);
                break;
            case design::DetailsKind::Label:
                details.label->SetFont(font, design::LineHeight * n);
                flags |= SWP_NOSIZE;
                break;
            }
            ::SetWindowPos(details.window, nullptr, control.left * n, control.top * n,
                           control.width * n, control.height * n, flags);
        }
    }
    const int width = design::ClientWidth * n;
    const int height = DesignHeight() * n;
    SIZE outer = WindowDpi::OuterSize(width, height, WindowStyle, WindowExStyle, dpi);
    const POINT corner = suggested != nullptr ? POINT{suggested->left, suggested->top}
                                              : WindowDpi::KeptOnMonitor(Handle(), outer);
    ::SetWindowPos(Handle(), nullptr, corner.x, corner.y, outer.cx, outer.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is not drawn at dpi after all (wine draws every frame at the system's
    // density), the client area is put right by what it lacks.
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (client.right != width || client.bottom != height) {
        outer.cx += width - client.right;
        outer.cy += height - client.bottom;
        ::SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
}

HWND TfrmMain1::ParentOf(const design::Control& control) const {
    return control.parent == design::Parent::GroupBox1 ? GroupBox1()->Handle() : Handle();
}

std::string TfrmMain1::FileText() const {
    return Utf16ToUtf8(WindowText(edtFile1()));
}

bool TfrmMain1::ShowBytesChecked() const {
    return ::SendMessageW(chkShowBytes1(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TfrmMain1::SetCaption(TValueLabel label, const std::string& text) {
    ValueLabel(label)->SetCaption(text);
}

void TfrmMain1::SetPeakProgress(int progress) {
    gPeak1()->SetProgress(progress);
}

void TfrmMain1::SetDetails(const TDetails& details) {
    pbHistory1()->SetHistory(details.history, details.highest);
    pbHistory1()->SetDescription(details.description);
    DetailsLabel(design::DetailsId::lblAverage1)->SetCaption(details.average);
    DetailsLabel(design::DetailsId::lblLastChange1)->SetCaption(details.lastChange);
}

LRESULT TfrmMain1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WindowMessage::ProbeAnswered:
        tmrUpdate1Timer();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == 1 && LOWORD(wParam) == ResetPeakCommand) {
            lblMaxPeak1Click();
            return 0;
        }
        if ((HIWORD(wParam) == 1 && LOWORD(wParam) == DetailsCommand) ||
            (HIWORD(wParam) == BN_CLICKED &&
             reinterpret_cast<HWND>(lParam) == Control(design::DetailsId::btnDetails1))) {
            SetDetailsShown(!DetailsShown());
            return 0;
        }
        // The reading thread wakes this one only when the window could change, so it is
        // told of every new path and display mode.
        if (HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == edtFile1()) {
            tmrUpdate1().SetPath(FileText());
        } else if (HIWORD(wParam) == BN_CLICKED &&
                   reinterpret_cast<HWND>(lParam) == chkShowBytes1()) {
            tmrUpdate1().ShowNextAnswer();
        }
        break;
    case WM_CLOSE:
        // Nothing refuses or delays the close; the window goes when the loop has ended.
        Frame().Terminate();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            Frame().Minimize();
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
        // A new text size comes as a change of settings, and the design follows it as it
        // follows the density.
        if (const int dpi = WindowDpi::Of(Handle());
            DesignScale(dpi, TextSize::Percent()) != scale_) {
            LayOut(dpi, nullptr);
        }
        [[fallthrough]];
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        // Every control takes the scheme's colours when it paints, the path box's border too.
        ::RedrawWindow(Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        break;
    case WM_DROPFILES:
        As<TEdit*>(design::Id::edtFile1)->TakeDrop(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WindowMessage::DpiChanged:
        // Any process can send it: a density no monitor has is ignored, and the suggested
        // place is taken only from a rectangle this window could have.
        if (const std::optional<int> dpi = WindowDpi::Changed(wParam)) {
            const int n = DesignScale(*dpi);
            const std::optional<RECT> suggested =
                WindowDpi::Suggested(lParam, SIZE{design::ClientWidth * n, DesignHeight() * n});
            LayOut(*dpi, suggested ? &*suggested : nullptr);
            icon_->SetDpi(*dpi);
        }
        return 0;
    case WM_ACTIVATE:
        // The focus comes back to where it was, or to the first tab stop.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = ::GetFocus();
            if (focus != nullptr && ::IsChild(Handle(), focus)) {
                focused_ = focus;
            }
        } else {
            ::SetFocus(focused_ != nullptr && ::IsWindow(focused_) ? focused_ : edtFile1());
        }
        return 0;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
