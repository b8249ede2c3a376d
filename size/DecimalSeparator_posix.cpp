#include "size/DecimalSeparator.h"

#include <clocale>

namespace trelvane {

// The process's locale is asked at every call, so a change is seen at once.
std::string DecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    return FirstCharacterOr(point != nullptr ? point : "", ".");
}

void RefreshDecimalSeparator() {}

} // namespace trelvane
