#include "ui/win32/TCheckBox.h"

#include "ui/win32/WindowClass.h"

#include <optional>

namespace trelvane {

namespace {

// The classic box, square, in design pixels.
constexpr int BoxSize = 13;

} // namespace

TCheckBox::TCheckBox(TFrameServices& frame, HWND button) : TBaseWindow(frame) {
    Subclass(button);
}

void TCheckBox::SetScale(int scale) {
    scale_ = scale;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

// Asked of the system's own procedure, so that no message comes back here.
UINT TCheckBox::BoxLook() {
    const auto state = static_cast<UINT>(Default(BM_GETSTATE, 0, 0));
    UINT look = DFCS_BUTTONCHECK;
    if ((state & BST_CHECKED) != 0) {
        look |= DFCS_CHECKED;
    }
    if ((state & BST_PUSHED) != 0) {
        look |= DFCS_PUSHED;
    }
    if (!::IsWindowEnabled(Handle())) {
        look |= DFCS_INACTIVE;
    }
    return look;
}

// The box at the control's left, centred in its height, where the system puts its own.
void TCheckBox::DrawBox(HDC dc) {
    const std::optional<TRgb> outline = SunkenEdgeOutline();
    if (!outline) {
        return;
    }
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const UINT look = BoxLook();
    DrawEnlarged(dc, 0, (client.bottom - BoxSize * scale_) / 2, BoxSize, BoxSize, scale_,
                 SystemBrush(COLOR_BTNFACE), [&](HDC design, RECT box) {
                     ::DrawFrameControl(design, &box, DFC_BUTTON, look);
                     FrameIn(design, box, *outline);
                 });
}

LRESULT TCheckBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        return Default(message, wParam, lParam);
    }
    // The system draws the box at once when a click or a key changes it, not only when the
    // control paints, so a change of look is drawn over as well.
    const UINT before = BoxLook();
    const LRESULT result = Default(message, wParam, lParam);
    if (message == WM_PRINTCLIENT) {
        DrawBox(reinterpret_cast<HDC>(wParam));
    } else if (message == WM_PAINT || BoxLook() != before) {
        const HDC dc = ::GetDC(Handle());
        DrawBox(dc);
        ::ReleaseDC(Handle(), dc);
    }
    return result;
}

} // namespace trelvane
