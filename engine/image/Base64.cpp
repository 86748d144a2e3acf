/*
 * Converts bytes to Base64 text and back, three bytes to four characters through a 24-bit integer.
 * Both directions loop over the full groups and treat a last, possibly padded, group on its own.
 * Decode relies on a table that maps anything outside the alphabet, '=' included, to -1, so one
 * sign test per group finds bad characters.
 */
#include "engine/image/Base64.h"

#include <array>

namespace pc {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

int32_t Sextet(char c) {
    // The cast keeps the index in 0..255 where char is signed.
    return kDecode[static_cast<uint8_t>(c)];
}

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    // Filled with '=' so the tail below only overwrites the characters it has bits for. Four bytes
    // give (4 + 2) / 3 * 4 = 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    size_t in = 0;
    size_t out = 0;
    for (; in + 3 <= bytes.size(); in += 3, out += 4) {
        const uint32_t v = uint32_t{bytes[in]} << 16 | uint32_t{bytes[in + 1]} << 8 | bytes[in + 2];
        text[out] = kAlphabet[v >> 18];
        text[out + 1] = kAlphabet[(v >> 12) & 63];
        text[out + 2] = kAlphabet[(v >> 6) & 63];
        text[out + 3] = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - in;
    if (rest > 0) {
        const uint32_t v =
            uint32_t{bytes[in]} << 16 | (rest == 2 ? uint32_t{bytes[in + 1]} << 8 : 0);
        // For the single byte 0x4D, v is 0x4D0000 and the sextets 19 and 16 give "TQ==".
        text[out] = kAlphabet[v >> 18];
        text[out + 1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) {
            text[out + 2] = kAlphabet[(v >> 6) & 63];
        }
    }
    return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text, size_t maxLength) {
    if (text.size() > maxLength || text.size() % 4 != 0) {
        return std::nullopt;
    }
    if (text.empty()) {
        return std::vector<uint8_t>{};
    }
    // Only the last two characters can count as padding; an '=' elsewhere, as in "AB=C" or "====",
    // meets the table's -1 later.
    const size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] != '=' ? 1 : 2;
    std::vector<uint8_t> bytes(text.size() / 4 * 3 - padding);

    // Every quad but the last is four alphabet characters; '=' decodes as invalid here.
    const size_t lastQuad = text.size() - 4;
    size_t out = 0;
    for (size_t in = 0; in < lastQuad; in += 4, out += 3) {
        const int32_t a = Sextet(text[in]);
        const int32_t b = Sextet(text[in + 1]);
        const int32_t c = Sextet(text[in + 2]);
        const int32_t d = Sextet(text[in + 3]);
        // One -1 sets the sign bit of the whole OR. The test must precede the shifts, which expect
        // values of 0..63.
        if ((a | b | c | d) < 0) {
            return std::nullopt;
        }
        const uint32_t v = static_cast<uint32_t>(a << 18 | b << 12 | c << 6 | d);
        bytes[out] = static_cast<uint8_t>(v >> 16);
        bytes[out + 1] = static_cast<uint8_t>(v >> 8);
        bytes[out + 2] = static_cast<uint8_t>(v);
    }

    const int32_t a = Sextet(text[lastQuad]);
    const int32_t b = Sextet(text[lastQuad + 1]);
    const int32_t c = padding < 2 ? Sextet(text[lastQuad + 2]) : 0;
    const int32_t d = padding < 1 ? Sextet(text[lastQuad + 3]) : 0;
    if ((a | b | c | d) < 0) {
        return std::nullopt;
    }
    const uint32_t v = static_cast<uint32_t>(a << 18 | b << 12 | c << 6 | d);
    // The bits below the last decoded byte must be zero, or two texts would decode alike.
    const uint32_t unusedBits = padding == 2 ? 0xffff : padding == 1 ? 0xff : 0;
    // "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000, whose low 16 bits are not zero, and
    // is refused.
    if ((v & unusedBits) != 0) {
        return std::nullopt;
    }
    bytes[out] = static_cast<uint8_t>(v >> 16);
    if (padding < 2) {
        bytes[out + 1] = static_cast<uint8_t>(v >> 8);
    }
    if (padding < 1) {
        bytes[out + 2] = static_cast<uint8_t>(v);
    }
    return bytes;
}

} // namespace pc
