/*
 * Gives panel tests the real UI manager with simple panels to manage. PanelTest registers a
 * template per panel under its UI/Panel path, the UI manager builds the panel from it when a test
 * asks for it, and ProbePanel then counts the steps the manager calls on it. Tests open and close
 * panels through ui() and read the counters through Panel().
 */
#pragma once

#include <string>

#include <gmock/gmock.h>

#include "common/GameTest.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/UIManager.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {

/// A panel that counts its steps, and the clicks of the button its template may hold.
class ProbePanel : public UIBase {
public:
    // Like the other three steps, this runs the UIBase step before counting, so the real behaviour
    // stays in place.
    void OnEnter() override {
        UIBase::OnEnter();
        ++enters;
    }
    void OnPause() override {
        UIBase::OnPause();
        ++pauses;
    }
    void OnResume() override {
        UIBase::OnResume();
        ++resumes;
    }
    void OnExit() override {
        UIBase::OnExit();
        ++exits;
    }
    // Tells a paused panel from a resumed one by whether its canvas group blocks raycasts.
    bool receivesTouches() { return canvasGroup()->blocksRaycasts(); }

    int created = 0;
    int enters = 0;
    int pauses = 0;
    int resumes = 0;
    int exits = 0;
    int clicks = 0;

protected:
    void Awake() override {
        // Awake runs once per instance, so this counts how often the panel was built, not how
        // often it was opened.
        ++created;
        if (auto* button = gameObject()->GetComponentInChildren<Button>(true)) {
            button->onClick().AddListener([this] { ++clicks; });
        }
    }
};

/// The real canvas and loading curtain, plus probe panels: GameSettingPanel and GalleryPanel
/// (normal; the setting panel has a button at kButtonPoint), SettingSystemPanel and
/// NewGuiderPanel (pop-ups with a small box at the top of the screen), GameRewardPanel (a
/// template without a panel). No template for the others.
class PanelTest : public GameTest {
protected:
    // The centre of the probe button, which covers x 440 to 640 and y 250 to 350. The pop-ups' box
    // covers y 1400 to 1600, so a click here misses it.
    static constexpr glm::vec2 kButtonPoint{540, 300};

    PanelTest() {
        RegisterPanelTemplates(engine.templates());
        Probe(PanelName::GameSettingPanel, PanelType::Normal, true);
        Probe(PanelName::GalleryPanel, PanelType::Normal, false);
        Probe(PanelName::SettingSystemPanel, PanelType::Pop, false);
        Probe(PanelName::NewGuiderPanel, PanelType::Pop, false);
        engine.templates().Register("UI/Panel/GameRewardPanel",
                                    Template("GameRewardPanel", [](GameObject& root) {
                                        root.AddComponent<RectTransform>()->Stretch();
                                    }));
    }

    UIManager& ui() { return UIManager::Instance(); }
    // Null when the panel is not a ProbePanel, as with the real loading curtain.
    ProbePanel* Panel(PanelName name) { return dynamic_cast<ProbePanel*>(ui().LoadUIBase(name)); }
    // The layer is the object the panel is parented to, so the panel must already be placed under
    // one.
    std::string LayerOf(UIBase* panel) {
        return panel->transform()->parent()->gameObject()->name();
    }

private:
    void Probe(PanelName name, PanelType type, bool withButton) {
        std::string panelName(PanelNameText(name));
        // The builder runs later, when the panel is created, so it captures the type and the
        // button flag by value.
        engine.templates().Register(
            "UI/Panel/" + panelName, Template(panelName, [type, withButton](GameObject& root) {
                root.AddComponent<RectTransform>()->Stretch();
                root.AddComponent<ProbePanel>()->panelType = type;
                auto box = [&root](const char* name, glm::vec2 centre, glm::vec2 size) {
                    RectTransform* rect = RectTransform::Create(name, root.transform());
                    rect->Place({0, 0}, centre, size);
                    // The pivot is moved to the middle so that the given position is the centre of
                    // the box.
                    rect->SetPivot({0.5f, 0.5f});
                    return rect->gameObject()->AddComponent<UiImage>();
                };
                if (withButton) {
                    box("btn_probe", kButtonPoint, {200, 100})
                        ->gameObject()
                        ->AddComponent<Button>();
                } else {
                    box("img_box", {540, 1500}, {400, 200});
                }
            }));
    }
};

} // namespace pc::test
