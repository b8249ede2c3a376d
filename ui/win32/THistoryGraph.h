#pragma once

#include "ui/TSpeedHistory.h"
#include "ui/win32/TAccessibleWindow.h"
#include "ui/win32/TBaseWindow.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace trelvane {

// The speed history as bars, newest at the right, under a line with the highest speed's
// text: a frame in the gauge's outline colour around the gauge's inside, the bars in its
// band colour, as HistoryBar places them. Screen readers see a chart with a description.
class THistoryGraph : public TBaseWindow<THistoryGraph> {
public:
    // Created hidden.
    THistoryGraph(TFrameServices& frame, HWND parent, int left, int top, int width, int height,
                  HFONT font);

    // Only a change of either redraws.
    void SetHistory(const TSpeedHistory& history, const std::string& highest);
    // What screen readers call the graph, and what they read as its description.
    void SetName(std::string_view name);
    void SetDescription(const std::string& description);
    // Draws the text in font, and every design pixel as a scale x scale block.
    void SetScale(HFONT font, int scale);
    void Paint(HDC dc) const;

private:
    friend class TBaseWindow<THistoryGraph>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    TSpeedHistory history_;
    std::wstring highest_ = L"0";
    std::wstring description_;
    HFONT font_;
    int scale_ = 1;
    // Made when a screen reader first asks; disconnected when the window or the object goes.
    TAccessibleWindow::TOwner accessible_;
};

} // namespace trelvane
