/*
 * Shows a speed history as bars with one line of text over them, and describes the chart to screen
 * readers. The setters store what they are given; a new history, text, font or scale then
 * invalidates the window, and the drawing waits for HandleMessage to reach Paint through
 * PaintMessage. The description is not drawn: it goes to accessible_, or stays in description_
 * until that object is set up.
 */
#include "ui/win32/THistoryGraph.h"

#include "ui/HistoryGraph.h"
#include "ui/frmMain1Design.h"
#include "ui/win32/WindowClass.h"

#include <stdexcept>

namespace trelvane {

namespace {

namespace design = frmMain1Design;

constexpr const wchar_t* ClassName = L"THistoryGraph";

} // namespace

THistoryGraph::THistoryGraph(TFrameServices& frame, HWND parent, int left, int top, int width,
                             int height, HFONT font)
    : TBaseWindow(frame), font_(font) {
    if (Create(ClassName, nullptr, nullptr, 0, L"", WS_CHILD | WS_CLIPSIBLINGS, left, top, width,
               height, parent) == nullptr) {
        throw std::runtime_error("Cannot create the speed history");
    }
}

void THistoryGraph::SetHistory(const TSpeedHistory& history, const std::string& highest) {
    std::wstring text = Wide(highest);
    // Both are compared, since the text can change while the bars stay the same, and the other way
    // round.
    if (history == history_ && text == highest_) {
        return;
    }
    history_ = history;
    highest_ = std::move(text);
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void THistoryGraph::SetName(std::string_view name) {
    // The standard object names a window after its text, which the graph never draws.
    ::SetWindowTextW(Handle(), Wide(name).c_str());
}

void THistoryGraph::SetDescription(const std::string& description) {
    std::wstring text = Wide(description);
    if (text == description_) {
        return;
    }
    description_ = std::move(text);
    // With no object yet there is nothing to update: HandleMessage hands over description_ when it
    // sets one up.
    if (accessible_) {
        accessible_->SetDescription(description_);
    }
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void THistoryGraph::SetScale(HFONT font, int scale) {
    // The font is borrowed: Paint selects it each time, so it must live until another one is set
    // here.
    font_ = font;
    scale_ = scale;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void THistoryGraph::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int n = scale_;
    // The scheme's colours as they are now: the window paints again when they change.
    const TGaugeColours colours = SchemeGaugeColours();
    // The outline and the fill inside it cover the whole client area, so the invalidations can
    // pass FALSE for erasing.
    OutlineArea(dc, client.right, client.bottom, design::GraphFrame * n, colours.outline);
    const int frame = design::GraphFrame * n;
    FillArea(dc, frame, frame, client.right - frame, client.bottom - frame, colours.inside);
    for (int i = 0; i < history_.Count(); ++i) {
        const TGraphRect bar = HistoryBar(history_, i, n);
        FillArea(dc, bar.left, bar.top, bar.right, bar.bottom, colours.band);
    }
    // Drawn after the bars, so the text lies over any bar that reaches its line.
    RECT line{design::GraphTextLeft * n, frame, client.right - frame,
              frame + design::LineHeight * n};
    // The former font is put back at the end, so that dc does not go on holding font_, which its
    // owner may replace and delete.
    const HGDIOBJ previous = ::SelectObject(dc, font_);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(colours.outline.r, colours.outline.g, colours.outline.b));
    ::DrawTextW(dc, highest_.c_str(), static_cast<int>(highest_.size()), &line,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, previous);
}

LRESULT THistoryGraph::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto painted =
            PaintMessage(Handle(), message, wParam, [this](HDC dc) { Paint(dc); })) {
        return *painted;
    }
    // The role and the current description are given here, so a description set before the object
    // existed still reaches it.
    if (const auto answer = TAccessibleWindow::AnswerMessage(
            accessible_, Handle(), message, wParam, lParam, [this](TAccessibleWindow& object) {
                object.SetRole(ROLE_SYSTEM_CHART);
                object.SetDescription(description_);
            })) {
        return *answer;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
