#pragma once

#include <cstdint>

namespace pc {

/// A small, fast generator (PCG32) whose sequence is the same on every platform for a seed.
class Rng {
public:
    explicit Rng(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    /// Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t NextBelow(uint32_t bound);
    /// Uniform in [0, 1).
    double NextDouble();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

/// The game's one seeded source of random choices (seeded from the command line).
class Random {
public:
    static void InitState(uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();

private:
    static Rng& Generator();
};

} // namespace pc
