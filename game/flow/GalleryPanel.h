#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/LiveInstance.h"
#include "game/core/UIBase.h"

namespace pc {

class Button;
class GalleryLevelGroup;
class GameDataModel;
class RectTransform;

/// The level select screen: every level as an entry of a vertically scrolling list in up to
/// three groups, opening on the first level the player has still to finish. Also opens the
/// dress-up panel.
class GalleryPanel : public UIBase {
public:
    /// The gallery once it has been made (it lives as long as the panel canvas); else null.
    static GalleryPanel* Instance() { return _instance.Get(); }

    /// The scrolled content of the list.
    Ref<RectTransform> contentRect;
    /// The groups in layout order; index = group index.
    std::vector<Ref<GalleryLevelGroup>> groups;
    Ref<Button> btn_oepnDressUp;
    /// Where an entry is centred: its distance below the top of the viewport, negative.
    float viewPortTopToCenterOffset = -800;
    /// Completed levels at the latest opening.
    int32_t curCompeleteLevelCount = 0;

    void OnEnter() override;
    void OpenDressUpPanel();
    /// The first entry of an open group that is not completed; 0 when there is none.
    int GetFirstUncompleteGalleryLevelID() const;
    /// Scrolls the list so the entry sits `viewPortTopToCenterOffset` below the viewport's top
    /// (never above the list's top). An id no group holds (0 among them) is logged by the group
    /// and the list opens at its top.
    void JumpToGalleryLevel(int id);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline LiveInstance<GalleryPanel> _instance;

    GameDataModel* gameData = nullptr;
};

} // namespace pc
