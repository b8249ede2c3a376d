#include "size/DecimalSeparator.h"

#include "size/win32/Utf16.h"

#include <windows.h>

namespace trelvane {

namespace {

std::string ReadSeparator() {
    wchar_t symbol[8] = {};
    const int length = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                                        sizeof symbol / sizeof *symbol);
    const std::wstring_view text(symbol, length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return FirstCharacterOr(Utf16ToUtf8(text), ".");
}

// Asking the locale at every figure would cost a system call each; the frame calls
// RefreshDecimalSeparator when Windows announces a change of settings.
std::string& CachedSeparator() {
    static std::string separator = ReadSeparator();
    return separator;
}

} // namespace

std::string DecimalSeparator() {
    return CachedSeparator();
}

void RefreshDecimalSeparator() {
    CachedSeparator() = ReadSeparator();
}

} // namespace trelvane
