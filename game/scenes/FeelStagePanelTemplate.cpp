/*
 * Builds the panel shown while the player strokes the finished rug: a title card, a hint and the
 * Next button. BuildFeelStagePanel creates the panel component and passes it to the helpers that
 * have something to store in it; the title is fixed and gets no reference. Positions are centres
 * in the parent's units, counted from its lower-left corner.
 */
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/FeelStagePanel.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// A title card at the top, the hint in the middle of the lower half and Next at the bottom
// right, above the banner's 150 units; the rug fills the rest.

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);

void BuildTitle(Transform* parent) {
    UiImage* card =
        RoundedPanel("img_titleCard", parent, {540, 1560}, {640, 150}, ContentPaths::kPanel);
    Label("txt_title", card->transform(), {320, 75}, {600, 110}, "So soft!", 72, kInk);
}

void BuildTip(FeelStagePanel& panel, Transform* parent) {
    UiImage* tip = RoundedPanel("tipBase", parent, {540, 560}, {760, 96}, ContentPaths::kPanelDark);
    Label("txt_tip", tip->transform(), {380, 48}, {740, 80}, "Stroke the rug to feel the pile", 38,
          kCream);
    // Keeps the card's object, not its text, so switching it off hides the card and the hint
    // together.
    panel.tipBase = tip->gameObject();
}

void BuildNext(FeelStagePanel& panel, Transform* parent) {
    // Spans 650 to 990 across and 245 to 395 up, so it stays 95 units above the banner and clear
    // of the hint, whose lower edge is at 512.
    UiImage* image =
        Placed("btn_Next", parent, {820, 320}, {340, 150})->gameObject()->AddComponent<UiImage>();
    image->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kButtonGreen));
    Label("txt_next", image->transform(), {170, 78}, {320, 110}, "Next", 60, Color::white());
    panel.btn_Next = image->gameObject()->AddComponent<Button>();
}

void BuildFeelStagePanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<FeelStagePanel>();
    panel->panelType = PanelType::Normal;
    BuildTitle(root.transform());
    BuildTip(*panel, root.transform());
    BuildNext(*panel, root.transform());
}

} // namespace

// Hands over the build function itself, not a finished panel, under the path constant that serves
// as its key.
void RegisterFeelStagePanelTemplate(TemplateRegistry& templates) {
    templates.Register(kFeelStagePanelTemplatePath,
                       Template("FeelStagePanel", BuildFeelStagePanel));
}

} // namespace pc
