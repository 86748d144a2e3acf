#pragma once

#include <string>
#include <string_view>

#include "engine/image/Png.h"

namespace pc {

/// Pictures kept as text (the rug photos in the preferences store): Base64 of a PNG file.
class PngBase64 {
public:
    /// Empty if the image cannot be encoded; the reason is logged.
    static std::string Encode(const Image& image, const PngOptions& options = {});

    /// A damaged or foreign value gives an error, never a crash.
    static PngDecoded Decode(std::string_view text, const PngLimits& limits = {});
};

} // namespace pc
