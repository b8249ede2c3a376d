#include "ui/win32/TEdit.h"

#include "ui/PathInput.h"
#include "ui/win32/WindowClass.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <shellapi.h>
#include <shlobj.h>

namespace trelvane {

namespace {

// Every drop is released, whatever happens while it is read.
class TDropRelease {
public:
    explicit TDropRelease(HDROP drop) : drop_(drop) {}
    ~TDropRelease() { ::DragFinish(drop_); }
    TDropRelease(const TDropRelease&) = delete;
    TDropRelease& operator=(const TDropRelease&) = delete;

private:
    HDROP drop_;
};

// Whether drop is a list of names as the shell makes one, in this process: a DROPFILES header,
// then names, each ended by a nul, and one nul more, all inside the block (an empty list may
// be the one nul). Another process can post WM_DROPFILES with any handle, and the names are
// read up to their nul wherever that lies.
bool IsDropList(HDROP drop) {
    const SIZE_T size = ::GlobalSize(drop);
    if (size < sizeof(DROPFILES)) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(::GlobalLock(drop));
    if (bytes == nullptr) {
        return false;
    }
    DROPFILES header{};
    std::memcpy(&header, bytes, sizeof header);
    bool ended = false;
    if (header.pFiles >= sizeof(DROPFILES) && header.pFiles < size) {
        const SIZE_T unit = header.fWide ? sizeof(wchar_t) : 1;
        bool previousNul = true; // a nul first ends an empty list
        for (SIZE_T at = header.pFiles; at + unit <= size && !ended; at += unit) {
            const bool nul = bytes[at] == 0 && (unit == 1 || bytes[at + 1] == 0);
            ended = nul && previousNul;
            previousNul = nul;
        }
    }
    ::GlobalUnlock(drop);
    return ended;
}

class TClipboard {
public:
    explicit TClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~TClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    // Nothing when the clipboard is busy or holds no text.
    bool Text(std::wstring& text) const {
        if (!open_) {
            return false;
        }
        const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
        const auto* chars =
            data != nullptr ? static_cast<const wchar_t*>(::GlobalLock(data)) : nullptr;
        if (chars == nullptr) {
            return false;
        }
        text = chars;
        ::GlobalUnlock(data);
        return true;
    }

private:
    bool open_;
};

} // namespace

TEdit::TEdit(TFrameServices& frame, HWND edit) : TBaseWindow(frame) {
    Subclass(edit);
}

void TEdit::TakeDrop(HDROP drop) {
    // A handle that holds no drop list is not freed either: it is not the drop's to free.
    if (!IsDropList(drop)) {
        return;
    }
    const TDropRelease release(drop);
    // Wine counts an empty list as one empty name; neither names a file.
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    if (length == 0) {
        return;
    }
    std::wstring path(length + 1, L'\0');
    path.resize(::DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    Replace(path.c_str(), true);
}

void TEdit::PasteTrimmed() {
    if ((::GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0) {
        return;
    }
    std::wstring text;
    if (TClipboard(Handle()).Text(text)) {
        Replace(PastedText(text).c_str(), false);
    }
}

void TEdit::Replace(const wchar_t* text, bool wholeText) {
    if (wholeText) {
        ::SendMessageW(Handle(), EM_SETSEL, 0, -1);
    }
    ::SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

// The outer of the border's two lines, over what the system drew.
void TEdit::OutlineBorder() const {
    const std::optional<TRgb> outline = SunkenEdgeOutline();
    if (!outline) {
        return;
    }
    RECT window{};
    RECT client{};
    ::GetWindowRect(Handle(), &window);
    ::GetClientRect(Handle(), &client);
    RECT line{0, 0, window.right - window.left, window.bottom - window.top};
    const LONG thickness = std::max(LONG{1}, (line.right - client.right) / 4);
    const HDC dc = ::GetWindowDC(Handle());
    for (LONG i = 0; i < thickness; ++i) {
        FrameIn(dc, line, *outline);
        ::InflateRect(&line, -1, -1);
    }
    ::ReleaseDC(Handle(), dc);
}

LRESULT TEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PASTE:
        PasteTrimmed();
        return 0;
    case WM_NCPAINT: {
        const LRESULT result = Default(message, wParam, lParam);
        OutlineBorder();
        return result;
    }
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
