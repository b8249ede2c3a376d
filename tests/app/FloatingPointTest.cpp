#include "app/FloatingPoint.h"

#include "ui/TMonitor.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

#if defined(__i386__) || defined(__x86_64__)
TEST(FloatingPoint, RestoresExtendedPrecisionAndNearest) {
    // A thread started by a library may run with 53-bit precision and another rounding.
    const unsigned short doubleUpward = 0x0A7F;
    __asm__ __volatile__("fldcw %0" : : "m"(doubleUpward));
    ASSERT_EQ(FloatingPointControlWord(), 0x0A7Fu);
    SetUpFloatingPoint();
    EXPECT_EQ(FloatingPointControlWord(), 0x037Fu);
    EXPECT_EQ(PeakShare(59, 200), 29); // 30 with a 53-bit significand
    EXPECT_EQ(PeakShare(23, 40), 58);  // 57 with a 53-bit significand
}
#endif

} // namespace
} // namespace trelvane
