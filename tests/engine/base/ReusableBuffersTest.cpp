/*
 * Checks the store that keeps large byte buffers for reuse. Give hands a buffer in, Take hands out
 * one of exactly the requested size or a new one, and Age frees those left unused for too long.
 * The tests recognise a reused buffer by its address and follow the store through its count of
 * kept bytes. The store is shared, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Memory.h"

namespace pc {
namespace {

// The smallest size worth keeping, so a buffer of four bytes less is freed at once.
constexpr size_t kBig = ReusableBuffers::kMinBytes;

class ReusableBuffersTest : public ::testing::Test {
protected:
    ReusableBuffersTest() { ReusableBuffers::Clear(); }
    ~ReusableBuffersTest() override { ReusableBuffers::Clear(); }

    /// Gives back a buffer of that size full of `fill`; returns where its bytes were.
    static const uint8_t* GiveFilled(size_t bytes, uint8_t fill) {
        std::vector<uint8_t> buffer(bytes, fill);
        // Read before the move, which leaves the local vector without its bytes. Callers may only
        // compare this address, since Give is free to release the memory.
        const uint8_t* data = buffer.data();
        ReusableBuffers::Give(std::move(buffer));
        return data;
    }
};

TEST_F(ReusableBuffersTest, ATakeOfTheSameSizeGetsTheBufferGivenBack) {
    const uint8_t* given = GiveFilled(kBig, 7);
    EXPECT_EQ(ReusableBuffers::KeptBytes(), kBig);

    std::vector<uint8_t> any = ReusableBuffers::Take(kBig, ReusableBuffers::Contents::Any);
    EXPECT_EQ(any.data(), given);
    EXPECT_EQ(any.size(), kBig);
    EXPECT_EQ(ReusableBuffers::KeptBytes(), 0u);

    ReusableBuffers::Give(std::move(any));
    // The test never clears the 7s itself, so the zeros have to come from Take.
    std::vector<uint8_t> zero = ReusableBuffers::Take(kBig, ReusableBuffers::Contents::Zero);
    EXPECT_EQ(zero.data(), given);
    EXPECT_TRUE(std::all_of(zero.begin(), zero.end(), [](uint8_t b) { return b == 0; }))
        << "a reused buffer asked for zeroed holds no old bytes";
}

TEST_F(ReusableBuffersTest, OnlyLargeBuffersOfTheExactSizeAreReused) {
    GiveFilled(kBig + 4, 1);
    GiveFilled(kBig - 4, 1);
    EXPECT_EQ(ReusableBuffers::KeptBytes(), kBig + 4) << "the small one is just freed";

    std::vector<uint8_t> other = ReusableBuffers::Take(kBig, ReusableBuffers::Contents::Any);
    EXPECT_EQ(other.size(), kBig);
    EXPECT_TRUE(std::all_of(other.begin(), other.end(), [](uint8_t b) { return b == 0; }))
        << "a new buffer";
    EXPECT_EQ(ReusableBuffers::KeptBytes(), kBig + 4);
}

TEST_F(ReusableBuffersTest, KeepsAtMostTheBoundNewestFirst) {
    // The division gives how many buffers fit within the bound, so three more than that are given
    // and older ones have to make way.
    const size_t count = ReusableBuffers::kMaxKeptBytes / kBig + 3;
    const uint8_t* newest = nullptr;
    for (size_t i = 0; i < count; ++i) {
        newest = GiveFilled(kBig, 1);
    }
    EXPECT_LE(ReusableBuffers::KeptBytes(), ReusableBuffers::kMaxKeptBytes);
    EXPECT_EQ(ReusableBuffers::Take(kBig, ReusableBuffers::Contents::Any).data(), newest);
}

TEST_F(ReusableBuffersTest, ABufferNoSceneTookSinceTheChangeBeforeLastIsFreed) {
    // The first buffer outlives one Age and goes at the second, by which time the double-sized one
    // has aged only once. Their different sizes let KeptBytes tell which is left.
    GiveFilled(kBig, 1);
    ReusableBuffers::Age();
    EXPECT_EQ(ReusableBuffers::KeptBytes(), kBig) << "the next scene may still want it";
    GiveFilled(2 * kBig, 1);
    ReusableBuffers::Age();
    EXPECT_EQ(ReusableBuffers::KeptBytes(), 2 * kBig) << "only the older one went";
    ReleaseFreeMemory();
    EXPECT_EQ(ReusableBuffers::KeptBytes(), 0u) << "a scene change ages them too";
}

} // namespace
} // namespace pc
