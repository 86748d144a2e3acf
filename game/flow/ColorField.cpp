/*
 * Reads colours from records through one shared range check, so a single colour and a list obey
 * the same rule. A bad channel is noted on the reader and yields no colours, so callers tell
 * failure by the reader's state.
 */
#include "game/flow/ColorField.h"

#include <array>
#include <string>

namespace pc {
namespace {

bool IsUnitInterval(const std::array<float, 4>& channels) {
    for (float c : channels) {
        // Written as a negated range test so that NaN, which fails both comparisons, is rejected
        // too.
        if (!(c >= 0.0f && c <= 1.0f)) {
            return false;
        }
    }
    return true;
}

std::vector<Color> ToColors(RecordReader& reader, const char* field,
                            const std::vector<std::array<float, 4>>& values) {
    std::vector<Color> colors;
    for (const auto& c : values) {
        if (!IsUnitInterval(c)) {
            reader.Problem(std::string("the field '") + field + "' holds a channel outside 0..1");
            return {};
        }
        colors.emplace_back(c[0], c[1], c[2], c[3]);
    }
    return colors;
}

} // namespace

Color ColorField(RecordReader& reader, const char* field) {
    // Wraps the single colour in a one-element list to reuse the check.
    auto colors = ToColors(reader, field, {reader.Field<std::array<float, 4>>(field)});
    return colors.empty() ? Color{} : colors.front();
}

std::vector<Color> ColorListField(RecordReader& reader, const char* field) {
    return ToColors(reader, field, reader.Field<std::vector<std::array<float, 4>>>(field));
}

} // namespace pc
