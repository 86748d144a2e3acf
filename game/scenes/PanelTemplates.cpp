/*
 * Describes UI panels in code and registers them by resource path. RegisterPanelTemplates hands
 * builder functions to the registry without calling them here; each builder receives a root object
 * and adds components and children to it. The canvas and the loading curtain are built in this
 * file, and the other panels come from their own register functions. The curtain's builder also
 * fills in the fields of its LoadingPanel, so the panel can reach the pieces made for it.
 */
#include "game/scenes/PanelTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/LoadingPanel.h"
#include "game/core/LoadingScenePanel.h"
#include "game/core/SceneLevelManager.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// Above the scenes' own canvases, so the panels and the curtain cover them.
constexpr int kPanelCanvasOrder = 10;

// The curtain's palette: a terracotta backdrop, cream lettering and a rug in yarn colours.
constexpr Color kBackdrop = Color::FromBytes(190, 92, 62);
constexpr Color kCream = Color::FromBytes(255, 241, 219);
constexpr Color kRugShadow = Color::FromBytes(140, 60, 40, 160);
constexpr Color kRugBase = Color::FromBytes(247, 226, 190);
// One entry per stripe in BuildRug, whose loop runs to a fixed 4; change the two together.
constexpr Color kYarnColors[] = {
    Color::FromBytes(233, 170, 60),  // mustard
    Color::FromBytes(62, 140, 135),  // teal
    Color::FromBytes(222, 112, 122), // rose
    Color::FromBytes(233, 170, 60),
};

void BuildCanvas(GameObject& root) {
    RectTransform* canvasRect = RectTransform::Create("UIManagerCanvas", root.transform());
    canvasRect->gameObject()->AddComponent<Canvas>()->SetSortingOrder(kPanelCanvasOrder);
    // Sibling order is drawing order: pop-ups over normal panels, the overlay over both.
    for (const char* layer : {"Normal", "Pop", "Overlay"}) {
        Stretched(layer, canvasRect->transform());
    }
}

/// A small tufted rug: a cream base with yarn stripes and a fringe of tufts along two edges.
void BuildRug(Transform* parent) {
    const glm::vec2 centre{540, 1080};
    // The shadow is a sibling made before the rug, so it is drawn beneath it. As a child of the
    // rug it would be drawn on top.
    Block("img_rugShadow", parent, centre + glm::vec2(16, -20), {620, 620}, kRugShadow);
    Transform* rug = Block("img_rug", parent, centre, {620, 620}, kRugBase)->transform();
    for (int i = 0; i < 4; ++i) {
        // Stripe centres fall at 130, 250, 370 and 490 within the 620-high rug. Each is 70 high,
        // which leaves gaps of 50 between stripes and a margin of 95 at both ends.
        Block("img_stripe", rug, {310, 130 + i * 120.0f}, {500, 70}, kYarnColors[i]);
    }
    for (int i = 0; i < 9; ++i) {
        float x = 70 + i * 60.0f;
        // A tuft is 36 high, so a centre at -18 makes it end exactly at the rug's edge at 0. The
        // opposite one at 638 starts at 620 in the same way. The nine centres run from 70 to 550,
        // which keeps the fringe symmetric about 310.
        Block("img_tuft", rug, {x, -18}, {22, 36}, kRugBase);
        Block("img_tuft", rug, {x, 638}, {22, 36}, kRugBase);
    }
}

void BuildLoadingPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<LoadingPanel>();
    panel->sceneLoading = &SceneLevelManager::LoadingScene;
    panel->panelType = PanelType::Overlay;

    // The backdrop takes every touch while the curtain is up.
    UiImage* backdrop =
        Stretched("img_self", root.transform())->gameObject()->AddComponent<UiImage>();
    // Starts fully transparent, as the content group below does, so a newly built curtain shows
    // nothing until the alphas are raised.
    backdrop->SetColor(kBackdrop.WithAlpha(0));
    panel->img_self = backdrop;

    RectTransform* content = Stretched("group_content", root.transform());
    // The content has its own group, apart from the backdrop, so the lettering and rug can fade
    // independently of the colour behind them.
    auto* group = content->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    panel->group_content = group;

    Transform* parent = content->transform();
    // The title and the loading text must keep the same position, box, wording and font size as
    // those in the start scene, or the cross-fade between the two screens shows them double.
    Label("txt_title", parent, {540, 1560}, {1000, 220}, "Pilecraft", 150, kCream);
    BuildRug(parent);
    Text* loading = Label("txt_loading", parent, {540, 560}, {600, 100}, "LOADING", 64, kCream);
    loading->gameObject()->AddComponent<LoadingScenePanel>()->txt_loading = loading;
    Label("txt_hint", parent, {540, 300}, {900, 80}, "Fresh yarn is on its way", 40, kCream);
}

} // namespace

void RegisterPanelTemplates(TemplateRegistry& templates) {
    templates.Register(kCanvasTemplatePath, Template("UI_Canvas", BuildCanvas));
    templates.Register(kLoadingPanelTemplatePath, Template("LoadingPanel", BuildLoadingPanel));
    RegisterPaintStagePanelTemplate(templates);
    RegisterKnifeCutPanelTemplate(templates);
    RegisterGrassStagePanelTemplate(templates);
    RegisterDressUpPanelTemplate(templates);
    RegisterGameSettlePanelTemplate(templates);
    RegisterMoneyCountPanelTemplate(templates);
    RegisterFeelStagePanelTemplate(templates);
    RegisterExhibitStagePanelTemplate(templates);
    RegisterGalleryPanelTemplate(templates);
    RegisterGameProgressPanelTemplate(templates);
    RegisterGameStartPanelTemplate(templates);
    RegisterNextLevelPanelTemplate(templates);
    RegisterGameSettingPanelTemplate(templates);
    RegisterSettingSystemPanelTemplate(templates);
    RegisterNewGuiderPanelTemplate(templates);
}

} // namespace pc
