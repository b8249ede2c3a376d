#pragma once

#include "size/win32/Utf16.h"
#include "ui/EdgeColours.h"

#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

// The small layer every window of the program stands on: its class, registered once, and
// the helpers its painting and reading use.
namespace trelvane {

inline HINSTANCE ModuleInstance() {
    return ::GetModuleHandleW(nullptr);
}

// iconName names an icon resource of the program, for the caption and the taskbar.
inline void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background,
                                const wchar_t* iconName = nullptr) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (::GetClassInfoExW(ModuleInstance(), name, &windowClass)) {
        return;
    }
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ModuleInstance();
    if (iconName != nullptr) {
        windowClass.hIcon = static_cast<HICON>(
            ::LoadImageW(ModuleInstance(), iconName, IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                         ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        windowClass.hIconSm = static_cast<HICON>(
            ::LoadImageW(ModuleInstance(), iconName, IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                         ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

// A text of the program's own, as Windows takes it; one that is not UTF-8 shows as nothing.
inline std::wstring Wide(std::string_view text) {
    return Utf8ToUtf16(text).value_or(L"");
}

// A window's text; it works across processes too, for the program's own classes.
inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Answers WM_PAINT by handing the window's paint DC to paint. The paint ends even when
// paint fails, so that a failed paint is not asked for again and again.
template <class TPaint> LRESULT PaintWindow(HWND window, TPaint&& paint) {
    struct TPaintSession {
        HWND window;
        PAINTSTRUCT state{};
        HDC dc = ::BeginPaint(window, &state);
        ~TPaintSession() { ::EndPaint(window, &state); }
    } session{window};
    paint(session.dc);
    return 0;
}

// What a window that paints every pixel itself does with message: no erase, its paint on
// WM_PAINT and into the DC that WM_PRINTCLIENT hands it. Nothing for every other message.
template <class TPaint>
std::optional<LRESULT> PaintMessage(HWND window, UINT message, WPARAM wParam, TPaint&& paint) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintWindow(window, paint);
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return std::nullopt;
    }
}

// The system's colour brushes belong to the system and need no freeing.
inline HBRUSH SystemBrush(int colour) {
    return ::GetSysColorBrush(colour);
}

inline TRgb SystemColour(int index) {
    const COLORREF colour = ::GetSysColor(index);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The outline the system's sunken edge (a check box's box, an edit box's border) and its
// etched one (a group box's frame) each need in the scheme as it is now, on the window's face.
inline std::optional<TRgb> SunkenEdgeOutline() {
    return BoundaryOutline(SystemColour(COLOR_BTNFACE), SystemColour(COLOR_WINDOWTEXT),
                           {SystemColour(COLOR_BTNSHADOW), SystemColour(COLOR_3DDKSHADOW),
                            SystemColour(COLOR_BTNHIGHLIGHT), SystemColour(COLOR_3DLIGHT)});
}
inline std::optional<TRgb> EtchedEdgeOutline() {
    return BoundaryOutline(SystemColour(COLOR_BTNFACE), SystemColour(COLOR_WINDOWTEXT),
                           {SystemColour(COLOR_BTNSHADOW), SystemColour(COLOR_BTNHIGHLIGHT)});
}

// The gauge's colours in the scheme as it is now; the graph takes the same.
inline TGaugeColours SchemeGaugeColours() {
    return GaugeColours({SystemColour(COLOR_BTNFACE), SystemColour(COLOR_WINDOWTEXT),
                         SystemColour(COLOR_BTNFACE), SystemColour(COLOR_BTNSHADOW),
                         SystemColour(COLOR_HIGHLIGHT)});
}

// Fills the rectangle from left, top to right, bottom, right and bottom excluded; an empty
// one paints nothing.
inline void FillArea(HDC dc, int left, int top, int right, int bottom, TRgb colour) {
    if (right > left && bottom > top) {
        const RECT area{left, top, right, bottom};
        ::SetDCBrushColor(dc, RGB(colour.r, colour.g, colour.b));
        ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    }
}

// A line thickness pixels wide around the inside of the area from 0, 0 to width, height.
inline void OutlineArea(HDC dc, int width, int height, int thickness, TRgb colour) {
    const int n = thickness;
    FillArea(dc, 0, 0, width, n, colour);
    FillArea(dc, 0, height - n, width, height, colour);
    FillArea(dc, 0, n, n, height - n, colour);
    FillArea(dc, width - n, n, width, height - n, colour);
}

// A line of one pixel around the inside of rect.
inline void FrameIn(HDC dc, const RECT& rect, TRgb colour) {
    ::SetDCBrushColor(dc, RGB(colour.r, colour.g, colour.b));
    ::FrameRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// Has draw(dc, rect) paint a picture of width x height design pixels, then puts it in dc at
// left, top with each design pixel a block of scale x scale, so that every line drawn stays
// whole pixels thick. Above scale 1 the picture starts filled with background.
template <class TDraw>
void DrawEnlarged(HDC dc, int left, int top, int width, int height, int scale, HBRUSH background,
                  TDraw&& draw) {
    if (scale == 1) {
        draw(dc, RECT{left, top, left + width, top + height});
        return;
    }
    const HDC design = ::CreateCompatibleDC(dc);
    const HBITMAP picture = ::CreateCompatibleBitmap(dc, width, height);
    const HGDIOBJ previous = ::SelectObject(design, picture);
    const RECT all{0, 0, width, height};
    ::FillRect(design, &all, background);
    draw(design, all);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, left, top, width * scale, height * scale, design, 0, 0, width, height,
                 SRCCOPY);
    ::SelectObject(design, previous);
    ::DeleteObject(picture);
    ::DeleteDC(design);
}

// A class background of a system colour, looked up at each erase: a brush handle taken at
// registration does not follow a change of scheme everywhere (wine replaces its brushes).
inline HBRUSH ClassBrush(int colour) {
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colour + 1));
}

} // namespace trelvane
