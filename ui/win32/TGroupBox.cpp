#include "ui/win32/TGroupBox.h"

#include "ui/frmMain1Design.h"
#include "ui/win32/WindowClass.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace trelvane {

namespace {

constexpr const wchar_t* ClassName = L"TGroupBox";

} // namespace

// The etched frame is drawn at design size and enlarged, so that each of its one-pixel lines
// becomes a block of whole pixels, corners included. Where neither of its lines stands out
// from the window, its outer line takes the text colour.
void TGroupBox::DrawFrame(HDC dc, const RECT& frame) const {
    const std::optional<TRgb> outline = EtchedEdgeOutline();
    DrawEnlarged(dc, frame.left, frame.top, (frame.right - frame.left) / scale_,
                 (frame.bottom - frame.top) / scale_, scale_, SystemBrush(COLOR_BTNFACE),
                 [&outline](HDC design, RECT edge) {
                     ::DrawEdge(design, &edge, EDGE_ETCHED, BF_RECT);
                     if (outline) {
                         FrameIn(design, edge, *outline);
                     }
                 });
}

TGroupBox::TGroupBox(TFrameServices& frame, HWND parent, int left, int top, int width, int height,
                     std::string_view text, HFONT font)
    : TBaseWindow(frame), font_(font) {
    if (Create(ClassName, ClassBrush(COLOR_BTNFACE), nullptr, WS_EX_CONTROLPARENT,
               Wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, left,
               top, width, height, parent) == nullptr) {
        throw std::runtime_error("Cannot create the group box");
    }
    ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void TGroupBox::SetScale(HFONT font, int scale) {
    font_ = font;
    scale_ = scale;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TGroupBox::Paint(HDC dc) const {
    const HGDIOBJ previous = ::SelectObject(dc, font_);
    RECT frame{};
    ::GetClientRect(Handle(), &frame);
    frame.top = frmMain1Design::GroupBoxFrameTop * scale_;
    DrawFrame(dc, frame);

    const std::wstring text = WindowText(Handle());
    if (!text.empty()) {
        RECT caption{frmMain1Design::GroupBoxCaptionLeft * scale_, 0, 0, 0};
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                    DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        caption.top = 0;
        caption.bottom = frmMain1Design::LineHeight * scale_;
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                    DT_LEFT | DT_BOTTOM | DT_SINGLELINE);
    }
    ::SelectObject(dc, previous);
}

LRESULT TGroupBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        return PaintWindow(Handle(), [this](HDC dc) { Paint(dc); });
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_COMMAND:
        // What the controls inside have to say is for the window, as if they were its own.
        return ::SendMessageW(::GetParent(Handle()), message, wParam, lParam);
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
