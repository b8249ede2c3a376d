#pragma once

#include "ui/TValueLabel.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace trelvane {

// The program's name: the window's caption, and the title while no file is watched.
inline constexpr const char* ApplicationName = "Trelvane";

} // namespace trelvane

// The main window's design, shared by every front end so that they cannot drift apart.
namespace trelvane::frmMain1Design {

inline constexpr std::string_view Caption = ApplicationName;
inline constexpr int ClientWidth = 242;
inline constexpr int ClientHeight = 122;

inline constexpr std::string_view FontName = "Tahoma";
// Character height without internal leading, in pixels.
inline constexpr int FontPixelHeight = 11;
// Every label is one line of this height, whatever the font's own metrics say.
inline constexpr int LineHeight = 13;

inline constexpr int TimerInterval = 1000;

// The group box's frame line runs through the middle of its caption's line; the caption
// starts this far in from the box's left edge, on a band of the window's colour as wide as
// its text and one line high, with the text at the band's bottom.
inline constexpr int GroupBoxFrameTop = LineHeight / 2 - 1;
inline constexpr int GroupBoxCaptionLeft = 8;

// Every control of the window, in creation order; a window keeps its controls in an array
// indexed by it.
enum class Id {
    GroupBox1,
    gPeak1,
    lblDispFile1,
    lblDispSpeed1,
    lblSpeed1,
    lblDispMaxPeak1,
    lblMaxPeak1,
    lblDispFileSize1,
    lblFileSize1,
    edtFile1,
    chkShowBytes1,
};

enum class Kind { GroupBox, Gauge, Label, Edit, CheckBox };
enum class Parent { Window, GroupBox1 };

struct Control {
    Id id;
    std::string_view name;
    Kind kind;
    Parent parent;
    int left, top, width, height;
    std::string_view text;
};

// In creation order. Label widths are those of the design-time texts in Tahoma; labels start
// at them and then size themselves to their text, so only their left and top are fixed.
inline constexpr Control Controls[] = {
    {Id::GroupBox1, "GroupBox1", Kind::GroupBox, Parent::Window, 0, 0, 241, 105, "Trelvane"},
    {Id::gPeak1, "gPeak1", Kind::Gauge, Parent::GroupBox1, 204, 80, 23, 12, ""},
    {Id::lblDispFile1, "lblDispFile1", Kind::Label, Parent::GroupBox1, 10, 20, 20, 13, "File:"},
    {Id::lblDispSpeed1, "lblDispSpeed1", Kind::Label, Parent::GroupBox1, 10, 60, 34, 13, "Speed:"},
    {Id::lblSpeed1, "lblSpeed1", Kind::Label, Parent::GroupBox1, 106, 60, 6, 13, "0"},
    {Id::lblDispMaxPeak1, "lblDispMaxPeak1", Kind::Label, Parent::GroupBox1, 8, 80, 50, 13,
     "Max peak:"},
    {Id::lblMaxPeak1, "lblMaxPeak1", Kind::Label, Parent::GroupBox1, 106, 80, 6, 13, "0"},
    {Id::lblDispFileSize1, "lblDispFileSize1", Kind::Label, Parent::GroupBox1, 10, 40, 23, 13,
     "Size:"},
    {Id::lblFileSize1, "lblFileSize1", Kind::Label, Parent::GroupBox1, 106, 40, 6, 13, "0"},
    {Id::edtFile1, "edtFile1", Kind::Edit, Parent::GroupBox1, 108, 20, 121, 17, ""},
    {Id::chkShowBytes1, "chkShowBytes1", Kind::CheckBox, Parent::Window, 0, 108, 97, 13,
     "Show in bytes."},
};

inline constexpr std::size_t ControlCount = std::size(Controls);

constexpr std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
}

