// PNG content files (masks, outlines, sprites), as the resource store turns them into textures.
// Whatever the bytes, the decoder gives an image within the content limits or an error; a decoded
// image makes a texture of its size and survives a round trip through the encoder.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Log.h"
#include "engine/image/Png.h"
#include "engine/render/Texture2D.h"

using fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::Log::ClearCapture();
    const pc::PngLimits limits;
    const pc::PngDecoded decoded =
        pc::Png::Decode(fuzz::WithValidCrcs(std::vector<uint8_t>(data, data + size)), limits);
    if (!decoded.ok()) {
        Require(decoded.image.rgba.empty());
        return 0;
    }
    const pc::Image& image = decoded.image;
    Require(image.width > 0 && image.width <= limits.maxWidth);
    Require(image.height > 0 && image.height <= limits.maxHeight);
    Require(int64_t{image.width} * image.height <= limits.maxPixels);
    Require(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);

    const auto texture = pc::Texture2D::FromImage(image, pc::TextureFormat::RGBA32, "fuzz");
    Require(texture && texture->width() == image.width && texture->height() == image.height);

    const pc::PngDecoded again = pc::Png::Decode(pc::Png::Encode(image), limits);
    Require(again.ok() && again.image == image);
    return 0;
}
