#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <windows.h>

// The objects of this thread's windows. Windows keeps a word of user data with each window,
// but any process may set it, so the program keeps its own list: a message reaches only the
// object its window was made or taken over for. A window's messages always arrive on the
// thread that made it, so each thread has a list of its own.
namespace trelvane::WindowObjects {

using TList = std::vector<std::pair<HWND, void*>>;

inline TList& OfThisThread() {
    thread_local TList list;
    return list;
}

inline void* Find(HWND window) {
    for (const auto& [known, object] : OfThisThread()) {
        if (known == window) {
            return object;
        }
    }
    return nullptr;
}

inline void Remove(HWND window) {
    std::erase_if(OfThisThread(), [window](const auto& entry) { return entry.first == window; });
}

// Throws std::bad_alloc when the list cannot grow.
inline void Add(HWND window, void* object) {
    Remove(window);
    OfThisThread().emplace_back(window, object);
}

} // namespace trelvane::WindowObjects
