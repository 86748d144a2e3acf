/*
 * Builds the tufting screen: level title, target card and tip at the top, buttons at the bottom, a
 * praise word in the middle and a colour picker that starts closed. The root builder attaches the
 * panel component and passes it through the helpers, which store their widgets in its fields. Two
 * clicks are wired here, the yarn button and the picker's close button, and both call methods of
 * the panel; the remaining buttons are stored without a listener. The top and bottom bars share
 * one canvas group, while the praise word and the picker stay outside it.
 */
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

// The colour picker is one row of swatches just above the bottom buttons, popping out of the
// yarn button at its bottom-left corner. It is built for every swatch; the panel narrows it to
// the swatches a level shows, keeping the close button at its right end.
constexpr int kSwatchCount = 8;
// The yarn button is 170 high around y 330, so its top is at 415 and the picker starts 7 units
// above it. With a height of 124 the picker ends at 546, still below the rug's lower edge near
// 560.
constexpr glm::vec2 kPickerCorner{20, 422};
constexpr float kPickerHeight = 124;
constexpr float kSwatchSize = 100;
// The pitch is measured from centre to centre, so swatches of 100 units have gaps of 10.
constexpr float kSwatchPitch = 110;
constexpr float kPickerPadding = 16;
constexpr float kCloseSize = 88;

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
    // The offset of 108 is half the button (75), a gap of 8 and half the caption (25). The caption
    // is a child of the parent, not of the button, so it does not move with the button.
    Label("txt_caption", parent, centre - glm::vec2(0, 108), {220, 50}, caption, 34, kInk);
    return button;
}

// Builds a controller that rests in Idle and plays Pop once when the trigger of that name fires,
// then goes back to Idle. It holds just states and timing; the visible motion comes from the
// onStateEntered callback set in BuildPraiseWord, which compares against the state name "Pop", so
// the two names must stay equal.
std::shared_ptr<const AnimatorController> PopController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Idle", 1.0f, true});
    controller->AddState({"Pop", kPopSeconds, false, "Idle"});
    controller->AddTrigger("Pop");
    AnimatorTransition pop{"", "Pop", {AnimatorCondition::Trigger("Pop")}};
    // Lets a new trigger restart Pop while it is still playing, so praise given in quick
    // succession pops again.
    pop.canTransitionToSelf = true;
    controller->AddTransition(pop);
    return controller;
}

void BuildTopBar(PaintStagePanel& panel, Transform* parent) {
    panel.txt_LevelCount =
        Label("txt_LevelCount", parent, {540, 1830}, {520, 90}, "Level 1", 62, kInk);

    Transform* frame =
        RoundedPanel("img_targetFrame", parent, {140, 1640}, {210, 250}, ContentPaths::kPanel)
            ->transform();
    Label("txt_targetCaption", frame, {105, 222}, {200, 40}, "Target", 30, kInk);
    UiImage* target =
        Placed("img_target", frame, {105, 102}, {170, 170})->gameObject()->AddComponent<UiImage>();
    // The image gets no sprite here; the panel receives it through img_target.
    target->SetRaycastTarget(false);
    panel.img_target = target;

    // Up beside the target card, clear of the picker that pops out above the buttons.
    UiImage* tip =
        RoundedPanel("paintTip", parent, {655, 1640}, {770, 84}, ContentPaths::kPanelDark);
    // The tip's box runs from x 270 to 1040, leaving 25 units to the target card, which ends at
    // 245.
    Label("txt_tip", tip->transform(), {385, 42}, {750, 70}, "Hold your finger on the rug to tuft",
          36, kCream);
    panel.paintTip = tip->gameObject();
}

void BuildBottomBar(PaintStagePanel& panel, Transform* parent) {
    Button* colour =
        SpriteButton("btn_color", parent, {140, 330}, {170, 170}, ContentPaths::kButtonRound);
    UiImage* disc = Placed("img_curColor", colour->transform(), {85, 88}, {112, 112})
                        ->gameObject()
                        ->AddComponent<UiImage>();
    disc->SetSprite(LoadSprite(ContentPaths::kButtonRound));
    // The disc lies over the button's own image and must not take the touch in its place.
    disc->SetRaycastTarget(false);
    panel.img_curColor = disc;
    // This caption is placed by hand because the yarn button is 170 units and not the 150 that
    // RoundButton assumes. The gap of 8 under the button is the same: 330 - 85 - 8 - 25 = 212.
    Label("txt_caption", parent, {140, 212}, {220, 50}, "Yarn", 34, kInk);
    // The Ref is both the listener's owner and the lambda's capture, so the callback reaches the
    // panel through it and not through a raw pointer.
    Ref<PaintStagePanel> self(&panel);
    colour->onClick().AddListener(self, [self] { self->OnBtnColorClick(); });

    panel.btn_undo = RoundButton("btn_undo", parent, {350, 330}, "\u21B6", "Undo");
    panel.btn_redo = RoundButton("btn_redo", parent, {550, 330}, "\u21BB", "Start over");

    Button* done =
        SpriteButton("btn_done", parent, {860, 330}, {320, 160}, ContentPaths::kButtonGreen);
    Label("txt_done", done->transform(), {160, 84}, {300, 120}, "Done", 64, Color::white());
    panel.btn_done = done;
}

