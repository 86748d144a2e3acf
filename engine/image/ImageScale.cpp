#include "engine/image/ImageScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace pc {

namespace {

/// The source pixels one target pixel covers along an axis, with how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> Spans(int sourceSize, int targetSize) {
    std::vector<Span> spans(static_cast<size_t>(targetSize));
    double step = static_cast<double>(sourceSize) / targetSize;
    for (int target = 0; target < targetSize; ++target) {
        double begin = target * step;
        double end = begin + step;
        Span& span = spans[static_cast<size_t>(target)];
        span.first = static_cast<int>(std::floor(begin));
        int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int source = span.first; source <= last; ++source) {
            double covered = std::min<double>(end, source + 1) - std::max<double>(begin, source);
            span.weights.push_back(static_cast<float>(std::max(0.0, covered)));
        }
    }
    return spans;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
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
    std::vector<Span> columns = Spans(source.width, width);
    std::vector<Span> rows = Spans(source.height, height);
    Image target{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<size_t>(x)];
            // Colour premultiplied by alpha, then alpha, and the area summed.
            std::array<float, 4> sum{};
            float area = 0;
            for (size_t j = 0; j < row.weights.size(); ++j) {
                const uint8_t* line = source.rgba.data() + (static_cast<size_t>(row.first) + j) *
                                                               static_cast<size_t>(source.width) *
                                                               4;
                for (size_t i = 0; i < column.weights.size(); ++i) {
                    const uint8_t* pixel = line + (static_cast<size_t>(column.first) + i) * 4;
                    float weight = row.weights[j] * column.weights[i];
                    float alpha = pixel[3] * weight;
                    sum[0] += pixel[0] * alpha;
                    sum[1] += pixel[1] * alpha;
                    sum[2] += pixel[2] * alpha;
                    sum[3] += alpha;
                    area += weight;
                }
            }
            uint8_t* out = target.rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = sum[3] > 0 ? ToByte(sum[channel] / sum[3]) : 0;
            }
            out[3] = area > 0 ? ToByte(sum[3] / area) : 0;
        }
    }
    return target;
}

} // namespace pc
