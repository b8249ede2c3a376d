#include "ui/win32/TEdit.h"

#include "app/win32/TApplication.h"
#include "ui/PathInput.h"

#include <string>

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

TEdit::TEdit(HWND edit)
    : handle_(edit), original_(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(edit, GWLP_WNDPROC))) {
    ::SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
}

TEdit::~TEdit() {
    Release();
}

void TEdit::Release() {
    if (handle_ == nullptr) {
        return;
    }
    ::SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    handle_ = nullptr;
}

void TEdit::TakeDrop(HDROP drop) {
    const TDropRelease release(drop);
    // Wine counts an empty list as one empty name; neither names a file.
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    if (handle_ == nullptr || length == 0) {
        return;
    }
    std::wstring path(length + 1, L'\0');
    path.resize(::DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    Replace(path.c_str(), true);
}

void TEdit::PasteTrimmed() {
    if ((::GetWindowLongW(handle_, GWL_STYLE) & ES_READONLY) != 0) {
        return;
    }
    std::wstring text;
    if (TClipboard(handle_).Text(text)) {
        Replace(PastedText(text).c_str(), false);
    }
}

void TEdit::Replace(const wchar_t* text, bool wholeText) {
    if (wholeText) {
        ::SendMessageW(handle_, EM_SETSEL, 0, -1);
    }
    ::SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

LRESULT CALLBACK TEdit::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TEdit*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->handle_ != window) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    const WNDPROC original = self->original_;
    switch (message) {
    case WM_PASTE:
        return Guarded([self] {
            self->PasteTrimmed();
            return LRESULT{0};
        });
    case WM_NCDESTROY:
        self->Release();
        break;
    default:
        break;
    }
    return ::CallWindowProcW(original, window, message, wParam, lParam);
}

} // namespace trelvane
