// Feeds every long double bit pattern and 64-bit count the input can spell to the size
// texts and checks the shape of what comes out.
#include "size/SizeText.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<number> <unit>": the number is "0", or an optional "-", digits and optionally the
// separator with one to four digits not ending in 0.
void CheckScaledText(const std::string& text, std::string_view separator, int style) {
    // The last blank ends the number, so a blank inside the number would stay in it and fail the
    // digit checks below.
    const std::size_t blank = text.rfind(' ');
    Check(blank != std::string::npos);
    const std::string_view unit = std::string_view(text).substr(blank + 1);
    bool known = false;
    for (int index = 1; index <= 9; ++index) {
        known = known || unit == trelvane::SizeUnitName(index, style);
    }
    Check(known);
    std::string_view number = std::string_view(text).substr(0, blank);
    if (number == "0") {
        return;
    }
    if (!number.empty() && number.front() == '-') {
        number.remove_prefix(1);
    }
    // The whole separator is searched for and skipped by its length, so one of several bytes would
    // work too.
    const std::size_t point = number.find(separator);
    if (point == std::string_view::npos) {
        Check(IsDigits(number));
        return;
    }
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction = number.substr(point + separator.size());
    Check(IsDigits(whole));
    // IsDigits refuses an empty text and comes first, so back() never reads from an empty
    // fraction: "1," fails here, as does "1,50".
    Check(IsDigits(fraction) && fraction.size() <= 4 && fraction.back() != '0');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) {
        return 0;
    }
    long double value = 0;
    // Whatever long double holds beyond these ten bytes keeps its value from the initialisation.
    std::memcpy(&value, data, 10); // the 80 bits that x87 reads
    const int style = data[10] % 4;
    const int startIndex = data[11] % 11;
    data += 12;
    size -= 12;

    long double scaled = value;
    int index = startIndex;
    trelvane::ScaleSize(scaled, index);
    // A start of 0 counts as 1. A start of 10 lies above the usual top of 9 and must come back as
    // 10.
    const int lowest = startIndex == 0 ? 1 : startIndex;
    Check(index >= lowest && index <= (lowest > 9 ? lowest : 9));
    // Written as a negation so that NaN, for which every ordered comparison is false, may end at
    // any index within the bounds.
    Check(index == lowest || !(value <= 1024.0L));

    const std::string text = trelvane::SizeToStr(style, value, ",");
    Check(text.find(' ') != std::string::npos);
    if (style != 0 && style != 3) {
        // Four decimals as a 64-bit whole number: the bounds lie just inside that range, which
        // ends near 9.22e18. NaN and the infinities fail the test, so their text is checked for a
        // blank alone.
        const bool figureFits = scaled * 10000.0L > -9.2e18L && scaled * 10000.0L < 9.2e18L;
        if (figureFits) {
            CheckScaledText(text, ",", style);
        }
    }

    if (size >= 8) {
        std::int64_t count = 0;
        std::memcpy(&count, data, 8);
        const std::string digits = trelvane::BytesToStr(count);
        std::int64_t back = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), back);
        // Reading must stop at the very end, so a grouping mark or trailing character fails even
        // where the leading digits are right.
        Check(ec == std::errc{} && end == digits.data() + digits.size() && back == count);
        CheckScaledText(trelvane::SizeToStr(1, static_cast<long double>(count), "."), ".", 1);
    }
    return 0;
}
