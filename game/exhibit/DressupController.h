#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/LiveInstance.h"

namespace pc {

class DressUpItem;
class DressupWomanControl;
class ParticleSystem;

/// The model's outfit, one per game scene: one item of each class, put on both copies of the
/// model (the scene's and the photograph's) alike. The outfit is read from "DressUpChoose" before
/// the first frame and stored by SaveIndexArray (on the panel's close and on the S key).
class DressupController : public Component {
public:
    /// The order of `itemsIndex` and of the stored value.
    enum Slot { kHair = 0, kBottom = 1, kTop = 2, kSkin = 3 };
    using Outfit = std::array<int32_t, 4>;

    static DressupController* Instance() { return _instance.Get(); }

    Ref<DressupWomanControl> woman;
    Ref<DressupWomanControl> photoWoman;
    Ref<ParticleSystem> dressUpVFX;
    Outfit defaultItemIndex{0, 0, 0, 0};
    /// [0] hair, [1] bottom, [2] top, [3] skin: indices into each class's item list. The panel
    /// edits it in place.
    Outfit itemsIndex{0, 0, 0, 0};

    static constexpr const char* kStoreKey = "DressUpChoose";

    /// Dresses both copies; a null item leaves that slot as it is.
    void InitWoman(const DressUpItem* hair, const DressUpItem* skin, const DressUpItem* top,
                   const DressUpItem* btm);
    /// Puts the item on both copies, by its class; `itemsIndex` is left as it is.
    void DressUp(const DressUpItem& item);
    void PlaySmokeVFX();
    void SaveIndexArray();

    /// The item worn in a slot, or null when its list has none at the index.
    std::shared_ptr<DressUpItem> WornItem(Slot slot) const;

    /// Logged with the stored text when "DressUpChoose" is not four indices.
    static constexpr const char* kDamagedOutfitLog =
        "The stored outfit '{}' is not four item indices; the model wears the default outfit";
    /// Logged with the slot's name, the stored index and the default put on instead.
    static constexpr const char* kMissingItemLog =
        "The stored {} item {} is not in the content; the model wears item {} instead";
    /// Logged with the item's name when it lacks the materials its class wears.
    static constexpr const char* kNoMaterialLog = "The dress-up item '{}' has too few materials";
    /// Logged with the slot's name when its class has no item at all.
    static constexpr const char* kEmptyClassLog = "The content has no {} item for the model";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The stored outfit, each index checked against its class's list.
    Outfit LoadOutfit() const;

    static inline LiveInstance<DressupController> _instance;
};

/// The slot's name as the logs and the state dump write it: "hair", "bottom", "top", "skin".
const char* DressUpSlotName(int slot);
/// The items of a slot (1 bottom, 2 top, 3 skin, any other value hair), in content order.
std::vector<std::shared_ptr<DressUpItem>> DressUpItemsOf(int slot);

} // namespace pc
