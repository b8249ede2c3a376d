#pragma once

#include <windows.h>

#include <shellapi.h>

namespace trelvane {

// Windows' own EDIT as the path box: a paste, from the keys or the context menu, leaves
// out the pasted text's trailing line breaks, and a file dropped on the window replaces
// the whole text.
class TEdit {
public:
    explicit TEdit(HWND edit);
    ~TEdit();
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    HWND Handle() const { return handle_; }

    // Puts the first file of a drop in the box, as one step the user can undo, and
    // releases the drop.
    void TakeDrop(HDROP drop);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PasteTrimmed();
    void Replace(const wchar_t* text, bool wholeText);
    void Release();

    HWND handle_;
    WNDPROC original_;
};

} // namespace trelvane
