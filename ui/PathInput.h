#pragma once

#include <string>
#include <string_view>

namespace trelvane {

// What a paste puts into edtFile1: the pasted text without its trailing line breaks. A
// path copied from a terminal often ends in one, and in a one-line box it would stay as an
// invisible blank that names no file. Everything else stays exactly as it came, blanks
// included: a file name may end in one.
std::string PastedText(std::string_view text);
std::wstring PastedText(std::wstring_view text);

} // namespace trelvane
