/*
 * Rasterises layers of signed-distance shapes by compositing them bottom to top at each pixel's
 * centre, with coverage as alpha. Paint and Silhouette share one routine and differ only in
 * picture size and in whether layer colours are replaced by white.
 */
#include "content/generator/Picture.h"

#include <algorithm>
#include <cmath>

namespace pc::content {
namespace {

Image Draw(const std::vector<Layer>& layers, int width, int height, bool white) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    // Taken from the longer side, so pixels stay square in any format.
    const float pixel = 2.0f / std::max(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec2 p{(x + 0.5f - width * 0.5f) * pixel, (height * 0.5f - y - 0.5f) * pixel};
            glm::vec3 colour(0);
            float alpha = 0;
            for (const Layer& layer : layers) {
                float c = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                glm::vec3 rgb = white ? glm::vec3(255)
                                      : glm::vec3(layer.colour.r, layer.colour.g, layer.colour.b);
                colour = colour * (1 - c) + rgb * c;
                alpha = alpha * (1 - c) + c;
            }
            uint8_t* px = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int i = 0; i < 3; ++i) {
                // The colour was accumulated multiplied by alpha: one layer of 200 at coverage 0.5
                // gives 100, and dividing restores 200. Fully transparent pixels skip the division
                // by zero.
                px[i] = alpha > 0 ? static_cast<uint8_t>(std::lround(colour[i] / alpha)) : 0;
            }
            px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    return image;
}

} // namespace

Image Paint(const std::vector<Layer>& layers, int size) {
    return Draw(layers, size, size, false);
}

Image Paint(const std::vector<Layer>& layers, int width, int height) {
    return Draw(layers, width, height, false);
}

Image Silhouette(const std::vector<Layer>& layers, int size) {
    return Draw(layers, size, size, true);
}

} // namespace pc::content
