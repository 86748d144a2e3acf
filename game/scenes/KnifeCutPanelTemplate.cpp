/*
 * Builds the overlay of the knife stage: a block with title, progress bar and percentage, and a
 * separate hint low on the screen. The root builder attaches the panel component, then passes it
 * to two helpers that create the widgets and store some of them in its fields. The block and the
 * hint each get a canvas group at alpha 0, so both start invisible and can fade independently of
 * one another.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/finishing/KnifeCutPanel.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// The knife panel keeps to the top of the screen, above the turned rug: the progress bar with
// its percentage, and under it the hint to hold the finger down.

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kTrack = Color::FromBytes(120, 92, 78, 150);
constexpr Color kFill = Color::FromBytes(252, 176, 40);
// The block stands below the coin counter, which sits in the top-right corner over every panel.
constexpr glm::vec2 kBlockCentre{540, 1590};
constexpr glm::vec2 kBarCentre = kBlockCentre + glm::vec2(0, -30);
constexpr glm::vec2 kBarSize{760, 56};

void BuildProgress(KnifeCutPanel& panel, Transform* parent) {
    RectTransform* block = Placed("group_progress", parent, kBlockCentre, {900, 220});
    auto* group = block->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    panel.group_progress = group;
    Label("txt_title", block->transform(), {450, 180}, {880, 70}, "Cut out the rug", 54, kInk);
    Transform* at = block->transform();
    // Turns the bar's screen position into the block's own coordinates, where (450, 110) is the
    // middle of the 900 by 220 block: (540, 1560) - (540, 1590) + (450, 110) gives (450, 80).
    // Moving kBlockCentre therefore carries the bar along.
    const glm::vec2 barCentre = kBarCentre - kBlockCentre + glm::vec2(450, 110);
    Block("img_progressTrack", at, barCentre, kBarSize, kTrack);
    UiImage* fill = Block("img_progressFill", at, barCentre, kBarSize, kFill);
    // The fill has exactly the track's place and size and is cut horizontally by its amount, so at
    // 0 just the track shows.
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillAmount(0);
    panel.img_progressFill = fill;
    // Centred at (450, 10) and 60 high, the percentage reaches 20 units below the block's lower
    // edge.
    panel.txt_progressFill =
        Label("txt_progressFill", at, barCentre - glm::vec2(0, 70), {300, 60}, "0%", 46, kInk);
}

void BuildTip(KnifeCutPanel& panel, Transform* parent) {
    UiImage* tip =
        RoundedPanel("group_tipRoot", parent, {540, 420}, {820, 96}, ContentPaths::kPanelDark);
    auto* group = tip->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    panel.group_tipRoot = group;
    Label("txt_tip", tip->transform(), {410, 48}, {800, 80}, "Hold your finger down to cut", 40,
          kCream);
}

void BuildKnifeCutPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<KnifeCutPanel>();
    panel->panelType = PanelType::Normal;
    BuildProgress(*panel, root.transform());
    BuildTip(*panel, root.transform());
}

} // namespace

void RegisterKnifeCutPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kKnifeCutPanelTemplatePath, Template("KnifeCutPanel", BuildKnifeCutPanel));
}

} // namespace pc
