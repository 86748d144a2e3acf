#pragma once

#include <memory>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"
#include "game/flow/ExhibitItemType.h"

namespace pc {

class Sprite;

/// The interface picture of one kind of exhibit object.
class ExhibitItemConfig : public Asset {
public:
    /// Null (with the reader's problem noted) when the record is unusable.
    static std::shared_ptr<ExhibitItemConfig> Decode(RecordReader& reader);

    std::shared_ptr<Sprite> uISprite;
    ExhibitItemType type = ExhibitItemType::baozhen;
};

} // namespace pc
