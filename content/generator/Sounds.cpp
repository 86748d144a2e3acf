/*
 * Synthesises every effect by evaluating a formula of time for each sample and collecting the
 * results under their names. Render does the sampling, Pop and Chime supply two reusable formulas,
 * and the rest are written inline in MakeSounds. One noise generator is shared by the inline
 * sounds and advances with every draw, so the order of the sounds is part of the result: adding,
 * moving or lengthening a noisy one changes those after it.
 */
#include "content/generator/Sounds.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace pc::content {
namespace {

constexpr int kRate = 44100;
constexpr float kTau = 6.28318530718f;

/// `seconds` of sound from `sample(t)`, t in seconds.
template <typename F>
PcmData Render(float seconds, F sample) {
    PcmData pcm;
    pcm.frequency = kRate;
    int count = static_cast<int>(seconds * kRate);
    pcm.samples.resize(count);
    // Samples are taken in time order, once each, which the noise filter relies on. The last falls
    // one step before the end, so a loop's first sample follows it without being doubled.
    for (int i = 0; i < count; ++i) {
        pcm.samples[i] = std::clamp(sample(static_cast<float>(i) / kRate), -1.0f, 1.0f);
    }
    return pcm;
}

float Decay(float t, float rate) {
    // The level falls to about 37% after 1 / rate seconds: 33 ms at a rate of 30.
    return std::exp(-t * rate);
}

/// A soft start over the first few milliseconds, so no sound begins with a click.
float Attack(float t) {
    return std::min(1.0f, t / 0.004f);
}

// White noise in -1..1 with a low-pass whose last output is kept between calls, and so carries
// over from one sound to the next.
class Noise {
public:
    explicit Noise(unsigned seed) : engine_(seed) {}
    float operator()() { return dist_(engine_); }
    /// Noise smoothed by a one-pole low-pass of coefficient `k` (smaller is darker).
    float Low(float k) {
        // Moves a fraction k of the way to a fresh random value. Smaller k also makes the result
        // quieter, as swings average out.
        low_ += k * ((*this)() - low_);
        return low_;
    }

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
    float low_ = 0;
};

PcmData Pop(float from, float to, float seconds) {
    return Render(seconds, [=](float t) {
        float f = from + (to - from) * t / seconds;
        // At a decay of 30 a 0.14 second pop has fallen to about 1.5% by its end, so it needs no
        // separate fade.
        return 0.6f * Attack(t) * Decay(t, 30) * std::sin(kTau * f * t);
    });
}

PcmData Chime(const std::vector<float>& notes, float spacing, float ring) {
    // The last note starts one spacing before the ring begins. Five notes at 0.11 with a ring of
    // 0.8 last 1.35 seconds, and the fifth sounds for the final 0.91.
    float length = spacing * static_cast<float>(notes.size()) + ring;
    return Render(length, [=](float t) {
        float v = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            float u = t - spacing * static_cast<float>(i);
            // A note that hasn't started must be skipped, since a negative u would make Attack
            // negative and Decay greater than 1.
            if (u < 0) {
                continue;
            }
            float env = Attack(u) * Decay(u, 5);
            v += env * (std::sin(kTau * notes[i] * u) + 0.3f * std::sin(kTau * notes[i] * 2 * u));
        }
        // Overlapping notes add up, so the sum is scaled down; Render clamps whatever still passes
        // 1.
        return 0.3f * v;
    });
}

} // namespace

std::vector<NamedSound> MakeSounds(unsigned seed) {
    Noise noise(seed);
    std::vector<NamedSound> sounds;
    sounds.push_back({"btnClickSFX", Render(0.06f, [&](float t) {
                          return Attack(t) * Decay(t, 90) *
                                 (0.5f * std::sin(kTau * 1800 * t) + 0.3f * noise());
                      })});
    sounds.push_back({"sfx_commentPop", Pop(900, 380, 0.14f)});
    sounds.push_back({"sfx_rewardPop", Pop(500, 1100, 0.22f)});
    // One second of a 110 Hz gun motor wobbling 8 times: whole cycles of both.
    sounds.push_back({"sfx_tuftingLoop", Render(1.0f, [&](float t) {
                          // Rises from -1 to 1 in each cycle. There is no Attack here, because it
                          // would make a dip at every repeat.
                          float saw = 2.0f * std::fmod(110.0f * t, 1.0f) - 1.0f;
                          float wobble = 0.75f + 0.25f * std::sin(kTau * 8 * t);
                          return 0.25f * wobble * saw + 0.12f * noise.Low(0.2f);
                      })});
    sounds.push_back({"sfx_knifeCut", Render(1.2f, [&](float t) {
                          float scrape = 0.6f + 0.4f * std::sin(kTau * 6 * t);
                          // Holds at 1 until the last 50 ms, then falls to 0. The scraping is
                          // mid-cycle at 1.2 seconds (7.2 cycles), so it would otherwise stop
                          // abruptly.
                          float fade = std::min(1.0f, (1.2f - t) / 0.05f);
                          return Attack(t) * fade * scrape * 0.5f * noise.Low(0.5f);
                      })});
    // Half a second of a 150 Hz buzz: 75 whole cycles.
    sounds.push_back({"sfx_razorLoop", Render(0.5f, [&](float t) {
                          float square = std::sin(kTau * 150 * t) > 0 ? 1.0f : -1.0f;
                          return 0.16f * square + 0.08f * std::sin(kTau * 300 * t) +
                                 0.06f * noise.Low(0.3f);
                      })});
    sounds.push_back({"sfx_feelIt", Render(1.0f, [&](float t) {
                          // Two strokes a second, silent at 0, 0.5 and 1, so the loop joins in
                          // silence.
                          float swell = 0.5f - 0.5f * std::cos(kTau * 2 * t);
                          return 0.3f * swell * noise.Low(0.05f);
                      })});
    sounds.push_back({"sfx_brush", Render(0.6f, [&](float t) {
                          float swell = std::sin(3.14159265f * t / 0.6f);
                          // The half sine starts and ends at zero, while the filter opens from
                          // 0.08 to 0.26, making the stroke brighter as it goes.
                          return 0.6f * swell * noise.Low(0.08f + 0.3f * t);
                      })});
    // Notes are in hertz, and the closer spacing here makes five notes run together in 0.5
    // seconds.
    sounds.push_back({"sfx_coinBrust", Chime({1568, 1976, 2349, 1760, 2093}, 0.04f, 0.3f)});
    sounds.push_back({"sfx_coinFlyin", Chime({2093, 2637, 3136}, 0.07f, 0.35f)});
    sounds.push_back({"stageCompeleteSFX", Chime({523, 659, 784, 1047, 1319}, 0.11f, 0.8f)});
    return sounds;
}

} // namespace pc::content
