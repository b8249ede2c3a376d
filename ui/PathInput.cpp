#include "ui/PathInput.h"

namespace trelvane {

namespace {

template <class TChar>
std::basic_string<TChar> WithoutTrailingLineBreaks(std::basic_string_view<TChar> text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == TChar('\n') || text[end - 1] == TChar('\r'))) {
        --end;
    }
    return std::basic_string<TChar>(text.substr(0, end));
}

} // namespace

std::string PastedText(std::string_view text) {
    return WithoutTrailingLineBreaks(text);
}

std::wstring PastedText(std::wstring_view text) {
    return WithoutTrailingLineBreaks(text);
}

} // namespace trelvane
