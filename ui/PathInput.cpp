/*
 * Trims pasted paths and decodes dropped file addresses into raw bytes. LocalFileBytes works in a
 * fixed order: scheme, query and fragment, host, leading slash, then escapes, giving up with an
 * empty result at the first part that does not fit.
 */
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

namespace {

// Letters compared without regard to case, as an address's scheme and host are.
bool SameLetters(std::string_view text, std::string_view lower) {
    // Only text is folded, so lower must already be in lower case.
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (letter != lower[i]) {
            return false;
        }
    }
    return true;
}

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<std::string> LocalFileBytes(std::string_view address) {
    constexpr std::string_view Scheme = "file:";
    if (address.size() < Scheme.size() || !SameLetters(address.substr(0, Scheme.size()), Scheme)) {
        return std::nullopt;
    }
    std::string_view rest = address.substr(Scheme.size());
    // Cut before decoding, so an escaped %3F stays in the path as a question mark.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        const std::size_t slash = rest.find('/', 2);
        // Without a slash the count is huge and substr stops at the end, so the whole remainder is
        // the host.
        const std::string_view host = rest.substr(2, slash - 2);
        if (!host.empty() && !SameLetters(host, "localhost")) {
            return std::nullopt;
        }
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    if (!rest.starts_with('/')) {
        return std::nullopt;
    }
    std::string path;
    path.reserve(rest.size());
    for (std::size_t at = 0; at < rest.size(); ++at) {
        if (rest[at] != '%') {
            path += rest[at];
            continue;
        }
        // Both digits must lie inside the text: %20 gives 2 * 16 + 0 = 32, a blank, while a
        // trailing %2 is refused.
        const int high = at + 2 < rest.size() ? HexDigit(rest[at + 1]) : -1;
        const int low = high < 0 ? -1 : HexDigit(rest[at + 2]);
        if (low < 0) {
            return std::nullopt;
        }
        path += static_cast<char>(high * 16 + low);
        // With the loop's own step this passes the whole escape, so %2541 becomes %41 and is not
        // decoded again.
        at += 2;
    }
    // Checked after decoding, since %00 yields a zero byte.
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return path;
}

} // namespace trelvane
