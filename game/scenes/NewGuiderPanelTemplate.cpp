/*
 * Builds a pop-up advice card on the left side of the screen. The builder creates an outer
 * element, stores it in the panel component and hangs the card and its text beneath it, so moving
 * that element moves the whole card.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/NewGuiderPanel.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

constexpr Color kCream = Color::FromBytes(255, 248, 236);

// A card at the left edge with a line of advice; nothing opens it yet.
void BuildNewGuiderPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<NewGuiderPanel>();
    panel->panelType = PanelType::Pop;
    RectTransform* element = RectTransform::Create("guiderBase", root.transform());
    // The anchor is the parent's lower left corner. With the pivot at the middle of the left edge,
    // the card starts at x 0 and spans y 990 to 1210.
    element->Place({0, 0}, {0, 1100}, {640, 220});
    element->SetPivot({0, 0.5f});
    panel->guiderBase = element;
    UiImage* card = RoundedPanel("img_guide", element->transform(), {320, 110}, {640, 220},
                                 ContentPaths::kPanelDark);
    // The card takes touches over its whole area, so they do not reach what lies under it.
    card->SetRaycastTarget(true);
    Label("txt_guide", card->transform(), {340, 110}, {560, 180}, "Hold still to tuft", 48, kCream);
}

} // namespace

void RegisterNewGuiderPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kNewGuiderPanelTemplatePath,
                       Template("NewGuiderPanel", BuildNewGuiderPanel));
}

} // namespace pc
