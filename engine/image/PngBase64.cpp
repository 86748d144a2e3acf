/*
 * Chains the PNG codec with Base64 so that a picture can be kept as text, passing on a failure of
 * either step.
 */
#include "engine/image/PngBase64.h"

#include "engine/image/Base64.h"

namespace pc {

std::string PngBase64::Encode(const Image& image, const PngOptions& options) {
    const std::vector<uint8_t> png = Png::Encode(image, options);
    return png.empty() ? std::string() : Base64::Encode(png);
}

PngDecoded PngBase64::Decode(std::string_view text, const PngLimits& limits) {
    const std::optional<std::vector<uint8_t>> png = Base64::Decode(text);
    if (!png) {
        return {Image{}, "not valid Base64 text"};
    }
    // The checksum argument stays at its default, Verify.
    return Png::Decode(*png, limits);
}

} // namespace pc
