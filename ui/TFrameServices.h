#pragma once

#include <optional>
#include <string>
#include <type_traits>

namespace trelvane {

// What a window needs of the application frame above it. The frame implements it and hands
// it to the window, so that the window does not depend on the frame.
class TFrameServices {
public:
    // The text of the program's taskbar entry. Setting the text it already holds changes
    // nothing.
    virtual void SetApplicationTitle(const std::string& title) = 0;
    // The gauge on the program's taskbar button: a share of 0..100, or no bar (nullopt).
    // The window hands in a tick's bar only when it changed; the state already shown
    // changes nothing.
    virtual void SetTaskbarProgress(std::optional<int> progress) = 0;

    // Runs one handler; an error escaping it is reported by the frame and the program
    // carries on. Errors must not unwind through the toolkit, so every handler runs under
    // this.
    template <class THandler> void Guard(THandler&& handler) noexcept {
        using TCallable = std::remove_reference_t<THandler>;
        RunGuarded([](void* callable) { (*static_cast<TCallable*>(callable))(); },
                   const_cast<void*>(static_cast<const void*>(&handler)));
    }

protected:
    ~TFrameServices() = default;

    virtual void RunGuarded(void (*call)(void* handler), void* handler) noexcept = 0;
};

} // namespace trelvane
