/*
 * Builds the strip that shows how far the player has come through the three stages.
 * BuildGameProgressPanel makes the row with a canvas group of its own, then BuildPoint adds a
 * round marker and a stage name for each stage, and the panel keeps the points in stage order.
 * Each point holds its fill image, whose fill amount is the value that shows progress.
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
#include "game/flow/GameProgressPanel.h"
#include "game/flow/GameProgressPoint.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/PanelWidgets.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kTrack = Color::FromBytes(232, 222, 206);
constexpr Color kFill = Color::FromBytes(124, 196, 96);

// The progress row is a strip along the top edge, above every stage panel's own title and
// cards: three points, each named after its stage and filling as it ends.

constexpr std::array<const char*, 3> kStageNames{"Tuft", "Cut", "Shave"};
// Centred at 1892, the strip reaches from 1865 to 1919.
constexpr glm::vec2 kStripSize{520, 54};
constexpr float kPointStep = 170;

// Adds the point at `index` to the row. Centres fall at 48, 218 and 388, and each name starts 22
// units right of its point's centre, so the last one ends at 506, inside the 520-wide strip.
GameProgressPoint* BuildPoint(Transform* row, int index) {
    glm::vec2 centre{48 + index * kPointStep, kStripSize.y / 2};
    RectTransform* rect =
        Placed(("progressPoint" + std::to_string(index)).c_str(), row, centre, {44, 44});
    auto* point = rect->gameObject()->AddComponent<GameProgressPoint>();
    Transform* at = rect->transform();
    Picture("img_ring", at, {22, 22}, {44, 44}, ContentPaths::kButtonRound, kCream);
    // The 32-unit disc inside the 44-unit one leaves a rim of 6 units. The fill has the same size
    // and place, so at amount 0 this track shows, and it is covered as the amount grows.
    Picture("img_centerBack", at, {22, 22}, {32, 32}, ContentPaths::kButtonRound, kTrack);
    UiImage* fill =
        Picture("img_centerFill", at, {22, 22}, {32, 32}, ContentPaths::kButtonRound, kFill);
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(FillMethod::Radial360);
    fill->SetFillOrigin(FillOrigin::Top);
    fill->SetFillAmount(0);
    point->img_centerFill = fill;
    // A child of the row and not of the point, so its position is counted from the row's corner
    // and builds on the point's centre.
    Text* name = Label("txt_stage", row, {centre.x + 70, centre.y}, {96, 40},
                       kStageNames[static_cast<size_t>(index)], 28, kInk);
    name->SetAlignment(TextAnchor::MiddleLeft);
    return point;
}

void BuildGameProgressPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GameProgressPanel>();
    panel->panelType = PanelType::Normal;
    RectTransform* row = Placed("group_progressBase", root.transform(), {540, 1892}, kStripSize);
    auto* group = row->gameObject()->AddComponent<CanvasGroup>();
    // The row starts invisible through its own group, so it can be faded without touching the
    // root's group.
    group->SetAlpha(0);
    panel->group_progressBase = group;
    Transform* at = row->transform();
    RoundedPanel("img_rowCard", at, kStripSize / 2.0f, kStripSize, ContentPaths::kPanel);
    // The count must match kStageNames, which BuildPoint indexes directly.
    for (int i = 0; i < 3; ++i) {
        panel->allProgressPoints.push_back(BuildPoint(at, i));
    }
}

} // namespace

void RegisterGameProgressPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kGameProgressPanelTemplatePath,
                       Template("GameProgressPanel", BuildGameProgressPanel));
}

} // namespace pc
