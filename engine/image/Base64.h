#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

/// Base64 with the standard alphabet and padding (RFC 4648, section 4).
class Base64 {
public:
    static constexpr size_t kDefaultMaxLength = size_t{64} << 20;

    static std::string Encode(std::span<const uint8_t> bytes);

    /// Strict: only the canonical encoding of some bytes is accepted. Anything else (characters
    /// outside the alphabet, whitespace, missing or misplaced padding, non-zero bits after the
    /// last byte, text longer than maxLength) gives nullopt.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text,
                                                      size_t maxLength = kDefaultMaxLength);
};

} // namespace pc
