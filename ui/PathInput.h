#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelvane {

// What a paste puts into edtFile1: the pasted text without its trailing line breaks. A
// path copied from a terminal often ends in one, and in a one-line box it would stay as an
// invisible blank that names no file. Everything else stays exactly as it came, blanks
// included: a file name may end in one.
std::string PastedText(std::string_view text);
std::wstring PastedText(std::wstring_view text);

// The path a dropped file's address names, as the bytes it spells: a "file:" address with no
// host or "localhost", an absolute path and well-formed escapes; its query and fragment are
// no part of the path. Nothing for any other address, a host of another machine among them,
// or one whose path holds a zero byte, which no file's name can.
std::optional<std::string> LocalFileBytes(std::string_view address);

} // namespace trelvane
