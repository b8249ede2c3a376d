#include "app/FloatingPoint.h"

#include <cfenv>

namespace trelvane {

namespace {

// Precision control 11 (64-bit significand), rounding control 00 (nearest), all six
// exceptions masked.
constexpr unsigned short ExtendedNearestMasked = 0x037F;

} // namespace

void SetUpFloatingPoint() {
    std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
    const unsigned short word = ExtendedNearestMasked;
    __asm__ __volatile__("fldcw %0" : : "m"(word));
#endif
}

unsigned FloatingPointControlWord() {
#if defined(__i386__) || defined(__x86_64__)
    unsigned short word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
#else
    return 0;
#endif
}

} // namespace trelvane
