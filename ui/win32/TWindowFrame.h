#pragma once

#include "ui/TFrameServices.h"

#include <windows.h>

namespace trelvane {

// What the main window needs of the Windows application frame besides the common services.
class TWindowFrame : public TFrameServices {
public:
    // The hidden window that stands for the program on the taskbar and owns the main window.
    virtual HWND OwnerWindow() const = 0;
    // Ends the message loop.
    virtual void Terminate() = 0;
    // Minimises the program to its taskbar entry.
    virtual void Minimize() = 0;

protected:
    ~TWindowFrame() = default;
};

} // namespace trelvane
