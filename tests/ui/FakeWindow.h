#pragma once

#include "ui/GaugeRule.h"
#include "ui/TFrameServices.h"
#include "ui/TMainWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace trelvane::test {

// Records what a window hands its frame: the title, the taskbar button's bar and the errors
// its handlers raised.
class FakeFrame : public TFrameServices {
public:
    std::string title = "Trelvane";
    // The last state handed to the taskbar button, and how many were.
    std::optional<int> taskbar;
    int taskbarWrites = 0;
    int errors = 0;

    void SetApplicationTitle(const std::string& text) override { title = text; }
    void SetTaskbarProgress(std::optional<int> value) override {
        taskbar = value;
        ++taskbarWrites;
    }

protected:
    void RunGuarded(void (*call)(void* handler), void* handler) noexcept override {
        try {
            call(handler);
        } catch (...) {
            ++errors;
        }
    }
};

// A main window without widgets: it draws what it is handed the way a real window would
// show it, and counts the draws.
class FakeWindow : public FakeFrame, public TMainWindow {
public:
    std::string path;
    bool showBytes = false;
    std::map<TValueLabel, std::string> captions{{TValueLabel::lblFileSize1, "0"},
                                                {TValueLabel::lblSpeed1, "0"},
                                                {TValueLabel::lblMaxPeak1, "0"}};
    std::map<TValueLabel, int> writes;
    int progress = 0;
    // The details last drawn, and how many times they were.
    TDetails details;
    int detailsWrites = 0;

    // A reading thread that never reads, for tests that tick the window themselves but need
    // it to be told of the details.
    void StartIdleReading() {
        StartReadingThread(std::make_unique<TProbeThread>(
            ProbeFile, 1000, [] {}, [](std::function<void()>) { return true; }));
    }

    std::string FileText() const { return path; }
    bool ShowBytesChecked() const override { return showBytes; }
    void SetCaption(TValueLabel label, const std::string& text) override {
        captions[label] = text;
        ++writes[label];
    }
    void SetPeakProgress(int value) override { progress = ClampProgress(value); }
    void SetDetails(const TDetails& value) override {
        details = value;
        ++detailsWrites;
    }
    TFrameServices& Frame() override { return *this; }

    const std::string& size() const { return captions.at(TValueLabel::lblFileSize1); }
    const std::string& speed() const { return captions.at(TValueLabel::lblSpeed1); }
    const std::string& peak() const { return captions.at(TValueLabel::lblMaxPeak1); }
};

} // namespace trelvane::test
