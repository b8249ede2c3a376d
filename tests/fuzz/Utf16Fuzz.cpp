// Feeds arbitrary bytes to the conversion from UTF-8 (with lone surrogates, as WTF-8 writes
// them) to UTF-16, and the same bytes read as 16-bit units to the conversion back, and checks
// that every name Windows can hold has exactly one spelling inside the program.
#include "size/win32/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Bytes that are taken name units that are spelt as those very bytes: no second spelling.
    if (const std::optional<std::wstring> wide = trelvane::Utf8ToUtf16(bytes)) {
        Check(wide->size() <= bytes.size());
        for (const wchar_t unit : *wide) {
            Check(static_cast<std::uint32_t>(unit) <= 0xFFFF);
        }
        Check(trelvane::Utf16ToUtf8(*wide) == bytes);
    }

    // Any sequence of units, lone surrogates included, comes back unchanged.
    std::wstring units;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        units += static_cast<wchar_t>(data[at] | data[at + 1] << 8);
    }
    const std::string narrow = trelvane::Utf16ToUtf8(units);
    Check(trelvane::Utf8ToUtf16(narrow) == units);
    return 0;
}
