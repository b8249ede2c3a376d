#pragma once

#include <string_view>

// The main window's design, shared by every front end so that they cannot drift apart.
namespace trelvane::frmMain1Design {

inline constexpr std::string_view Caption = "Trelvane";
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

enum class Kind { GroupBox, Gauge, Label, Edit, CheckBox };
enum class Parent { Window, GroupBox1 };

struct Control {
    std::string_view name;
    Kind kind;
    Parent parent;
    int left, top, width, height;
    std::string_view text;
};

// In creation order. Label widths are those of the design-time texts in Tahoma; labels size
// themselves to their text, so only their left and top are fixed.
inline constexpr Control Controls[] = {
    {"GroupBox1", Kind::GroupBox, Parent::Window, 0, 0, 241, 105, "Trelvane"},
    {"gPeak1", Kind::Gauge, Parent::GroupBox1, 204, 80, 23, 12, ""},
    {"lblDispFile1", Kind::Label, Parent::GroupBox1, 10, 20, 20, 13, "File:"},
    {"lblDispSpeed1", Kind::Label, Parent::GroupBox1, 10, 60, 34, 13, "Speed:"},
    {"lblSpeed1", Kind::Label, Parent::GroupBox1, 106, 60, 6, 13, "0"},
    {"lblDispMaxPeak1", Kind::Label, Parent::GroupBox1, 8, 80, 50, 13, "Max peak:"},
    {"lblMaxPeak1", Kind::Label, Parent::GroupBox1, 106, 80, 6, 13, "0"},
    {"lblDispFileSize1", Kind::Label, Parent::GroupBox1, 10, 40, 23, 13, "Size:"},
    {"lblFileSize1", Kind::Label, Parent::GroupBox1, 106, 40, 6, 13, "0"},
    {"edtFile1", Kind::Edit, Parent::GroupBox1, 108, 20, 121, 17, ""},
    {"chkShowBytes1", Kind::CheckBox, Parent::Window, 0, 108, 97, 13, "Show in bytes."},
};

// Stored on the peak label but never shown: the window shows no hints.
inline constexpr std::string_view lblMaxPeak1Hint = "Click to reset peak.";

} // namespace trelvane::frmMain1Design
