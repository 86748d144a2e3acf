/*
 * Decodes a wearable reward in steps: the part shared with other rewards, then the body slot, then
 * the materials. Problems gather on the reader, and the item is returned only if none was noted.
 */
#include "game/flow/DressUpItem.h"

#include "engine/render/Material.h"
#include "game/flow/ColorField.h"
#include "game/flow/RecordEnum.h"

namespace pc {
namespace {

/// A material written as {"shader": name (optional), "color": [r, g, b, a], "mainTexture": path}.
std::shared_ptr<Material> DecodeMaterial(RecordReader& reader) {
    auto material = Material::Create(reader.Optional<std::string>("shader", ""));
    material->SetColor(ColorField(reader, "color"));
    material->SetMainTexture(reader.Texture("mainTexture"));
    return material;
}

} // namespace

std::shared_ptr<DressUpItem> DressUpItem::Decode(RecordReader& reader) {
    auto item = std::make_shared<DressUpItem>();
    DecodeInto(*item, reader);
    item->dressUpItemClass =
        EnumField<DressUpItemClass>(reader, "dressUpItemClass", kDressUpItemClassNames);
    auto materials = reader.Field<nlohmann::json>("materials");
    // The type is checked only while the reader is still ok, so an earlier problem is not followed
    // by a second one about the same field.
    if (reader.ok() && !materials.is_array()) {
        reader.Problem("the field 'materials' has the wrong type");
    }
    for (size_t i = 0; reader.ok() && i < materials.size(); ++i) {
        // The nested reader carries the element's index, so the second material is labelled
        // materials[1].
        RecordReader nested = reader.Nested(materials[i], "materials[" + std::to_string(i) + "]");
        item->materials.push_back(DecodeMaterial(nested));
    }
    if (reader.ok()) {
        // A skin needs a body and a face material, so one is too few; extra materials are
        // accepted.
        size_t needed = item->dressUpItemClass == DressUpItemClass::Skin ? 2 : 1;
        if (item->materials.size() < needed) {
            reader.Problem("'materials' holds fewer than " + std::to_string(needed) + " materials");
        }
    }
    return reader.ok() ? item : nullptr;
}

} // namespace pc
