#include "MainWindowFixture.h"
#include "TempDir.h"
#include "size/win32/Utf16.h"
#include "ui/SteadyGrowth.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

class TickCadence : public test::MainWindowFixture {};

// The reading thread's rhythm drives the ticks; a rhythm at a fraction of the period would
// show that fraction of the rate.
TEST_F(TickCadence, SteadyGrowthShowsOneSecondsGrowthPerTick) {
    const test::TempDir dir;
    test::TSteadyGrowth growth(dir / "growing.bin");
    ::SendMessageW(form->chkShowBytes1(), BM_SETCHECK, BST_CHECKED, 0);
    SetPath(*Utf8ToUtf16(growth.Path()));
    EXPECT_TRUE(Pump(
        [&] {
            growth.Step(Speed());
            return growth.Enough();
        },
        30000))
        << "rates seen: " << growth.Rates();
    EXPECT_GE(growth.MedianRate(), test::TSteadyGrowth::BytesPerSecond / 2) << growth.Rates();
    EXPECT_LE(growth.MedianRate(), test::TSteadyGrowth::BytesPerSecond * 2) << growth.Rates();
}

} // namespace
} // namespace trelvane
