#pragma once

#include <optional>
#include <string>

namespace trelvane {

// The value labels that the monitor writes.
enum class TValueLabel { lblFileSize1, lblSpeed1, lblMaxPeak1 };

// What the monitor needs of the main window and the application frame. Each front end
// implements it with its own widgets; setting a text or value that is already shown must
// change nothing on screen.
class TMainWindowOps {
public:
    virtual ~TMainWindowOps() = default;

    // The text of edtFile1, exactly as typed (UTF-8).
    virtual std::string FileText() const = 0;
    // Whether chkShowBytes1 is checked.
    virtual bool ShowBytesChecked() const = 0;

    virtual void SetCaption(TValueLabel label, const std::string& text) = 0;
    virtual std::string Caption(TValueLabel label) const = 0;

    // The Progress of gPeak1; the gauge clamps it to 0..100 (see ClampProgress).
    virtual void SetPeakProgress(int progress) = 0;
    // The gauge drawn on the program's taskbar button: the same share while a file is
    // watched, no bar at all (nullopt) while the path names none.
    virtual void SetTaskbarProgress(std::optional<int> progress) = 0;

    // The application title, the text of the program's taskbar entry.
    virtual void SetApplicationTitle(const std::string& title) = 0;
};

} // namespace trelvane
