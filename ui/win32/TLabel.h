#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/win32/TAccessibleWindow.h"
#include "ui/win32/TBaseWindow.h"

#include <windows.h>

namespace trelvane {

// A STATIC label that sizes itself to its text: one line, as wide as the text and one line
// high, growing and shrinking to the right of its left edge.
class TLabel : public TBaseWindow<TLabel> {
public:
    TLabel(TFrameServices& frame, HWND parent, int left, int top, std::string_view text, HFONT font,
           int lineHeight);

    std::string Caption() const;
    // The label takes the new size at once; the text it already shows changes nothing.
    void SetCaption(const std::string& text);
    // Measures and draws the text in font from now on, one line of lineHeight.
    void SetFont(HFONT font, int lineHeight);

    // A press of the left button and its release inside the label, or a screen reader's
    // "Press", the label's default action while OnClick is set.
    std::function<void()> OnClick;
    // The window shows no hints; screen readers read it as the label's description.
    std::string Hint;
    // The key that clicks the label, which screen readers give as its shortcut.
    std::string Shortcut;

private:
    friend class TBaseWindow<TLabel>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::wstring WideCaption() const;
    void AdjustSize();

    HFONT font_;
    int lineHeight_;
    bool pressed_ = false;
    // Made when a screen reader first asks; disconnected when the window or the object goes.
    TAccessibleWindow::TOwner accessible_;
};

} // namespace trelvane
