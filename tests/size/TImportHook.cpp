/*
 * Redirects an imported function by changing its address in the program's own import table. The
 * constructor finds the slot by the function's name, keeps the address it holds and stores the
 * replacement; the destructor puts the kept address back. Without a matching import the slot is
 * null and both leave the table alone.
 */
#include "TImportHook.h"

#include <cstring>

namespace trelvane::test {

namespace {

// The import-table slot through which this program calls function, looked up by name.
void** ImportSlot(const char* function) {
    // A null name gives the base address of the program itself, to which the table's offsets are
    // relative.
    auto* const base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return nullptr;
    }
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         dll->Name != 0; ++dll) {
        if (dll->OriginalFirstThunk == 0) {
            continue; // no names to go by
        }
        const auto* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        // The two arrays run in parallel: the loader puts addresses into one while the other keeps
        // the names, so they must advance together.
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if ((names->u1.Ordinal & IMAGE_ORDINAL_FLAG) != 0) {
                continue;
            }
            const auto* named =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(named->Name), function) == 0) {
                return reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
    }
    return nullptr;
}

// The page may be read-only, so it is made writable for this one store. If that is refused, the
// slot keeps its value.
void Write(void** slot, void* value) {
    DWORD protection = 0;
    if (::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
        *slot = value;
        ::VirtualProtect(slot, sizeof *slot, protection, &protection);
        ::FlushInstructionCache(::GetCurrentProcess(), slot, sizeof *slot);
    }
}

} // namespace

TImportHook::TImportHook(const char* function, void* replacement) : slot_(ImportSlot(function)) {
    if (slot_ != nullptr) {
        original_ = *slot_;
        Write(slot_, replacement);
    }
}

TImportHook::~TImportHook() {
    if (slot_ != nullptr) {
        // Hooks on the same function must end in reverse order, as each puts back what it found.
        Write(slot_, original_);
    }
}

} // namespace trelvane::test
