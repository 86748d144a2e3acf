/*
 * Ties each record type name to the C++ type and decoder that the store uses for it. Registration
 * has to come before the first load of such a record.
 */
#include "game/flow/ContentRecords.h"

#include "engine/assets/ResourceStore.h"
#include "game/flow/AllRewardData.h"
#include "game/flow/ColorCase.h"
#include "game/flow/DressUpItem.h"
#include "game/flow/ExhibitItemConfig.h"
#include "game/flow/GallerySetting.h"
#include "game/flow/LevelCard.h"
#include "game/flow/LevelCase.h"
#include "game/flow/PhotoCase.h"
#include "game/flow/RewardCase.h"
#include "game/flow/RewardItem.h"

namespace pc {

void RegisterContentRecords(ResourceStore& store) {
    // The same record name is registered for two C++ types, so the requested type, not the name
    // alone, has to select the decoder.
    store.RegisterRecord<LevelCase>("LevelCase", &LevelCase::Decode);
    // The cards of the gallery and the next-level offer read a level without its masks.
    store.RegisterRecord<LevelCard>("LevelCase", &LevelCard::Decode);
    store.RegisterRecord<ColorCase>("ColorCase", &ColorCase::Decode);
    store.RegisterRecord<RewardCase>("RewardCase", &RewardCase::Decode);
    store.RegisterRecord<RewardItem>("RewardItem", &RewardItem::Decode);
    store.RegisterRecord<DressUpItem>("DressUpItem", &DressUpItem::Decode);
    store.RegisterRecord<PhotoCase>("PhotoCase", &PhotoCase::Decode);
    store.RegisterRecord<ExhibitItemConfig>("ExhibitItemConfig", &ExhibitItemConfig::Decode);
    // This type has no fields and no Decode of its own, so the lambda ignores the reader and
    // returns a fresh object whatever the record contains.
    store.RegisterRecord<AllRewardData>(
        "AllRewardData", [](RecordReader&) { return std::make_shared<AllRewardData>(); });
    store.RegisterRecord<GallerySetting>("GallerySetting", &GallerySetting::Decode);
}

} // namespace pc
