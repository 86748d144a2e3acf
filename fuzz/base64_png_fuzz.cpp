// fuzz-sources: engine/image/Png.cpp engine/image/Base64.cpp engine/image/PngBase64.cpp
// fuzz-sources: engine/base/Log.cpp
// fuzz-libs: -lpng -lfmt -lz
//
// Rug photos come back from the preferences store as text, Base64 of a PNG. Whatever the text,
// decoding must end in an image or an error, and a decoded image must survive a round trip.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "engine/image/Base64.h"
#include "engine/image/PngBase64.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Most mutations die at the first CRC check. Rewriting every CRC lets the fuzzer reach the
// chunk contents as well.
std::vector<uint8_t> WithValidCrcs(std::vector<uint8_t> png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Get32(png, at);
        if (length > png.size() - at - 12) {
            break;
        }
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[at + 4], length + 4));
        for (int i = 0; i < 4; ++i) {
            png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + length;
    }
    return png;
}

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
    CheckDecoded(pc::Png::Decode(WithValidCrcs(*bytes)));
    return 0;
}
