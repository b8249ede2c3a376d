#pragma once

#include <windows.h>

namespace trelvane {

// A function that only some versions of Windows have, or null where module lacks it.
template <class TFunction> TFunction LookUpFunction(HMODULE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<TFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

} // namespace trelvane
