#include "app/ErrorText.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

TEST(ErrorBoxText, FullStopOnlyAfterCharactersAboveThePoint) {
    EXPECT_EQ(ErrorBoxText("Floating point division by zero"), "Floating point division by zero.");
    EXPECT_EQ(ErrorBoxText("Ends with a point."), "Ends with a point.");
    EXPECT_EQ(ErrorBoxText("Ends with a blank "), "Ends with a blank ");
    EXPECT_EQ(ErrorBoxText("Ends with a dash -"), "Ends with a dash -");    // '-' is 45
    EXPECT_EQ(ErrorBoxText("Ends with a slash /"), "Ends with a slash /."); // '/' is 47
    EXPECT_EQ(ErrorBoxText("Fel i fil\u00e5"), "Fel i fil\u00e5.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(StartupFailureText, NamesKindFileAndLocationThenMessage) {
    EXPECT_EQ(StartupFailureText("EOutOfResources", "Trelvane.exe", "0040A1B2",
                                 "Not enough timers available"),
              "Exception EOutOfResources in module Trelvane.exe at 0040A1B2.\n"
              "Not enough timers available.");
}

} // namespace
} // namespace trelvane
