// The haptics switch decides whether pulses happen at all.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/Haptics.h"

namespace {

using engine::HapticPulse;
using engine::Haptics;

// Sends pulses through the one process-wide haptics instance and compares its own record with what
// a hook was told. Because that instance outlives each test, it is reset both before and after, so
// no switch setting or pulse carries over.
struct HapticsService : ::testing::Test {
    Haptics& haptics = Haptics::instance();
    void SetUp() override { haptics.Reset(); }
    void TearDown() override { haptics.Reset(); }
};

TEST_F(HapticsService, RecordsPulsesInOrderAndTellsTheHook) {
    std::vector<HapticPulse> felt;
    // The hook holds a reference to a local list, so it must not be called after the test body
    // returns.
    haptics.SetHook([&](HapticPulse p) { felt.push_back(p); });
    haptics.Light();
    haptics.Medium();
    haptics.Success();
    const std::vector<HapticPulse> expected{HapticPulse::Light, HapticPulse::Medium, HapticPulse::Success};
    EXPECT_EQ(haptics.pulses(), expected);
    EXPECT_EQ(felt, expected);
}

TEST_F(HapticsService, SwitchedOffPulsesDoNothing) {
    int hookCalls = 0;
    haptics.SetHook([&](HapticPulse) { ++hookCalls; });
    haptics.SetEnabled(false);
    haptics.Light();
    haptics.Success();
    EXPECT_TRUE(haptics.pulses().empty());
    EXPECT_EQ(hookCalls, 0);
    haptics.SetEnabled(true);
    // Only this pulse is recorded: those sent while switched off are dropped, not queued.
    haptics.Success();
    EXPECT_EQ(haptics.pulses(), std::vector<HapticPulse>{HapticPulse::Success});
    EXPECT_EQ(hookCalls, 1);
}

}  // namespace
