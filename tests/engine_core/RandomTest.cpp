// The random source: the standard Mersenne Twister underneath, draws of its own on top, the shared source.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/support/Random.h"

using tk::Random;

TEST(RandomTest, DrawsFollowTheStandardTwisterWhateverTheLibrary) {
    // The first outputs of the twister seeded with 1 are 1791095845, 4282876139, 3093770124, 4005303368:
    // below() takes them modulo the bound (none is above the last whole multiple of 100 or 7).
    Random random(1);
    EXPECT_EQ(random.below(100), 45u);
    EXPECT_EQ(random.below(100), 39u);
    EXPECT_EQ(random.below(7), 3093770124u % 7);
    EXPECT_EQ(random.below(7), 4005303368u % 7);
    EXPECT_EQ(random.below(0), 0u);
    EXPECT_EQ(random.below(1), 0u);
}

TEST(RandomTest, EveryValueBelowTheBoundIsEquallyLikely) {
    Random random(7);
    constexpr int kDraws = 30000;
    std::vector<int> counts(3);
    for (int i = 0; i < kDraws; ++i) ++counts.at(random.below(3));
    for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 50);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.between(-1.0f, 1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LT(value, 1.0f);
    }
}

TEST(RandomTest, ShuffleIsAPermutationFixedByTheSeed) {
    auto shuffled = [](std::uint32_t seed) {
        std::vector<int> values(20);
        std::iota(values.begin(), values.end(), 0);
        Random(seed).shuffle(values.begin(), values.end());
        return values;
    };
    const std::vector<int> once = shuffled(99);
    EXPECT_EQ(shuffled(99), once);
    EXPECT_NE(shuffled(100), once);
    std::vector<int> sorted = once;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    std::vector<int> empty;
    Random(1).shuffle(empty.begin(), empty.end());
    EXPECT_TRUE(empty.empty());
}

TEST(RandomTest, SeedingTheSharedSourceRestartsItsSequence) {
    Random::seedShared(5);
    const std::uint32_t first = Random::shared().below(1000000);
    Random::shared().below(1000000);
    Random::seedShared(5);
    EXPECT_EQ(Random::shared().below(1000000), first);
    EXPECT_EQ(Random(5).below(1000000), first);
    Random::seedShared(std::nullopt);  // back to a system seed for the tests that follow
}
