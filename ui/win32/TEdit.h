#pragma once

#include "ui/win32/TBaseWindow.h"

#include <windows.h>

#include <shellapi.h>

namespace trelvane {

// Windows' own EDIT as the path box: a paste, from the keys or the context menu, leaves
// out the pasted text's trailing line breaks, and a file dropped on the window replaces
// the whole text. Where the scheme's edge colours leave its sunken border unseen against the
// window, the border's outer line is drawn again in the text colour.
class TEdit : public TBaseWindow<TEdit> {
public:
    TEdit(TFrameServices& frame, HWND edit);

    // Puts the first file of a drop in the box, as one step the user can undo, and
    // releases the drop.
    void TakeDrop(HDROP drop);

private:
    friend class TBaseWindow<TEdit>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PasteTrimmed();
    void OutlineBorder() const;
    void Replace(const wchar_t* text, bool wholeText);
};

} // namespace trelvane
