#pragma once

#include <windows.h>

namespace trelvane::test {

// Sends this program's calls of one imported Windows function to a replacement for as long as
// it lives. The probe is linked into the test program, so its calls go through the same import
// table: a test can see what it asks of Windows, and answer as a system it cannot have here
// would.
class TImportHook {
public:
    TImportHook(const char* function, void* replacement);
    template <class TFunction>
    TImportHook(const char* function, TFunction* replacement)
        : TImportHook(function, reinterpret_cast<void*>(replacement)) {}
    ~TImportHook();
    TImportHook(const TImportHook&) = delete;
    TImportHook& operator=(const TImportHook&) = delete;

    // Whether the program imports the function at all; nothing is replaced when it does not.
    bool Installed() const { return slot_ != nullptr; }
    // The function the import table held before.
    template <class TFunction> TFunction Original() const {
        return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(original_));
    }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

} // namespace trelvane::test
