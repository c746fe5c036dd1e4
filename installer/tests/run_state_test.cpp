#include "installer/engine/run_state.h"

#include <gtest/gtest.h>

#include "installer/state/install_session.h"

using installer::RunState;

namespace {

struct BarCase {
    DWORD installed;
    LONG expected;
    WORD value;
};

class TotalBarValueTest : public testing::TestWithParam<BarCase> {};

TEST_P(TotalBarValueTest, PercentPlusOneCappedBeforeTheOne) {
    EXPECT_EQ(installer::engine::TotalBarValue(GetParam().installed, GetParam().expected),
              GetParam().value)
        << GetParam().installed << " of " << GetParam().expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TotalBarValueTest,
    testing::Values(BarCase{0, 1000, 1}, BarCase{1000, 1000, 101}, BarCase{5000, 1000, 101},
                    BarCase{1000000, 2000000, 51}, BarCase{989, 1000, 99}, BarCase{990, 1000, 100},
                    // 4e9 * 100 overflows 32 bits; double precision keeps it exact.
                    BarCase{4000000000u, -1, 94},
                    // A negative total counts as a huge unsigned one: the bar stays near 1.
                    BarCase{1000000, -2, 1},
                    // Nothing to install: the bar is full rather than undefined.
                    BarCase{0, 0, 101}, BarCase{10, 0, 101}));

TEST(RunStateTest, InitialValues) {
    const RunState state;
    EXPECT_EQ(state.CurrentDisk, 1u);
    EXPECT_EQ(state.DirectoryDepth, 1u);
    EXPECT_EQ(state.BytesInstalled, 0u);
    EXPECT_EQ(state.FreeBytes, 0u);
    EXPECT_FALSE(state.RunAborted);
    EXPECT_FALSE(state.Decompressing);
    EXPECT_TRUE(state.SavedTargetDirectory.empty());
    // A new run's session starts with its flags down and on disk 1.
    const installer::InstallSession session(HINSTANCE{});
    EXPECT_FALSE(session.flags.InstallRunning);
    EXPECT_FALSE(session.flags.CancelRequested);
    EXPECT_FALSE(session.flags.StopRequested);
    EXPECT_EQ(session.run.CurrentDisk, 1u);
}

}  // namespace
