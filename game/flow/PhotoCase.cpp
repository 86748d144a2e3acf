/*
 * Builds the resource path of a photo card template and decodes its record.
 */
#include "game/flow/PhotoCase.h"

#include <fmt/format.h>

#include "engine/render/Texture2D.h"
#include "game/flow/ColorField.h"
#include "game/flow/RecordEnum.h"

namespace pc {

// The type's name fills both places marked {0}. A type outside the name table gives an empty name,
// so pose 3 becomes "PhotoCase//PhotoCase__3".
std::string PhotoCase::PathOf(ExhibitItemType type, int pose) {
    std::string_view name = EnumName(type, kExhibitItemTypeNames);
    return fmt::format("PhotoCase/{0}/PhotoCase_{0}_{1}", name, pose);
}

std::shared_ptr<PhotoCase> PhotoCase::Decode(RecordReader& reader) {
    auto card = std::make_shared<PhotoCase>();
    card->exhibitItemType =
        EnumField<ExhibitItemType>(reader, "exhibitItemType", kExhibitItemTypeNames);
    card->ID = reader.Field<int>("ID");
    card->rawImage = reader.Texture("rawImage");
    card->img_bg = ColorField(reader, "img_bg");
    // Checked once after all the fields, so a partly filled card is never returned.
    return reader.ok() ? card : nullptr;
}

} // namespace pc
