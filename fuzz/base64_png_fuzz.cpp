// Rug photos come back from the preferences store as text, Base64 of a PNG. Whatever the text,
// decoding must end in an image or an error, and a decoded image must survive a round trip.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/image/Base64.h"
#include "engine/image/Png.h"
#include "engine/image/PngBase64.h"

namespace {

using fuzz::Require;

void CheckDecoded(const pc::PngDecoded& decoded) {
    const pc::Image& image = decoded.image;
    if (!decoded.ok()) {
        Require(image.rgba.empty());
        return;
    }
    Require(image.width > 0 && image.height > 0);
    Require(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);
    unsigned sum = 0;
    for (uint8_t value : image.rgba) {
        sum += value;
    }
    volatile unsigned touched = sum;
    (void)touched;

    const pc::PngDecoded again = pc::Png::Decode(pc::Png::Encode(image));
    Require(again.ok() && again.image == image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDecoded(pc::PngBase64::Decode(text));

    const auto bytes = pc::Base64::Decode(text);
    if (!bytes) {
        return 0;
    }
    // Decoding is strict, so only one text gives these bytes.
    Require(pc::Base64::Encode(*bytes) == text);
    CheckDecoded(pc::Png::Decode(fuzz::WithValidCrcs(*bytes)));
    return 0;
}