void BuildPraiseWord(PaintStagePanel& panel, Transform* parent) {
    RectTransform* holder = Placed("encourageWordBase", parent, {540, 1040}, {900, 200});
    auto* animator = holder->gameObject()->AddComponent<Animator>();
    animator->SetController(PopController());
    Ref<Transform> popped(holder->transform());
    // Runs on entry to any state, so the name is checked first, and an empty Ref is skipped. The
    // punch lasts kPopSeconds, the same time as the Pop state, so both end together; z stays
    // unpunched because the word is flat.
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

// Stacks one swatch from the bottom up: outline ring, colour disc, tick and a clear button image
// on top. The first three ignore touches, so presses land on the top image alone. With a size of
// 100 the disc is 74 wide, which leaves 13 units of ring around it.
ColorButton* BuildSwatch(Transform* parent, int index, glm::vec2 centre) {
    const glm::vec2 size(kSwatchSize);
    const glm::vec2 middle = size / 2.0f;
    RectTransform* rect = Placed("ColorButton", parent, centre, size);
    rect->gameObject()->SetName("ColorButton" + std::to_string(index));
    auto* swatch = rect->gameObject()->AddComponent<ColorButton>();
    Transform* at = rect->transform();
    swatch->img_outline = SpriteImage("img_outline", at, middle, size, ContentPaths::kButtonRound);
    swatch->img_outline->SetRaycastTarget(false);
    UiImage* disc = SpriteImage("img_color", at, middle, size * 0.74f, ContentPaths::kButtonRound);
    disc->SetRaycastTarget(false);
    swatch->img_color = disc;
    // Centred at (80, 80) in the swatch, the tick sits on its upper right part; it stays hidden
    // until activated.
    UiImage* tick = SpriteImage("img_tick", at, size * 0.8f, size * 0.42f, ContentPaths::kTick);
    tick->SetRaycastTarget(false);
    tick->gameObject()->SetActive(false);
    swatch->img_tick = tick;
    // The button's own image is a clear disc over the swatch, so the whole swatch is pressable.
    UiImage* hit =
        Placed("btn_colorButton", at, middle, size)->gameObject()->AddComponent<UiImage>();
    hit->SetColor(Color::white().WithAlpha(0));
    swatch->btn_colorButton = hit->gameObject()->AddComponent<Button>();
    return swatch;
}

void BuildColorPicker(PaintStagePanel& panel, Transform* parent) {
    // The right edge of the last swatch. The pitch counts a gap after each swatch, so the last gap
    // is taken off again: 16 + 8 * 110 - 10 = 886. Adding padding on both sides of the 88 unit
    // close button gives a card width of 886 + 32 + 88 = 1006.
    float lastRight = kPickerPadding + kSwatchCount * kSwatchPitch - (kSwatchPitch - kSwatchSize);
    glm::vec2 size{lastRight + 2 * kPickerPadding + kCloseSize, kPickerHeight};
    UiImage* card = RoundedPanel("colorPanelBase", parent, {0, 0}, size, ContentPaths::kPanel);
    // Replaces the centre of (0, 0) passed above: the card is anchored to the parent's lower left
    // corner at kPickerCorner.
    card->rectTransform()->Place({0, 0}, kPickerCorner, size);
    // The card stops touches meant for its gaps.
    card->SetRaycastTarget(true);
    auto* group = card->gameObject()->AddComponent<CanvasGroup>();
    panel.colorPanelBase = group;
    Transform* at = card->transform();
    for (int index = 0; index < kSwatchCount; ++index) {
        // The first centre is at 16 + 50 = 66 and the eighth at 66 + 7 * 110 = 836, which ends at
        // 886 as computed above.
        glm::vec2 centre{kPickerPadding + kSwatchSize / 2 + index * kSwatchPitch,
                         kPickerHeight / 2};
        panel.colorBtns.push_back(BuildSwatch(at, index, centre));
    }
    Button* close =
        SpriteButton("btn_close", at, {0, 0}, glm::vec2(kCloseSize), ContentPaths::kButtonRound);
    auto* closeRect = close->GetComponent<RectTransform>();
    // Anchored to the middle of the card's right edge, so the button follows that edge when the
    // card is narrowed. Its centre lies 16 + 44 = 60 units inside the edge; at full width that is
    // x 946, with the left side at 902, 16 past the last swatch.
    closeRect->Place({1, 0.5f}, {-kPickerPadding - kCloseSize / 2, 0}, glm::vec2(kCloseSize));
    closeRect->SetPivot({0.5f, 0.5f});
    Label("txt_symbol", close->transform(), glm::vec2(kCloseSize / 2), glm::vec2(kCloseSize),
          "\u2715", 42, kInk);
    Ref<PaintStagePanel> self(&panel);
    close->onClick().AddListener(self, [self] { self->OnColorCloseBtnClick(); });
    // Deactivated last, once the swatches and the close button are in place, so the picker starts
    // closed.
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
