#include "engine/image/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <emmintrin.h>

namespace pc {

namespace {

/// How one side shrinks: for each target pixel, the first source pixel it covers and how much
/// of it and of each following one (the weights of all targets in one array).
struct Spans {
    std::vector<int> first;
    std::vector<int> offset; // into weights; one more entry than there are targets
    std::vector<float> weights;
    std::vector<float> total; // per target, the sum of its weights

    int count(int target) const { return offset[target + 1] - offset[target]; }
    const float* weightsOf(int target) const { return weights.data() + offset[target]; }
};

Spans SpansOf(int sourceSize, int targetSize) {
    Spans spans;
    spans.first.resize(static_cast<size_t>(targetSize));
    spans.offset.reserve(static_cast<size_t>(targetSize) + 1);
    spans.total.resize(static_cast<size_t>(targetSize));
    double step = static_cast<double>(sourceSize) / targetSize;
    for (int target = 0; target < targetSize; ++target) {
        double begin = target * step;
        double end = begin + step;
        int first = static_cast<int>(std::floor(begin));
        int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(end)) - 1);
        spans.first[static_cast<size_t>(target)] = first;
        spans.offset.push_back(static_cast<int>(spans.weights.size()));
        float total = 0;
        for (int source = first; source <= last; ++source) {
            double covered = std::min<double>(end, source + 1) - std::max<double>(begin, source);
            float weight = static_cast<float>(std::max(0.0, covered));
            spans.weights.push_back(weight);
            total += weight;
        }
        spans.total[static_cast<size_t>(target)] = total;
    }
    spans.offset.push_back(static_cast<int>(spans.weights.size()));
    return spans;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(value + 0.5f), 0, 255));
}

/// One pixel's channels as floats, red in the lowest lane.
__m128 Channels(const uint8_t* pixel) {
    int32_t word;
    std::memcpy(&word, pixel, 4);
    const __m128i zero = _mm_setzero_si128();
    __m128i bytes = _mm_cvtsi32_si128(word);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

/// Adds `weight` times one source row, shrunk along x, to `sums`: per target pixel the colour
/// premultiplied by alpha in the first three lanes, alpha in the fourth.
void AddShrunkRow(const uint8_t* row, const Spans& columns, float weight, float* sums) {
    // Colour lanes are weighed by alpha times the weight, the alpha lane by the weight alone.
    const __m128 colourLanes = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const int width = static_cast<int>(columns.first.size());
    for (int x = 0; x < width; ++x) {
        const uint8_t* pixel = row + static_cast<size_t>(columns.first[x]) * 4;
        const float* weights = columns.weightsOf(x);
        __m128 sum = _mm_setzero_ps();
        for (int i = 0, n = columns.count(x); i < n; ++i, pixel += 4) {
            __m128 channels = Channels(pixel);
            __m128 w = _mm_set1_ps(weights[i]);
            __m128 alpha = _mm_shuffle_ps(channels, channels, _MM_SHUFFLE(3, 3, 3, 3));
            __m128 factor = _mm_or_ps(_mm_and_ps(colourLanes, _mm_mul_ps(alpha, w)),
                                      _mm_andnot_ps(colourLanes, w));
            sum = _mm_add_ps(sum, _mm_mul_ps(channels, factor));
        }
        float* out = sums + static_cast<size_t>(x) * 4;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_mul_ps(sum, _mm_set1_ps(weight))));
    }
}

} // namespace

Image ScaleDown(const Image& source, int width, int height) {
    if (source.width <= 0 || source.height <= 0) {
        return source;
    }
    width = std::clamp(width, 1, source.width);
    height = std::clamp(height, 1, source.height);
    if (width == source.width && height == source.height) {
        return source;
    }
    // The two sides shrink one after the other: each source row is shrunk along x into the
    // sums of the target rows that cover it.
    const Spans columns = SpansOf(source.width, width);
    const Spans rows = SpansOf(source.height, height);
    Image target{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    std::vector<float> sums(static_cast<size_t>(width) * 4);
    const size_t sourceStride = static_cast<size_t>(source.width) * 4;
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const float* weights = rows.weightsOf(y);
        for (int j = 0, n = rows.count(y); j < n; ++j) {
            const uint8_t* row =
                source.rgba.data() + static_cast<size_t>(rows.first[y] + j) * sourceStride;
            AddShrunkRow(row, columns, weights[j], sums.data());
        }
        uint8_t* out = target.rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const float* sum = sums.data() + static_cast<size_t>(x) * 4;
            float area = rows.total[y] * columns.total[x];
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = sum[3] > 0 ? ToByte(sum[channel] / sum[3]) : 0;
            }
            out[3] = area > 0 ? ToByte(sum[3] / area) : 0;
        }
    }
    return target;
}

} // namespace pc
