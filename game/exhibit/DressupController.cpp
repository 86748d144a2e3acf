/*
 * Reads the stored outfit, checks it against the content and dresses both copies of the model in
 * it. An outfit is four indices, each a position in the list that DressUpItemsOf returns for its
 * slot, so a stored number means an item only through the order of that list. Start must fill
 * `itemsIndex` before it asks WornItem for the items. Afterwards DressUpPanel updates the index
 * and calls DressUp as two separate steps, since DressUp changes materials alone.
 */
#include "game/exhibit/DressupController.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameDataModel.h"
#include "game/economy/RewardManager.h"
#include "game/exhibit/DressupWomanControl.h"
#include "game/flow/DressUpItem.h"

namespace pc {

const char* DressUpSlotName(int slot) {
    switch (slot) {
    case DressupController::kBottom:
        return "bottom";
    case DressupController::kTop:
        return "top";
    case DressupController::kSkin:
        return "skin";
    default:
        return "hair";
    }
}

std::vector<std::shared_ptr<DressUpItem>> DressUpItemsOf(int slot) {
    const RewardManager& rewards = RewardManager::Instance();
    switch (slot) {
    case DressupController::kBottom:
        return rewards.GetAllBtmItems();
    case DressupController::kTop:
        return rewards.GetAllTopItems();
    case DressupController::kSkin:
        return rewards.GetAllSkinItems();
    default:
        return rewards.GetAllHairItems();
    }
}

void DressupController::Awake() {
    _instance = this;
}

void DressupController::Start() {
    itemsIndex = LoadOutfit();
    // The arguments go hair, skin, top, bottom, which is not the slot order. The raw pointers are
    // good for the whole call, as the shared pointers behind them live until the statement ends.
    InitWoman(WornItem(kHair).get(), WornItem(kSkin).get(), WornItem(kTop).get(),
              WornItem(kBottom).get());
}

void DressupController::Update() {
    if (Input::GetKeyDown(KeyCode::S)) {
        SaveIndexArray();
    }
}

DressupController::Outfit DressupController::LoadOutfit() const {
    std::vector<int32_t> stored = GameDataModel::GetIndexArray(kStoreKey, defaultItemIndex);
    // Starting from the defaults means a stored value of the wrong length, say three numbers, is
    // dropped whole and not mixed with them.
    Outfit outfit = defaultItemIndex;
    if (stored.size() == outfit.size()) {
        std::ranges::copy(stored, outfit.begin());
    } else {
        Log::Error(kDamagedOutfitLog, PlayerPrefs::GetString(kStoreKey));
    }
    // The defaults pass through this check too, since a default index can also lie outside its
    // list.
    for (int slot = 0; slot < static_cast<int>(outfit.size()); ++slot) {
        int count = static_cast<int>(DressUpItemsOf(slot).size());
        int32_t& index = outfit[slot];
        // No index is valid for an empty list, so the number stays as it is; WornItem then returns
        // null and InitWoman skips the slot.
        if (count == 0) {
            Log::Error(kEmptyClassLog, DressUpSlotName(slot));
        } else if (index < 0 || index >= count) {
            // With 6 items, a stored 9 and a default of 2, the slot takes 2. With a default of 7
            // it takes 0, which exists because the list is not empty here.
            int fallback = defaultItemIndex[slot] >= 0 && defaultItemIndex[slot] < count
                               ? defaultItemIndex[slot]
                               : 0;
            Log::Error(kMissingItemLog, DressUpSlotName(slot), index, fallback);
            index = fallback;
        }
    }
    return outfit;
}

std::shared_ptr<DressUpItem> DressupController::WornItem(Slot slot) const {
    std::vector<std::shared_ptr<DressUpItem>> items = DressUpItemsOf(slot);
    int32_t index = itemsIndex[slot];
    if (index < 0 || index >= static_cast<int32_t>(items.size())) {
        return nullptr;
    }
    return items[index];
}

void DressupController::InitWoman(const DressUpItem* hair, const DressUpItem* skin,
                                  const DressUpItem* top, const DressUpItem* btm) {
    for (const DressUpItem* item : {hair, top, btm, skin}) {
        if (item != nullptr) {
            DressUp(*item);
        }
    }
}

void DressupController::DressUp(const DressUpItem& item) {
    // Skin covers two layers, body and head, and needs a material for each. The count is tested
    // before either copy is touched, so that a short item leaves both as they were.
    size_t needed = item.dressUpItemClass == DressUpItemClass::Skin ? 2 : 1;
    if (item.materials.size() < needed) {
        Log::Error(kNoMaterialLog, item.itemName);
        return;
    }
    for (const Ref<DressupWomanControl>& copy : {woman, photoWoman}) {
        DressupWomanControl* model = copy.Get();
        // Either copy may be absent; the other is still dressed.
        if (model == nullptr) {
            continue;
        }
        switch (item.dressUpItemClass) {
        case DressUpItemClass::Skin:
            model->ChangeSkinMat(item.materials[0], item.materials[1]);
            break;
        case DressUpItemClass::Hair:
            model->ChangeHairMat(item.materials[0]);
            break;
        case DressUpItemClass::Btm:
            model->ChangeBtmMat(item.materials[0]);
            break;
        case DressUpItemClass::Top:
            model->ChangeTopMat(item.materials[0]);
            break;
        }
    }
}

void DressupController::PlaySmokeVFX() {
    if (ParticleSystem* smoke = dressUpVFX.Get()) {
        smoke->Play();
    }
}

void DressupController::SaveIndexArray() {
    GameDataModel::SaveIndexArray(kStoreKey, itemsIndex);
}

} // namespace pc
