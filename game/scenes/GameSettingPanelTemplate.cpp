/*
 * Defines the settings panel as a template: a stretched root with one round button, whose cog
 * picture is computed from a distance formula instead of being loaded. Registering hands over the
 * build function under the panel's path.
 */
#include <array>
#include <cmath>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/GameSettingPanel.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/PanelWidgets.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

constexpr Color kGear = Color::FromBytes(190, 92, 62);

/// A cog: eight rounded teeth round a ring with a hole.
std::shared_ptr<Sprite> GearSprite() {
    constexpr int kSize = 120;
    glm::vec2 c{60, 60};
    return DrawnSprite(
        kSize, kSize,
        [=](glm::vec2 p) {
            glm::vec2 d = p - c;
            float r = glm::length(d);
            float angle = std::atan2(d.y, d.x);
            // Teeth: the outline swells by 10 px over a square wave in the angle.
            float wave = std::cos(angle * 8);
            // Scaling by 3 before the clamp flattens the cosine into level tops and gaps with
            // short slopes between. At angle 0 the radius is 40 + 5 + 5 = 50, at 22.5 degrees it
            // is 40 - 5 + 5 = 40.
            float outer = 40 + 10 * std::clamp(wave * 3, -1.0f, 1.0f) * 0.5f + 5;
            // Negative within the ring, positive outside it and in the hole: on a tooth, r = 30
            // gives max(-20, -13) = -13, and r = 10 gives 7.
            return std::max(r - outer, 17 - r);
        },
        [](glm::vec2) { return Color::white(); });
}

void BuildGameSettingPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GameSettingPanel>();
    panel->panelType = PanelType::Normal;
    // Hangs from the left edge, below the level's target picture.
    RectTransform* rect = RectTransform::Create("btn_setting", root.transform());
    // With the anchors in the lower left corner and the pivot on the left edge, the position below
    // sets the button's left edge and the height of its middle.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0.5f});
    rect->SetAnchoredPosition({GameSettingPanel::kShownX, 1400});
    rect->SetSizeDelta({128, 128});
    UiImage* back = rect->gameObject()->AddComponent<UiImage>();
    back->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kButtonRound));
    back->SetColor(kGear);
    UiImage* gear = Block("img_gear", rect->transform(), {64, 64}, {92, 92}, Color::white());
    gear->SetSprite(GearSprite());
    panel->btn_setting = MakeButton(back);
}

} // namespace

void RegisterGameSettingPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kGameSettingPanelTemplatePath,
                       Template("GameSettingPanel", BuildGameSettingPanel));
}

} // namespace pc
