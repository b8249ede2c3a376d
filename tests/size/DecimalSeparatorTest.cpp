/*
 * Checks that FirstCharacterOr returns the first UTF-8 character of a text, its first byte where
 * the sequence is malformed, and the fallback for an empty text.
 */
#include "size/DecimalSeparator.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

TEST(FirstCharacterOr, TakesOneUtf8Character) {
    EXPECT_EQ(FirstCharacterOr("", "."), ".");
    EXPECT_EQ(FirstCharacterOr(",", "."), ",");
    EXPECT_EQ(FirstCharacterOr(",.", "."), ",");
    EXPECT_EQ(FirstCharacterOr("\u066b", "."), "\u066b");
    EXPECT_EQ(FirstCharacterOr("\u2396x", "."), "\u2396");
    EXPECT_EQ(FirstCharacterOr("\xC3", "."), "\xC3");     // cut short
    EXPECT_EQ(FirstCharacterOr("\xFF\x80", "."), "\xFF"); // no lead byte
    // The literal is split because a hex escape would otherwise take the "a" as another digit.
    EXPECT_EQ(FirstCharacterOr("\xE2\x8E"
                               "a",
                               "."),
              "\xE2"); // broken sequence
}

TEST(DecimalSeparator, CLocaleGivesPoint) {
    EXPECT_EQ(DecimalSeparator(), ".");
}

} // namespace
} // namespace trelvane
