#pragma once

#include "ui/GaugeRule.h"
#include "ui/TMainWindowOps.h"
#include "ui/TMonitor.h"
#include "ui/TProbeSchedule.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace trelvane::test {

// Records what the monitor does to the window, the way a real window would show it.
class FakeWindow : public TMainWindowOps {
public:
    std::string path;
    bool showBytes = false;
    std::map<TValueLabel, std::string> captions{{TValueLabel::lblFileSize1, "0"},
                                                {TValueLabel::lblSpeed1, "0"},
                                                {TValueLabel::lblMaxPeak1, "0"}};
    std::map<TValueLabel, int> writes;
    int progress = 0;
    std::string title = "Trelvane";
    // The last state handed to the taskbar button, and how many were.
    std::optional<int> taskbar;
    int taskbarWrites = 0;

    std::string FileText() const override { return path; }
    bool ShowBytesChecked() const override { return showBytes; }
    void SetCaption(TValueLabel label, const std::string& text) override {
        captions[label] = text;
        ++writes[label];
    }
    std::string Caption(TValueLabel label) const override { return captions.at(label); }
    void SetPeakProgress(int value) override { progress = ClampProgress(value); }
    void SetApplicationTitle(const std::string& text) override { title = text; }
    void SetTaskbarProgress(std::optional<int> value) override {
        taskbar = value;
        ++taskbarWrites;
    }

    const std::string& size() const { return captions.at(TValueLabel::lblFileSize1); }
    const std::string& speed() const { return captions.at(TValueLabel::lblSpeed1); }
    const std::string& peak() const { return captions.at(TValueLabel::lblMaxPeak1); }
    int peakWrites() const {
        const auto found = writes.find(TValueLabel::lblMaxPeak1);
        return found == writes.end() ? 0 : found->second;
    }
};

using TSizeQuestion = std::function<ByteCount(const std::string& path)>;

// A probe whose size, where there is a file, comes from size while it is set, so that a
// test can answer it otherwise for a while; size must outlive the probe.
inline TProbeReader SwitchableProbe(const TSizeQuestion& size) {
    return [&size](const std::string& path) {
        const TLook look = ProbeFile(path);
        if (!look.NamesFile() || !size) {
            return look;
        }
        return TLook::Sized(path, size(path));
    };
}

} // namespace trelvane::test