// A table is its own index: each control stands at the place of its id.
template <class Control, std::size_t Count>
constexpr bool InIdOrder(const Control (&table)[Count]) {
    for (std::size_t i = 0; i < Count; ++i) {
        if (Index(table[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InIdOrder(Controls));

// The control that shows each of the monitor's value labels.
constexpr Id ControlOf(TValueLabel label) {
    switch (label) {
    case TValueLabel::lblFileSize1:
        return Id::lblFileSize1;
    case TValueLabel::lblSpeed1:
        return Id::lblSpeed1;
    case TValueLabel::lblMaxPeak1:
        break;
    }
    return Id::lblMaxPeak1;
}

// Never shown, as the window shows no hints; screen readers give it as the peak label's
// description.
inline constexpr std::string_view lblMaxPeak1Hint = "Click to reset peak.";

// What screen readers call the gauge, which shows no text of its own.
inline constexpr std::string_view gPeak1AccessibleName = "Speed against peak";

// Each value label's caption, which screen readers read with it.
struct CaptionOf {
    Id caption;
    Id value;
};
inline constexpr CaptionOf Captions[] = {
    {Id::lblDispFileSize1, Id::lblFileSize1},
    {Id::lblDispSpeed1, Id::lblSpeed1},
    {Id::lblDispMaxPeak1, Id::lblMaxPeak1},
};

// The details under the window: a toggle at the right of the bottom strip shows them, and
// the window then grows downward to DetailsClientHeight, its top-left corner kept. Hidden,
// the window is the design above with the toggle in its strip.
enum class DetailsId {
    btnDetails1,
    pbHistory1,
    lblDispAverage1,
    lblAverage1,
    lblDispLastChange1,
    lblLastChange1,
};

enum class DetailsKind { ToggleButton, Graph, Label };

struct DetailsControl {
    DetailsId id;
    std::string_view name;
    DetailsKind kind;
    int left, top, width, height;
    std::string_view text;
};

// In creation order, every one on the window itself; the toggle comes right after
// chkShowBytes1 in the tab order. Labels size themselves to their text as the others do.
inline constexpr DetailsControl DetailsControls[] = {
    {DetailsId::btnDetails1, "btnDetails1", DetailsKind::ToggleButton, 161, 106, 80, 16,
     "More details"},
    {DetailsId::pbHistory1, "pbHistory1", DetailsKind::Graph, 0, 124, 241, 60, ""},
    {DetailsId::lblDispAverage1, "lblDispAverage1", DetailsKind::Label, 10, 188, 44, 13,
     "Average:"},
    {DetailsId::lblAverage1, "lblAverage1", DetailsKind::Label, 106, 188, 6, 13, "0"},
    {DetailsId::lblDispLastChange1, "lblDispLastChange1", DetailsKind::Label, 10, 204, 61, 13,
     "Last change:"},
    {DetailsId::lblLastChange1, "lblLastChange1", DetailsKind::Label, 106, 204, 26, 13, "none"},
};

inline constexpr std::size_t DetailsControlCount = std::size(DetailsControls);

constexpr std::size_t Index(DetailsId id) {
    return static_cast<std::size_t>(id);
}

static_assert(InIdOrder(DetailsControls));

constexpr const DetailsControl& Details(DetailsId id) {
    return DetailsControls[Index(id)];
}

inline constexpr int DetailsClientHeight = 220;

// The toggle's text while the details are hidden and while they show; it toggles with the
// mouse, Space and Alt with this letter, whatever its text.
inline constexpr std::string_view MoreDetailsText = "More details";
inline constexpr std::string_view FewerDetailsText = "Fewer details";
inline constexpr char DetailsKey = 'M';
inline constexpr std::string_view DetailsShortcut = "Alt+M";

// What screen readers call the graph, a chart; its description is the view's.
inline constexpr std::string_view pbHistory1AccessibleName = "Speed history";

// The graph inside pbHistory1: a frame of one pixel, a line for the highest speed's text at
// its top-left, and under it the bars, each tick as wide as TickWidth, the newest against
// the right of the frame. The oldest of a full span is cut by the frame.
inline constexpr int GraphFrame = 1;
inline constexpr int GraphTextLeft = 3;
inline constexpr int TickWidth = 2;

// The value labels of the details and their captions.
inline constexpr DetailsId DetailsCaptions[][2] = {
    {DetailsId::lblDispAverage1, DetailsId::lblAverage1},
    {DetailsId::lblDispLastChange1, DetailsId::lblLastChange1},
};

// The peak's reset from the keyboard, anywhere in the window: Ctrl with this letter.
inline constexpr char ResetPeakKey = 'R';
inline constexpr std::string_view ResetPeakShortcut = "Ctrl+R";

} // namespace trelvane::frmMain1Design
