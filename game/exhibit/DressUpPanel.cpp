/*
 * Runs the wardrobe by answering two events: a tap on a class tab changes the list in the grid, a
 * tap on a cell changes the outfit. The open tab is kept in `curClassID`, the worn items in the
 * `itemsIndex` of the scene's DressupController, which is edited in place. The model changes at
 * each accepted tap, while OnExit has the controller store the indices.
 */
#include "game/exhibit/DressUpPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/core/UIManager.h"
#include "game/exhibit/DressUpClassButton.h"
#include "game/exhibit/DressUpItemButton.h"
#include "game/flow/DressUpItem.h"

namespace pc {

void DressUpPanel::Awake() {
    EventCenter& events = EventCenter::Instance();
    events.AddListener<&DressUpPanel::OnClassClick>(MyEventType::OnDressUpClassBtnClick, this);
    events.AddListener<&DressUpPanel::OnItemClick>(MyEventType::OnDressUpItemBtnClick, this);
    if (Button* back = btn_back.Get()) {
        back->onClick().AddListener([this] { OnBackClick(); });
    }
}

void DressUpPanel::OnDestroy() {
    // Mirrors Awake pair by pair, so that the event centre does not call a panel that is gone.
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&DressUpPanel::OnClassClick>(MyEventType::OnDressUpClassBtnClick, this);
    events.RemoveListener<&DressUpPanel::OnItemClick>(MyEventType::OnDressUpItemBtnClick, this);
    if (Button* back = btn_back.Get()) {
        back->onClick().RemoveAllListeners();
    }
}

// Points into the controller, so it is fetched anew for each use and not kept: it is good only
// while that controller lives.
DressupController::Outfit* DressUpPanel::curChooseItemsIndex() const {
    DressupController* controller = DressupController::Instance();
    return controller ? &controller->itemsIndex : nullptr;
}

DressUpClassButton* DressUpPanel::Tab(int id) const {
    if (id < 0 || id >= static_cast<int>(dressUpClassButtons.size())) {
        return nullptr;
    }
    return dressUpClassButtons[id].Get();
}

// Null stands both for an index outside the grid and for an unset reference, so callers need a
// single test.
DressUpItemButton* DressUpPanel::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(dressUpItemButtons.size())) {
        return nullptr;
    }
    return dressUpItemButtons[index].Get();
}

void DressUpPanel::OnEnter() {
    UIBase::OnEnter();
    if (curChooseItemsIndex() == nullptr) {
        Log::Warning(kNoControllerLog);
    }
    // `curClassID` still names the tab left open at the last closing. Its highlight is removed
    // first; if that was tab 0, the next step lights it again.
    if (DressUpClassButton* old = Tab(curClassID)) {
        old->DenySelected();
    }
    if (DressUpClassButton* first = Tab(0)) {
        first->BeSelected();
    }
    curClassID = 0;
    RefreshPanel();
}

void DressUpPanel::OnExit() {
    UIBase::OnExit();
    if (DressupController* controller = DressupController::Instance()) {
        controller->SaveIndexArray();
    }
}

void DressUpPanel::RefreshPanel() {
    std::vector<std::shared_ptr<DressUpItem>> items = DressUpItemsOf(curClassID);
    // The same cells serve every class, so a frame lit for the previous class has to go before the
    // worn item's cell is lit.
    for (const Ref<DressUpItemButton>& cell : dressUpItemButtons) {
        if (DressUpItemButton* button = cell.Get()) {
            button->DenySelected();
        }
    }
    if (DressupController::Outfit* outfit = curChooseItemsIndex()) {
        if (DressUpItemButton* worn = Cell((*outfit)[curClassID])) {
            worn->BeSelected();
        }
    }
    for (size_t k = 0; k < dressUpItemButtons.size(); ++k) {
        DressUpItemButton* cell = dressUpItemButtons[k].Get();
        if (cell == nullptr) {
            continue;
        }
        // With 5 items and 8 cells, cells 0 to 4 are filled and 5 to 7 hidden; items beyond the
        // last cell are not shown.
        bool shown = k < items.size();
        cell->gameObject()->SetActive(shown);
        if (shown) {
            cell->RefreshItem(items[k]);
        }
    }
}

void DressUpPanel::OnClassClick(const EventPayload& payload) {
    int id = payload.AsInt();
    // Only the four classes of the outfit have tabs.
    if (Tab(id) == nullptr || id >= static_cast<int>(DressupController::Outfit{}.size())) {
        return;
    }
    // Old before new: a tap on the open tab darkens it and lights it again, where the reverse
    // order would leave it dark.
    if (DressUpClassButton* old = Tab(curClassID)) {
        old->DenySelected();
    }
    Tab(id)->BeSelected();
    if (id != curClassID) {
        // Set before the redraw, because RefreshPanel reads the open class from here.
        curClassID = id;
        RefreshPanel();
    }
}

void DressUpPanel::OnItemClick(const EventPayload& payload) {
    auto* cell = payload.As<DressUpItemButton>();
    DressupController* controller = DressupController::Instance();
    if (cell == nullptr || controller == nullptr || !cell->dressUpItem) {
        return;
    }
    // A reference into the controller's outfit, so assigning to it below changes what
    // SaveIndexArray stores. OnClassClick admits only ids that fit the outfit, which keeps
    // `curClassID` a valid index.
    int32_t& worn = controller->itemsIndex[curClassID];
    if (DressUpItemButton* old = Cell(worn)) {
        old->DenySelected();
    }
    cell->BeSelected();
    // With item 2 worn, a tap on the cell with `itemID` 5 records 5 and plays the smoke; a second
    // tap there skips both and only puts the item on again.
    if (cell->itemID != worn) {
        worn = cell->itemID;
        controller->PlaySmokeVFX();
    }
    controller->DressUp(*cell->dressUpItem);
}

void DressUpPanel::OnBackClick() {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
    UIManager::Instance().CloseNormalUI(PanelName::DressUpPanel);
}

} // namespace pc
