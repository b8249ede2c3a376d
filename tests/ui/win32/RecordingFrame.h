#pragma once

#include "ui/TFrameServices.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace trelvane::test {

// A frame that records what its guard caught, for windows tested without the application.
class RecordingFrame final : public TFrameServices {
public:
    std::vector<std::string> caught;
    void SetApplicationTitle(const std::string&) override {}
    void SetTaskbarProgress(std::optional<int>) override {}

protected:
    void RunGuarded(void (*call)(void* handler), void* handler) noexcept override {
        try {
            call(handler);
        } catch (const std::exception& error) {
            caught.emplace_back(error.what());
        }
    }
};

} // namespace trelvane::test
