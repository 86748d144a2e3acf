/*
 * Refreshes the level groups on each opening and scrolls the list to the first unfinished level.
 * OnEnter initialises the groups, GetFirstUncompleteGalleryLevelID searches them, and
 * JumpToGalleryLevel turns the id into a scroll position. The groups must be initialised first,
 * because the search skips locked ones and reads each entry's completion flag. Awake and OnDestroy
 * keep the shared instance and the button's listener in step with the panel's life.
 */
#include "game/flow/GalleryPanel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/AudioManager.h"
#include "game/core/GameDataModel.h"
#include "game/core/HapticVibration.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/UIManager.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/GalleryLevelGroup.h"
#include "game/flow/GallerySetting.h"

namespace pc {

void GalleryPanel::Awake() {
    _instance = this;
    gameData = ModelManager::GetModel<GameDataModel>();
    if (Button* button = btn_oepnDressUp.Get()) {
        button->onClick().AddListener([this] { OpenDressUpPanel(); });
    }
}

void GalleryPanel::OnDestroy() {
    // Another gallery may have registered itself since, and its registration has to survive this
    // one's end.
    if (_instance.Get() == this) {
        _instance = {};
    }
    if (Button* button = btn_oepnDressUp.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

void GalleryPanel::OnEnter() {
    UIBase::OnEnter();
    canvasGroup()->SetAlpha(1);
    curCompeleteLevelCount =
        gameData ? static_cast<int32_t>(gameData->CompeleteLevelIndexArray.size()) : 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (GalleryLevelGroup* group = groups[i].Get()) {
            group->Init(static_cast<int>(i));
        }
    }
    JumpToGalleryLevel(GetFirstUncompleteGalleryLevelID());
}

void GalleryPanel::OpenDressUpPanel() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
    UIManager::Instance().OpenUI(PanelName::DressUpPanel);
}

int GalleryPanel::GetFirstUncompleteGalleryLevelID() const {
    for (const Ref<GalleryLevelGroup>& ref : groups) {
        const GalleryLevelGroup* group = ref.Get();
        // Locked groups are passed over, so an unfinished entry behind a lock is not picked even
        // if it is the only one left.
        if (group == nullptr || group->IsLocked()) {
            continue;
        }
        for (const Ref<GalleryLevel>& entry : group->GalleryLevels()) {
            if (const GalleryLevel* level = entry.Get(); level != nullptr && !level->compelete) {
                return level->ID;
            }
        }
    }
    return 0;
}

void GalleryPanel::JumpToGalleryLevel(int id) {
    RectTransform* content = contentRect.Get();
    if (content == nullptr) {
        return;
    }
    // A glide still running would go on moving the content after the jump.
    if (auto* list = content->gameObject()->GetComponentInParent<ScrollRect>()) {
        list->StopGlide();
    }
    auto setting = ResourcesManager::Load<GallerySetting>(GallerySetting::kPath);
    // Without a setting group 0 is searched. An index past the groups gives no group, and the list
    // then opens at its top.
    size_t index = setting ? static_cast<size_t>(setting->GetLevelCaseGalleryGroupIndex(id)) : 0;
    GalleryLevelGroup* group = index < groups.size() ? groups[index].Get() : nullptr;
    GalleryLevel* entry = group ? group->GetGalleryLevel(id) : nullptr;
    const RectTransform* entryRect = entry ? entry->GetComponent<RectTransform>() : nullptr;
    const RectTransform* groupRect = group ? group->GetComponent<RectTransform>() : nullptr;
    if (entryRect == nullptr || groupRect == nullptr) {
        content->SetAnchoredPosition({0, 0});
        return;
    }
    // With the offset -800, an entry at -100 in a group at -2000 of height 600 gives -800 - (-100
    // - 2000 + 300) = 1000. With the group at -300 the same sum gives -700, which is raised to 0
    // so the list is not pulled below its top.
    float y = viewPortTopToCenterOffset -
              (entryRect->anchoredPosition().y + groupRect->anchoredPosition().y +
               groupRect->rect().height * 0.5f);
    content->SetAnchoredPosition({0, std::max(y, 0.0f)});
}

} // namespace pc
