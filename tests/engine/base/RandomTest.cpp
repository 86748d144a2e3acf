/*
 * Checks that a seed fixes the random sequence and that the ranges keep their bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"

namespace pc {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(Random::Range(0, 10));
    }
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        int value = Random::Range(0, 10);
        EXPECT_EQ(value, first[static_cast<size_t>(i)]);
        seen.insert(value);
    }
    // An int range leaves out its upper bound, so 0 to 10 has ten values and the largest is 9. An
    // empty range such as 5 to 5 returns its start. The float range may reach its upper bound.
    EXPECT_EQ(seen.size(), 10u) << "every value of a small range turns up";
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 9);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

} // namespace
} // namespace pc
