/*
 * Picks a random backdrop colour from the table and converts its hexadecimal text to a Color.
 * GetRandomStencilBGColor passes the entry through ColorOfCode, which adds the sign and relies on
 * ParseHtmlColor for the digits.
 */
#include "game/exhibit/ExihibitStencilBGColor.h"

#include <string>
#include <vector>

#include "engine/base/Random.h"

namespace pc {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

} // namespace

Color ExihibitStencilBGColor::GetRandomStencilBGColor() {
    // The upper bound has to be exclusive: 17 entries give indices 0 to 16.
    int index = Random::Range(0, static_cast<int>(colorStrings.size()));
    return ColorOfCode(colorStrings[static_cast<size_t>(index)]);
}

Color ExihibitStencilBGColor::ColorOfCode(std::string_view code) {
    Color colour = ParseHtmlColor("#" + std::string(code)).value_or(Color(0, 0, 1, 1));
    colour.a = 1;
    return colour;
}

std::optional<Color> ExihibitStencilBGColor::ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    std::vector<int> digits;
    for (char c : text) {
        std::optional<int> digit = HexDigit(c);
        if (!digit) {
            return std::nullopt;
        }
        digits.push_back(*digit);
    }
    std::vector<int> bytes;
    if (digits.size() == 3) {
        for (int digit : digits) {
            // Times 17 doubles a digit, as the short form means: 8 gives 136, which is 0x88, and f
            // gives 255.
            bytes.push_back(digit * 17);
        }
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size(); i += 2) {
            // Two digits make one byte, high digit first: "e6" is 14 * 16 + 6 = 230.
            bytes.push_back(digits[i] * 16 + digits[i + 1]);
        }
    } else {
        return std::nullopt;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes.size() == 4 ? bytes[3] : 255);
}

} // namespace pc
