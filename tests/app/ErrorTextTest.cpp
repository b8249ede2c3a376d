/*
 * Checks the texts of the error boxes: the closing full stop, the two-line start-up failure text,
 * and the kind and message drawn from a caught error. StartupFailureText is tested both with
 * ready-made parts and with an exception_ptr, from which it has to find the kind and message
 * itself.
 */
#include "app/ErrorText.h"

#include "ui/EOutOfResources.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace trelvane {
namespace {

// The last byte decides: a full stop is added only if it is above '.', which is 46. The å ends in
// byte 0xA5, which counts as above only when read as unsigned; as a signed char it would be
// negative. An empty text has no last byte and stays empty.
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

TEST(StartupFailureText, OfAnErrorNamesItsKindAndMessage) {
    // The second line is the library's own what() text with the full stop added.
    EXPECT_EQ(StartupFailureText(std::make_exception_ptr(std::bad_alloc()), "trelvane",
                                 StartupStep::CreateForm),
              "Exception EOutOfMemory in module trelvane at CreateForm(TfrmMain1).\n"
              "std::bad_alloc.");
}

struct KindCase {
    const char* name;
    std::exception_ptr error;
    const char* kind;
    const char* message;
};

class ErrorKinds : public testing::TestWithParam<KindCase> {};

// Both programs name an error the same way in the start-up failure box.
TEST_P(ErrorKinds, KindAndMessageOfEachError) {
    EXPECT_EQ(ErrorKind(GetParam().error), GetParam().kind);
    EXPECT_EQ(ErrorMessage(GetParam().error), GetParam().message);
}

// An error of no special kind is called "Exception" but keeps its message. The thrown 42 has no
// what() to ask, so a fixed message stands in.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorKinds,
    testing::Values(
        KindCase{"no_timer", std::make_exception_ptr(EOutOfResources(NotEnoughTimersMessage)),
                 "EOutOfResources", "Not enough timers available"},
        KindCase{"failed_allocation", std::make_exception_ptr(std::bad_alloc()), "EOutOfMemory",
                 "std::bad_alloc"},
        KindCase{"runtime_error", std::make_exception_ptr(std::runtime_error("Disk on fire")),
                 "Exception", "Disk on fire"},
        KindCase{"not_a_std_exception", std::make_exception_ptr(42), "Exception", "Unknown error"}),
    [](const testing::TestParamInfo<KindCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
