/*
 * Decides whether a gallery group is open, writes the progress to its counter text and hands the
 * result on to its entries. Init does this in one pass, so the locked flag and the entries reflect
 * the completed count at the latest call. GetGalleryLevel then looks entries up by level id.
 */
#include "game/flow/GalleryLevelGroup.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/GallerySetting.h"

namespace pc {

void GalleryLevelGroup::Init(int index) {
    groupIndex = index;
    const GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    int done = data ? static_cast<int>(data->CompeleteLevelIndexArray.size()) : 0;
    int required = 0;
    // The requirement is read only when there is a counter text; otherwise it stays 0. With 4
    // levels done and 6 required the text is 4/6 and the group is locked, while without a counter
    // 4 < 0 is false and the group is open.
    if (Text* counter = txt_Num.Get()) {
        auto setting = ResourcesManager::Load<GallerySetting>(GallerySetting::kPath);
        const std::vector<int>* needs = setting ? &setting->groupRequiredCount : nullptr;
        if (needs != nullptr && index >= 0 && index < static_cast<int>(needs->size())) {
            required = (*needs)[static_cast<size_t>(index)];
        } else {
            Log::Error("GalleryLevelGroup: the gallery setting has no requirement for group {}; "
                       "the group stays open",
                       index);
        }
        counter->SetText(fmt::format("{}/{}", done, required));
    }
    locked = done < required;
    for (const Ref<GalleryLevel>& entry : galleryLevels) {
        if (GalleryLevel* level = entry.Get()) {
            level->Init(!locked);
        }
    }
}

GalleryLevel* GalleryLevelGroup::GetGalleryLevel(int id) const {
    for (const Ref<GalleryLevel>& entry : galleryLevels) {
        if (GalleryLevel* level = entry.Get(); level != nullptr && level->ID == id) {
            return level;
        }
    }
    Log::Error(kNotInGroupLog);
    return nullptr;
}

} // namespace pc
