/*
 * Lays out the exhibit stage's panel: a strip of stencil buttons along the bottom and two action
 * buttons above it. BuildExhibitStagePanel creates the panel component first, then stores the
 * strip, the stencil buttons and both action buttons in it as they are made. The strip and Done
 * start at offsets taken from ExhibitStagePanel's own constants, so the layout and the panel's
 * code share one set of values.
 */
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/exhibit/ExhibitStagePanel.h"
#include "game/exhibit/ExhibitStencilBtn.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// The strip of stencils rests on the banner's top edge, Done and "Feel it" above its two ends.

constexpr int kStencilButtons = 6;
constexpr glm::vec2 kStripSize{1040, 210};
// A side of 150 on a pitch of 166 leaves 16 units between neighbouring buttons.
constexpr float kButtonSide = 150;
constexpr float kButtonPitch = 166;
constexpr glm::vec2 kActionSize{290, 124};
constexpr float kActionY = 500;
constexpr Color kStripColor = Color::FromBytes(255, 250, 242);

UiImage* SpriteImage(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                     const char* sprite) {
    UiImage* image = Placed(name, parent, centre, size)->gameObject()->AddComponent<UiImage>();
    image->SetSprite(ResourcesManager::Load<Sprite>(sprite));
    return image;
}

ExhibitStencilBtn* StencilButton(int id, Transform* strip) {
    std::string name = "StencilBtn_" + std::to_string(id);
    // Spreads the row evenly about the strip's middle: id 0 gives 520 - 2.5 * 166 = 105 and id 5
    // gives 935, so the outer buttons end 30 units from the strip's edges. Changing the button
    // count keeps the row centred, but more than six no longer fit in 1040.
    float x =
        kStripSize.x / 2 + (static_cast<float>(id) - (kStencilButtons - 1) / 2.0f) * kButtonPitch;
    UiImage* frame = RoundedPanel(name.c_str(), strip, {x, kStripSize.y / 2},
                                  {kButtonSide, kButtonSide}, ContentPaths::kPanel);
    frame->SetRaycastTarget(true);
    auto* button = frame->gameObject()->AddComponent<ExhibitStencilBtn>();
    button->id = id;
    button->img_frame = frame;
    button->btn = frame->gameObject()->AddComponent<Button>();
    UiImage* icon = Placed("img_item", frame->transform(), {kButtonSide / 2, kButtonSide / 2},
                           {kButtonSide - 36, kButtonSide - 36})
                        ->gameObject()
                        ->AddComponent<UiImage>();
    // The icon and the badge lie over the frame, which carries the button, so neither takes
    // touches and a tap on them reaches the frame.
    icon->SetRaycastTarget(false);
    button->img_item = icon;
    // Centred 18 units in from the top-right corner, the 68-unit badge sticks out by 16, just
    // filling the gap to the next button.
    UiImage* badge =
        SpriteImage("videoImage", frame->transform(), {kButtonSide - 18, kButtonSide - 18},
                    {68, 68}, ContentPaths::kVideoBadge);
    badge->SetRaycastTarget(false);
    button->videoImage = badge->gameObject();
    return button;
}

// The anchor picks the panel corner that `x` is measured from, and the central pivot makes `x` the
// button's middle. With the left anchor, 164 puts the left edge of the 290-wide button at 19.
Button* ActionButton(const char* name, Transform* parent, glm::vec2 anchor, float x,
                     const char* sprite, const char* text) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->Place(anchor, {x, kActionY}, kActionSize);
    rect->SetPivot({0.5f, 0.5f});
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->SetSprite(ResourcesManager::Load<Sprite>(sprite));
    Label("txt_label", rect->transform(), kActionSize / 2.0f + glm::vec2(0, 4),
          kActionSize - glm::vec2(20, 10), text, 50, Color::white());
    return rect->gameObject()->AddComponent<Button>();
}

void BuildExhibitStagePanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<ExhibitStagePanel>();
    panel->panelType = PanelType::Normal;

    RectTransform* strip = RectTransform::Create("choosePanelBase", root.transform());
    // Anchor and pivot are both at the bottom centre, so the y offset is the height of the strip's
    // lower edge above the panel's bottom.
    strip->Place({0.5f, 0}, {0, ExhibitStagePanel::kStripHiddenY}, kStripSize);
    strip->SetPivot({0.5f, 0});
    panel->choosePanelBase = strip;
    UiImage* card = RoundedPanel("img_strip", strip->transform(), kStripSize / 2.0f, kStripSize,
                                 ContentPaths::kPanel, kStripColor);
    card->SetRaycastTarget(true); // taps between the buttons stay on the strip
    // Pushed in id order, so a button's index in allStencilBtns equals its id.
    for (int id = 0; id < kStencilButtons; ++id) {
        panel->allStencilBtns.push_back(StencilButton(id, strip->transform()));
    }

    panel->btn_done =
        ActionButton("btn_done", root.transform(), {1, 0}, ExhibitStagePanel::kDoneHiddenX,
                     ContentPaths::kButtonGreen, "Done");
    panel->btn_feel = ActionButton("btn_feel", root.transform(), {0, 0}, 164,
                                   ContentPaths::kButtonOrange, "Feel it");
}

} // namespace

void RegisterExhibitStagePanelTemplate(TemplateRegistry& templates) {
    templates.Register(kExhibitStagePanelTemplatePath,
                       Template("ExhibitStagePanel", BuildExhibitStagePanel));
}

} // namespace pc
