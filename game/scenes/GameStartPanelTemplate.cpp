/*
 * Builds the start screen as a small object tree: an orange title plate carrying the game's name
 * and, far below it, a faint prompt to tap. The builder attaches the panel component first, then
 * stores the plate and the prompt in its fields. Registration hands the builder over under the
 * panel's path constant instead of running it.
 */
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
#include "game/flow/GameStartPanel.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/PanelWidgets.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

void BuildGameStartPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GameStartPanel>();
    panel->panelType = PanelType::Normal;
    UiImage* title = Picture("img_title", root.transform(), {540, 1450}, {760, 220},
                             ContentPaths::kButtonOrange);
    // Child positions count from the plate's lower left corner. The plate's middle is (380, 110),
    // so the text sits 6 units above it.
    Label("txt_titleText", title->transform(), {380, 116}, {700, 180}, "Pilecraft", 120,
          Color::white());
    panel->img_title = title;
    panel->txt_TapToStart = Label("txt_TapToStart", root.transform(), {540, 520}, {800, 90},
                                  "Tap to start", 64, Color::white().WithAlpha(0.3f));
}

} // namespace

void RegisterGameStartPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kGameStartPanelTemplatePath,
                       Template("GameStartPanel", BuildGameStartPanel));
}

} // namespace pc
