#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/UIBase.h"
#include "game/exhibit/DressupController.h"

namespace pc {

class Button;
class DressUpClassButton;
class DressUpItemButton;
class EventPayload;

/// The wardrobe: four class tabs over a grid of the open class's items. A tap on an unlocked
/// item puts it on the model at once (with smoke when it was not worn yet); closing stores the
/// outfit.
class DressUpPanel : public UIBase {
public:
    /// Indexed by class id: 0 hair, 1 bottom, 2 top, 3 skin.
    std::vector<Ref<DressUpClassButton>> dressUpClassButtons;
    int curClassID = 0;
    /// Cell k shows item k of the open class.
    std::vector<Ref<DressUpItemButton>> dressUpItemButtons;
    Ref<Button> btn_back;

    /// The outfit being edited: the scene's DressupController's own `itemsIndex`; null while the
    /// scene has no controller.
    DressupController::Outfit* curChooseItemsIndex() const;

    /// Redraws the grid for the open class.
    void RefreshPanel();

    void OnEnter() override;
    void OnExit() override;

    /// Logged (once per opening) when the panel opens in a scene without the outfit's controller.
    static constexpr const char* kNoControllerLog =
        "DressUpPanel opened without a DressupController: nothing can be worn";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClassClick(const EventPayload& payload);
    void OnItemClick(const EventPayload& payload);
    void OnBackClick();
    DressUpClassButton* Tab(int id) const;
    DressUpItemButton* Cell(int index) const;
};

} // namespace pc
