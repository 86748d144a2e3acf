/*
 * Swaps the exhibit view for the feel stage and back again. On CloseRewardPanel it records the
 * live camera, the panels and the rug's placement, closes those panels and has FeelStageController
 * set up its case; on OnFeelStageEnd it restores all of it from the record. exhibitView_ is both
 * that record and the flag for being inside, so an entry and a return must alternate. The stroking
 * is not switched here: FeelStageController listens to the same two events for that.
 */
#include "game/finishing/FeelStageDoor.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
#include "game/finishing/FeelStageController.h"
#include "game/flow/FeelStageCase.h"
#include "game/flow/MainGameController.h"
#include "game/flow/VcamController.h"

namespace pc {

namespace {

/// The live camera of the rig: the one of the highest priority; -1 with none.
int LiveVcam() {
    VcamController* vcams = VcamController::Instance();
    if (vcams == nullptr) {
        return -1;
    }
    int live = -1;
    int best = 0;
    for (int i = 0; i < static_cast<int>(vcams->allVcams.size()); ++i) {
        const VirtualCamera* camera = vcams->allVcams[i].Get();
        // The first camera found is taken whatever its priority, even a negative one. After that
        // only a strictly higher priority wins, so priorities 10, 20, 20 give index 1.
        if (camera != nullptr && (live < 0 || camera->priority() > best)) {
            live = i;
            best = camera->priority();
        }
    }
    return live;
}

/// The panels of the exhibit view: its own panel, which the way back opens also when its button
/// closed it before raising the event, and the other open normal panels but the coin counter,
/// which stays up throughout.
std::vector<PanelName> ExhibitViewPanels() {
    UIManager& ui = UIManager::Instance();
    const std::vector<std::string> open = ui.OpenPanelNames();
    std::vector<PanelName> panels;
    // Walks the enum by value, so it relies on the panels being numbered without gaps from 0 and
    // on NextLevelPanel being the last one to consider.
    for (int value = 0; value <= static_cast<int>(PanelName::NextLevelPanel); ++value) {
        const auto name = static_cast<PanelName>(value);
        // Taken without asking whether it is open, since its button may have closed it already.
        if (name == PanelName::ExhibitStagePanel) {
            panels.push_back(name);
            continue;
        }
        if (name == PanelName::MoneyCountPanel ||
            std::ranges::find(open, PanelNameText(name)) == open.end()) {
            continue;
        }
        // Panels of other types are not recorded, so they are neither closed on the way in nor
        // reopened on the way back.
        if (const UIBase* panel = ui.LoadUIBase(name);
            panel != nullptr && panel->panelType == PanelType::Normal) {
            panels.push_back(name);
        }
    }
    return panels;
}

} // namespace

void FeelStageDoor::OnEnable() {
    EventCenter& events = EventCenter::Instance();
    events.AddListener<&FeelStageDoor::OnCloseRewardPanel>(MyEventType::CloseRewardPanel, this);
    events.AddListener<&FeelStageDoor::OnFeelStageEnd>(MyEventType::OnFeelStageEnd, this);
}

void FeelStageDoor::OnDisable() {
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&FeelStageDoor::OnCloseRewardPanel>(MyEventType::CloseRewardPanel, this);
    events.RemoveListener<&FeelStageDoor::OnFeelStageEnd>(MyEventType::OnFeelStageEnd, this);
}

void FeelStageDoor::OnCloseRewardPanel() {
    const MainGameController* main = MainGameController::Instance();
    FeelStageController* feel = controller.Get();
    Transform* offset = feelOffset.Get();
    // The isInside test keeps a repeated event from replacing the saved exhibit view with the feel
    // stage's own camera and rug placement.
    if (isInside() || main == nullptr || main->curStage() != Stage::Exhibit || feel == nullptr ||
        offset == nullptr) {
        return;
    }
    ExhibitView view;
    // Everything is recorded before anything changes: InitFeelCaseByExbihitIndex below moves the
    // rug to another parent and cuts to another camera.
    view.vcamIndex = LiveVcam();
    view.panels = ExhibitViewPanels();
    if (Transform* rug = feel->exhibitPlane.Get()) {
        view.rugParent = rug->parent();
        view.rugPosition = rug->localPosition();
        view.rugRotation = rug->localRotation();
        view.rugScale = rug->localScale();
    }
    UIManager& ui = UIManager::Instance();
    for (PanelName panel : view.panels) {
        ui.CloseNormalUI(panel);
    }
    // From here isInside is true and OnFeelStageEnd has something to restore.
    exhibitView_ = std::move(view);
    feel->InitFeelCaseByExbihitIndex(feelCaseIndex, *offset);
    ui.OpenUI(PanelName::FeelStagePanel);
}

void FeelStageDoor::OnFeelStageEnd() {
    if (!isInside()) {
        return;
    }
    // The record is taken out and cleared before the panels change, so a second end event finds
    // nothing to restore, and a new entry is possible once the exhibit view is back.
    ExhibitView view = std::move(*exhibitView_);
    exhibitView_.reset();
    UIManager& ui = UIManager::Instance();
    ui.CloseNormalUI(PanelName::FeelStagePanel);
    if (FeelStageController* feel = controller.Get()) {
        if (Transform* rug = feel->exhibitPlane.Get()) {
            // The parent goes first, because the recorded position, rotation and scale are local
            // to it.
            rug->SetParent(view.rugParent.Get(), false);
            rug->SetLocalPosition(view.rugPosition);
            rug->SetLocalRotation(view.rugRotation);
            rug->SetLocalScale(view.rugScale);
        }
        if (Transform* table = feel->table.Get()) {
            table->gameObject()->SetActive(false);
        }
        // Case 0's object is the feel stage's own to leave alone, as on the way in.
        for (size_t k = 1; k < feel->allFeelStageCases.size(); ++k) {
            const Ref<FeelStageCase>& entry = feel->allFeelStageCases[k];
            if (Transform* item = entry ? entry->exhibitItem.Get() : nullptr) {
                item->gameObject()->SetActive(false);
            }
        }
    }
    // An index of -1 means no live camera was found on entry, so there is none to return to.
    if (view.vcamIndex >= 0) {
        VcamController::SwitchSceneCamera(view.vcamIndex, BlendStyle::Cut, 0.1f);
    }
    // Reopened in the order they were recorded, which is enum order and not the order in which
    // they were first opened.
    for (PanelName panel : view.panels) {
        ui.OpenUI(panel);
    }
}

} // namespace pc
