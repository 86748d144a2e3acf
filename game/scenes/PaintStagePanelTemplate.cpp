#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"
#include "game/tufting/PaintStagePanel.h"

namespace pc {

namespace {

// The tufting panel keeps to the top and bottom of the screen: the rug fills the middle (about
// y 560 to 1500) and the banner the bottom 150 units.

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kSelectRing = Color::FromBytes(252, 176, 40);
constexpr Color kPraise = Color::FromBytes(232, 92, 70);

constexpr int kSwatchColumns = 4;
constexpr int kSwatchRows = 2;
constexpr glm::vec2 kPickerCentre{540, 360};
constexpr glm::vec2 kPickerSize{800, 400};

constexpr float kPopSeconds = 0.5f;

std::shared_ptr<Sprite> LoadSprite(const char* path) {
    return ResourcesManager::Load<Sprite>(path);
}

/// An image that takes touches, with the sprite when the content has it.
UiImage* SpriteImage(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                     const char* sprite, const Color& color = Color::white()) {
    UiImage* image = Placed(name, parent, centre, size)->gameObject()->AddComponent<UiImage>();
    image->SetSprite(LoadSprite(sprite));
    image->SetColor(color);
    return image;
}

/// A button drawn by its own sprite image.
Button* SpriteButton(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                     const char* sprite) {
    return SpriteImage(name, parent, centre, size, sprite)->gameObject()->AddComponent<Button>();
}

/// A round button with a symbol in it and its caption underneath.
Button* RoundButton(const char* name, Transform* parent, glm::vec2 centre, const char* symbol,
                    const char* caption) {
    Button* button = SpriteButton(name, parent, centre, {150, 150}, ContentPaths::kButtonRound);
    Label("txt_symbol", button->transform(), {75, 78}, {150, 150}, symbol, 76, kInk);
    Label("txt_caption", parent, centre - glm::vec2(0, 108), {220, 50}, caption, 34, kInk);
    return button;
}

std::shared_ptr<const AnimatorController> PopController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Idle", 1.0f, true});
    controller->AddState({"Pop", kPopSeconds, false, "Idle"});
    controller->AddTrigger("Pop");
    AnimatorTransition pop{"", "Pop", {AnimatorCondition::Trigger("Pop")}};
    pop.canTransitionToSelf = true;
    controller->AddTransition(pop);
    return controller;
}

void BuildTopBar(PaintStagePanel& panel, Transform* parent) {
    panel.txt_LevelCount =
        Label("txt_LevelCount", parent, {540, 1830}, {520, 90}, "Level 1", 62, kInk);

    Transform* frame =
        SpriteImage("img_targetFrame", parent, {140, 1640}, {210, 250}, ContentPaths::kPanel)
            ->transform();
    frame->gameObject()->GetComponent<UiImage>()->SetRaycastTarget(false);
    Label("txt_targetCaption", frame, {105, 222}, {200, 40}, "Target", 30, kInk);
    UiImage* target =
        Placed("img_target", frame, {105, 102}, {170, 170})->gameObject()->AddComponent<UiImage>();
    target->SetRaycastTarget(false);
    panel.img_target = target;
}

void BuildBottomBar(PaintStagePanel& panel, Transform* parent) {
    Button* colour =
        SpriteButton("btn_color", parent, {140, 330}, {170, 170}, ContentPaths::kButtonRound);
    UiImage* disc = Placed("img_curColor", colour->transform(), {85, 88}, {112, 112})
                        ->gameObject()
                        ->AddComponent<UiImage>();
    disc->SetSprite(LoadSprite(ContentPaths::kButtonRound));
    disc->SetRaycastTarget(false);
    panel.img_curColor = disc;
    Label("txt_caption", parent, {140, 212}, {220, 50}, "Yarn", 34, kInk);
    Ref<PaintStagePanel> self(&panel);
    colour->onClick().AddListener(self, [self] { self->OnBtnColorClick(); });

    panel.btn_undo = RoundButton("btn_undo", parent, {350, 330}, "\u21B6", "Undo");
    panel.btn_redo = RoundButton("btn_redo", parent, {550, 330}, "\u21BB", "Start over");

    Button* done =
        SpriteButton("btn_done", parent, {860, 330}, {320, 160}, ContentPaths::kButtonGreen);
    Label("txt_done", done->transform(), {160, 84}, {300, 120}, "Done", 64, Color::white());
    panel.btn_done = done;

    UiImage* tip = Block("paintTip", parent, {540, 480}, {860, 84}, Color::white());
    tip->SetSprite(LoadSprite(ContentPaths::kPanelDark));
    Label("txt_tip", tip->transform(), {430, 42}, {840, 70}, "Hold your finger on the rug to tuft",
          40, kCream);
    panel.paintTip = tip->gameObject();
}

void BuildPraiseWord(PaintStagePanel& panel, Transform* parent) {
    RectTransform* holder = Placed("encourageWordBase", parent, {540, 1040}, {900, 200});
    auto* animator = holder->gameObject()->AddComponent<Animator>();
    animator->SetController(PopController());
    Ref<Transform> popped(holder->transform());
    animator->onStateEntered = [popped](const std::string& state) {
        if (state == "Pop" && popped) {
            PunchScale(popped.Get(), {0.35f, 0.35f, 0}, kPopSeconds, 6, 0.5f);
        }
    };
    panel.encourageWordBase = animator;
    panel.txt_encourageWord =
        Label("txt_encourageWord", holder->transform(), {450, 100}, {900, 200}, "", 120, kPraise);
    panel.str_encourageWords = {"Great!", "Lovely!", "Neat!", "Cosy!", "Super!", "Wonderful!"};
}

ColorButton* BuildSwatch(Transform* parent, int index, glm::vec2 centre) {
    RectTransform* rect = Placed("ColorButton", parent, centre, {140, 140});
    rect->gameObject()->SetName("ColorButton" + std::to_string(index));
    auto* swatch = rect->gameObject()->AddComponent<ColorButton>();
    Transform* at = rect->transform();
    swatch->img_outline =
        SpriteImage("img_outline", at, {70, 70}, {140, 140}, ContentPaths::kButtonRound);
    swatch->img_outline->SetRaycastTarget(false);
    UiImage* disc = SpriteImage("img_color", at, {70, 70}, {104, 104}, ContentPaths::kButtonRound);
    disc->SetRaycastTarget(false);
    swatch->img_color = disc;
    UiImage* tick = SpriteImage("img_tick", at, {112, 112}, {56, 56}, ContentPaths::kTick);
    tick->SetRaycastTarget(false);
    tick->gameObject()->SetActive(false);
    swatch->img_tick = tick;
    // The button's own image is a clear disc over the swatch, so the whole swatch is pressable.
    UiImage* hit =
        Placed("btn_colorButton", at, {70, 70}, {140, 140})->gameObject()->AddComponent<UiImage>();
    hit->SetColor(Color::white().WithAlpha(0));
    swatch->btn_colorButton = hit->gameObject()->AddComponent<Button>();
    return swatch;
}

void BuildColorPicker(PaintStagePanel& panel, Transform* parent) {
    UiImage* card =
        SpriteImage("colorPanelBase", parent, kPickerCentre, kPickerSize, ContentPaths::kPanel);
    auto* group = card->gameObject()->AddComponent<CanvasGroup>();
    panel.colorPanelBase = group;
    Transform* at = card->transform();
    Label("txt_title", at, {400, 348}, {600, 60}, "Pick a yarn", 44, kInk);
    for (int row = 0; row < kSwatchRows; ++row) {
        for (int column = 0; column < kSwatchColumns; ++column) {
            int index = row * kSwatchColumns + column;
            glm::vec2 centre{115 + column * 190.0f, 235 - row * 148.0f};
            panel.colorBtns.push_back(BuildSwatch(at, index, centre));
        }
    }
    Button* close = SpriteButton("btn_close", at, {738, 340}, {88, 88}, ContentPaths::kButtonRound);
    Label("txt_symbol", close->transform(), {44, 46}, {88, 88}, "\u2715", 42, kInk);
    Ref<PaintStagePanel> self(&panel);
    close->onClick().AddListener(self, [self] { self->OnColorCloseBtnClick(); });
    card->gameObject()->SetActive(false);
}

void BuildPaintStagePanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<PaintStagePanel>();
    panel->panelType = PanelType::Normal;
    panel->selectColor = kSelectRing;

    RectTransform* main = Stretched("paintPanelBase", root.transform());
    panel->paintPanelBase = main->gameObject()->AddComponent<CanvasGroup>();
    BuildTopBar(*panel, main->transform());
    BuildBottomBar(*panel, main->transform());
    // Outside the main group, which the picker switches off: the word shows over everything
    // but the picker.
    BuildPraiseWord(*panel, root.transform());
    BuildColorPicker(*panel, root.transform());
}

} // namespace

void RegisterPaintStagePanelTemplate(TemplateRegistry& templates) {
    templates.Register(kPaintStagePanelTemplatePath,
                       Template("PaintStagePanel", BuildPaintStagePanel));
}

} // namespace pc
