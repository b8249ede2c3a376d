/*
 * Checks how TErrorReports keeps errors from piling up boxes: Report gives a text to show only if
 * no box is open, and otherwise holds the error back. Closed then gives one summary of what was
 * held back, or nothing.
 */
#include "app/TErrorReports.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

TEST(TErrorReports, OneBoxAtATime) {
    TErrorReports reports;
    EXPECT_EQ(reports.Report("Disk gone"), "Disk gone.");
    EXPECT_TRUE(reports.BoxOpen());
    EXPECT_EQ(reports.Report("Disk gone again"), std::nullopt);
    EXPECT_EQ(reports.HeldBack(), 1);

    const auto summary = reports.Closed();
    // An assertion that ends the test, since reading an empty optional below would be undefined.
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(*summary, "1 more error occurred while the message was open. The last one:\n"
                        "Disk gone again.");
    EXPECT_TRUE(reports.BoxOpen()); // the summary box is open now
    EXPECT_EQ(reports.Closed(), std::nullopt);
    EXPECT_FALSE(reports.BoxOpen());
    EXPECT_EQ(reports.Report("Fresh"), "Fresh.");
}

TEST(TErrorReports, BurstWhileOpenGivesOneSummary) {
    TErrorReports reports;
    ASSERT_TRUE(reports.Report("first").has_value());
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(reports.Report("tick " + std::to_string(i)), std::nullopt);
    }
    // Errors "tick 0" to "tick 99" were held back: the summary counts 100 and quotes only the
    // last.
    const auto summary = reports.Closed();
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(*summary, "100 more errors occurred while the message was open. The last one:\n"
                        "tick 99.");
    // Making the summary clears the count, so the next Closed has nothing to tell.
    EXPECT_EQ(reports.HeldBack(), 0);
    EXPECT_EQ(reports.Closed(), std::nullopt);
}

TEST(TErrorReports, NothingHeldBackClosesQuietly) {
    TErrorReports reports;
    ASSERT_TRUE(reports.Report("only").has_value());
    EXPECT_EQ(reports.Closed(), std::nullopt);
    EXPECT_FALSE(reports.BoxOpen());
}

} // namespace
} // namespace trelvane
