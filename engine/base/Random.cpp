/*
 * Produces repeatable random numbers: the results come from NextU32, which advances the 64-bit
 * state and scrambles its old value into 32 bits. The Random functions share one generator, so a
 * draw in one place shifts the results of later ones.
 */
#include "engine/base/Random.h"

namespace pc {

void Rng::Seed(uint64_t seed) {
    state_ = 0;
    // An odd increment is needed for the state to run through all 2^64 values.
    increment_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

uint32_t Rng::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right; the mask turns the left shift of 32 that a rot of 0 would need, which is
    // undefined, into 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

uint32_t Rng::NextBelow(uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // This is 2^32 mod bound, the count of low values to reject. For a bound of 6 it is 4, leaving
    // 4294967292 values, a multiple of 6.
    uint32_t threshold = (-bound) % bound;
    for (;;) {
        uint32_t r = NextU32();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

double Rng::NextDouble() {
    return NextU32() * (1.0 / 4294967296.0);
}

void Random::InitState(uint64_t seed) {
    Generator().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Generator().NextBelow(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Divided by the largest draw, not by 2^32, so the upper end can be reached.
    double t = Generator().NextU32() * (1.0 / 4294967295.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

Rng& Random::Generator() {
    static Rng generator(0);
    return generator;
}

} // namespace pc
