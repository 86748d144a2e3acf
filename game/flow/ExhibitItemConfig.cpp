#include "game/flow/ExhibitItemConfig.h"

#include "engine/render/Sprite.h"
#include "game/flow/RecordEnum.h"

namespace pc {

std::shared_ptr<ExhibitItemConfig> ExhibitItemConfig::Decode(RecordReader& reader) {
    auto config = std::make_shared<ExhibitItemConfig>();
    config->uISprite = reader.SpriteField("uISprite");
    // "type" names the record's kind, so the object's type is stored under another name.
    config->type = EnumField<ExhibitItemType>(reader, "exhibitItemType", kExhibitItemTypeNames);
    return reader.ok() ? config : nullptr;
}

} // namespace pc
