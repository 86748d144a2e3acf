/*
 * Builds the settings pop-up: a touch-blocking layer, a body with two switch rows, a button back
 * to the gallery and a close button. The switch pictures are drawn in code, while the other
 * graphics are loaded from the content. BuildSettingSystemPanel stores each control in a field of
 * SettingSystemPanel, which is how the panel finds them, and the register function only passes
 * this builder to the registry.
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
#include "game/flow/SettingSystemPanel.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/PanelWidgets.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kOn = Color::FromBytes(124, 196, 96);
constexpr Color kOff = Color::FromBytes(196, 184, 170);
constexpr Color kGear = Color::FromBytes(190, 92, 62);
constexpr Color kRowTint = Color::FromBytes(246, 234, 214);

// Signed distance from p to a pill: the distance to the nearest point of the segment a-b, less the
// radius. The ends must differ, since the squared length of the segment is a divisor.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 ab = b - a;
    // The clamp keeps the nearest point on the segment, which rounds the ends. For the switch, p =
    // (100, 0) gives t = 4608 / 9216 = 0.5 and nearest point (100, 52), so the distance is 52 - 48
    // = 4, outside.
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) - radius;
}

/// A switch: a pill of the colour with its white knob at the right (on) or the left (off).
std::shared_ptr<Sprite> SwitchSprite(bool on) {
    constexpr int kW = 200, kH = 104;
    // With a radius of 48 the pill covers 4 to 196 across and 4 to 100 in height, leaving 4 pixels
    // on each side for the smoothed edge.
    glm::vec2 left{52, 52}, right{148, 52};
    glm::vec2 knob = on ? right : left;
    return DrawnSprite(
        kW, kH, [=](glm::vec2 p) { return Capsule(p, left, right, 48); },
        [=](glm::vec2 p) {
            // The knob's radius is 38 against the pill's 48, so a 10-pixel rim of the base colour
            // stays visible. Its edge is smoothed by the same half-pixel rule as in DrawnSprite.
            float inKnob = std::clamp(0.5f - (glm::length(p - knob) - 38), 0.0f, 1.0f);
            Color base = on ? kOn : kOff;
            // Blends from the base colour to white as inKnob goes from 0 to 1. Alpha stays 1
            // because DrawnSprite applies the outline's coverage itself.
            return Color(base.r + (1 - base.r) * inKnob, base.g + (1 - base.g) * inKnob,
                         base.b + (1 - base.b) * inKnob, 1);
        });
}

/// One row of the pop-up: a caption and its switch.
Button* BuildSwitchRow(Transform* body, const char* name, const char* caption, float y) {
    RoundedPanel("img_row", body, {400, y}, {680, 150}, ContentPaths::kPanel, kRowTint);
    Text* text = Label("txt_caption", body, {250, y}, {340, 90}, caption, 54, kInk);
    text->SetAlignment(TextAnchor::MiddleLeft);
    UiImage* image = Block(name, body, {590, y}, {200, 104}, Color::white());
    // The row is built in the "on" look; the panel holds both pictures to swap in.
    image->SetSprite(SwitchSprite(true));
    return MakeButton(image);
}

void BuildSettingSystemPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<SettingSystemPanel>();
    panel->panelType = PanelType::Pop;
    // The dimmer takes every touch while the pop-up is up.
    UiImage* dimmer =
        Stretched("img_raycastBlock", root.transform())->gameObject()->AddComponent<UiImage>();
    dimmer->SetColor(Color(0, 0, 0, 0));
    panel->img_raycastBlock = dimmer;

    UiImage* body = RoundedPanel("panelBase", root.transform(), {540, 1000}, {800, 900},
                                 ContentPaths::kPanel, kCream);
    panel->panelBase = body->transform();
    Transform* at = body->transform();
    Label("txt_title", at, {400, 800}, {600, 110}, "Settings", 80, kInk);
    // The rows sit 180 apart and are 150 high, which leaves a gap of 30.
    panel->btn_Volumn = BuildSwitchRow(at, "btn_Volumn", "Sound", 620);
    panel->btn_haptic = BuildSwitchRow(at, "btn_haptic", "Vibration", 440);
    // The order is on first, then off, for both pairs.
    panel->volumnSprites = {SwitchSprite(true), SwitchSprite(false)};
    panel->hapticSprites = {SwitchSprite(true), SwitchSprite(false)};

    UiImage* back = Block("btn_BackGallery", at, {400, 210}, {600, 150}, Color::white());
    back->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kButtonOrange));
    Label("txt_back", back->transform(), {300, 80}, {560, 110}, "Back to Gallery", 52,
          Color::white());
    panel->btn_BackGallery = MakeButton(back);

    // Centred at (760, 860) with a half-size of 55, the button reaches 815 and 915, so it
    // overhangs the corner of the 800 by 900 body by 15 each way.
    UiImage* close = Block("btn_close", at, {760, 860}, {110, 110}, kGear);
    close->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kButtonRound));
    Label("txt_close", close->transform(), {55, 58}, {100, 100}, "×", 76, Color::white());
    panel->btn_close = MakeButton(close);
}

} // namespace

void RegisterSettingSystemPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kSettingSystemPanelTemplatePath,
                       Template("SettingSystemPanel", BuildSettingSystemPanel));
}

} // namespace pc
