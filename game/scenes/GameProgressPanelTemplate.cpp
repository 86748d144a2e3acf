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

// The progress row sits in the top-left corner, clear of the level's title and target picture:
// three rings joined by a thread, each filling as its stage ends.

constexpr std::array<const char*, 3> kStageNames{"Tuft", "Cut", "Shave"};

GameProgressPoint* BuildPoint(Transform* row, int index) {
    glm::vec2 centre{60 + index * 110.0f, 70};
    RectTransform* rect =
        Placed(("progressPoint" + std::to_string(index)).c_str(), row, centre, {72, 72});
    auto* point = rect->gameObject()->AddComponent<GameProgressPoint>();
    Transform* at = rect->transform();
    Picture("img_ring", at, {36, 36}, {72, 72}, ContentPaths::kButtonRound, kCream);
    Picture("img_centerBack", at, {36, 36}, {52, 52}, ContentPaths::kButtonRound, kTrack);
    UiImage* fill =
        Picture("img_centerFill", at, {36, 36}, {52, 52}, ContentPaths::kButtonRound, kFill);
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(FillMethod::Radial360);
    fill->SetFillOrigin(FillOrigin::Top);
    fill->SetFillAmount(0);
    point->img_centerFill = fill;
    Label("txt_stage", row, {centre.x, 16}, {110, 34}, kStageNames[static_cast<size_t>(index)], 26,
          kInk);
    return point;
}

void BuildGameProgressPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GameProgressPanel>();
    panel->panelType = PanelType::Normal;
    RectTransform* row = Placed("group_progressBase", root.transform(), {170, 1830}, {340, 140});
    auto* group = row->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    panel->group_progressBase = group;
    Transform* at = row->transform();
    RoundedPanel("img_rowCard", at, {170, 70}, {340, 140}, ContentPaths::kPanel);
    Block("img_thread", at, {170, 70}, {220, 8}, kTrack);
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
