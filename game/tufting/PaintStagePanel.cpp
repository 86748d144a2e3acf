/*
 * Runs one panel object through many levels. Awake hooks up what lasts for the panel's life, and
 * OnEnter resets the view and rebuilds the swatches from the level that RefreshColorPanel fetches.
 * Choosing a swatch looks its colour up in the palette and sends it out as an event, which is also
 * how radius, undo, redo and stage end leave the panel. The picker and the main group hand touch
 * input to each other, through animations whose endings finish the hand-over. Done goes through an
 * interstitial to the stage end and then to a praise word that outlives the closed panel.
 */
#include "game/tufting/PaintStagePanel.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/HapticVibration.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ColorCase.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/services/AdMediation.h"
#include "game/tufting/PaintStageController.h"

namespace pc {

namespace {

constexpr float kPickerOpenSeconds = 0.5f;
// Passed to the OutBack ease: the picker grows a little past full size before settling.
constexpr float kPickerOpenOvershoot = 0.4f;
constexpr float kPickerCloseSeconds = 0.3f;
/// Every this many undo presses since the last one shown, undo offers an interstitial.
constexpr int kUndoPressesPerAd = 3;
/// How long the praise word stays up after Done.
constexpr float kPraiseSeconds = 1.2f;

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Switches the component's whole game object, not just the component. An empty reference is
// skipped, which is what lets the panel's optional parts stay unset.
template <typename T>
void SetActive(const Ref<T>& component, bool active) {
    if (T* target = component.Get()) {
        target->gameObject()->SetActive(active);
    }
}

// Changes only whether the group catches touches; it stays as visible as it was.
void SetTakesInput(const Ref<CanvasGroup>& group, bool takesInput) {
    if (CanvasGroup* target = group.Get()) {
        target->SetBlocksRaycasts(takesInput);
    }
}

void Listen(const Ref<Button>& button, std::function<void()> handler) {
    if (Button* target = button.Get()) {
        target->onClick().AddListener(std::move(handler));
    }
}

// Drops every listener on the button, including those added by other code.
void Unhook(const Ref<Button>& button) {
    if (Button* target = button.Get()) {
        target->onClick().RemoveAllListeners();
    }
}

} // namespace

void PaintStagePanel::Awake() {
    Listen(btn_done, [this] { OnBtnDoneClick(); });
    Listen(btn_redo, [this] { OnBtnRedoClick(); });
    Listen(btn_undo, [this] { OnBtnUndoClick(); });
    EventCenter::Instance().AddListener<&PaintStagePanel::ShowNextButton>(
        MyEventType::FirstPainting, this);
    // Measured before FitColorPanel first resizes the card, because later the width no longer
    // reflects the full layout. With a card 900 wide whose last swatch ends at 780, the tail is
    // 120.
    if (RectTransform* card = PickerCard(); card != nullptr && !colorBtns.empty()) {
        pickerTail_ = card->sizeDelta().x - RightEdge(colorBtns.back());
    }
    colorCase = ResourcesManager::Load<ColorCase>(ResourcesType::ColorCase, "ColorCase1");
    if (!colorCase) {
        Log::Error("PaintStagePanel: the palette ColorCase/ColorCase1 is missing; the swatches "
                   "stay uncoloured");
    }
}

void PaintStagePanel::OnDestroy() {
    Unhook(btn_done);
    Unhook(btn_redo);
    Unhook(btn_undo);
    // The swatch handlers capture this panel, so they must not outlast it.
    for (const Ref<ColorButton>& swatch : colorBtns) {
        if (ColorButton* button = swatch.Get()) {
            button->RemoveAllListener();
        }
    }
    // Must name the same event, method and object as the AddListener call in Awake.
    EventCenter::Instance().RemoveListener<&PaintStagePanel::ShowNextButton>(
        MyEventType::FirstPainting, this);
    praiseTween_.Kill();
    // A word still out on the layer goes with its panel.
    if (Animator* holder = encourageWordBase.Get();
        holder != nullptr && holder->transform()->parent() != transform()) {
        GameObject::Destroy(holder->gameObject());
    }
}

void PaintStagePanel::OnEnter() {
    UIBase::OnEnter();
    // A praise word still showing from the last level gives way.
    BringPraiseHome();
    // A picker left open or animating when the panel was last closed must not keep the main
    // group switched off for this level.
    pickerTween_.Kill();
    SetActive(paintPanelBase, true);
    SetTakesInput(paintPanelBase, true);
    SetActive(colorPanelBase, false);
    SetActive(btn_done, false);
    SetActive(paintTip.Get(), true);

    for (const Ref<ColorButton>& swatch : colorBtns) {
        if (ColorButton* button = swatch.Get()) {
            button->OnDisableSelect();
        }
    }
    // Has to run before the target picture is set below, since this call is what refreshes curCase
    // for the new level.
    RefreshColorPanel();
    EventCenter::Instance().Invoke(MyEventType::OnPaintDecalRadiusChange, lineRadius);

    MainGameController* main = MainGameController::Instance();
    if (UiImage* target = img_target.Get()) {
        target->SetSprite(curCase ? curCase->sprite_target : nullptr);
    }
    if (Text* levelCount = txt_LevelCount.Get(); levelCount != nullptr && main != nullptr) {
        levelCount->SetText("Level " + std::to_string(main->curLevelId));
    }
}

void PaintStagePanel::RefreshColorPanel() {
    MainGameController* main = MainGameController::Instance();
    curCase = main ? main->CurCase() : nullptr;
    if (!curCase) {
        Log::Error("PaintStagePanel: there is no current level; the colour picker stays empty");
    }
    // With no level nothing is offered, so the loop below hides every swatch.
    size_t offered = curCase ? curCase->allColorIdx.size() : 0;
    for (size_t i = 0; i < colorBtns.size(); ++i) {
        ColorButton* button = colorBtns[i].Get();
        if (button == nullptr) {
            continue;
        }
        // The panel is entered again for each level; without this, old handlers would pile up and
        // one tap would choose the colour several times.
        button->RemoveAllListener();
        if (i >= offered) {
            button->gameObject()->SetActive(false);
            continue;
        }
        button->gameObject()->SetActive(true);
        // If the lookup fails, the swatch stays shown with whatever colour it had.
        if (std::optional<Color> color = SwatchColor(i)) {
            button->SetButtonColor(*color);
        }
        // The index is captured by value, so each handler keeps its own swatch number after the
        // loop ends.
        button->AddListener([this, i] { OnColorBtnClick(static_cast<int>(i)); });
    }

    // A level may list more colours than there are swatches, so the count is capped to keep
    // FitColorPanel inside colorBtns.
    FitColorPanel(std::min(offered, colorBtns.size()));

    if (ColorButton* selected = curColorButtonSelect.Get()) {
        selected->OnDisableSelect();
    }
    curColorButtonSelect = {};
    if (!curCase) {
        return;
    }
    int colorIndex = curCase->colorIndex;
    // The level's index counts only if it is below unlockColorCount; otherwise the first swatch is
    // used. With a count of 3, index 2 starts at swatch 2, while index 3 or -1 starts at swatch 0.
    size_t start = colorIndex >= 0 && colorIndex < unlockColorCount ? colorIndex : 0;
    // Also catches a level with no colours, where even swatch 0 is not offered.
    if (start >= offered || start >= colorBtns.size()) {
        Log::Error("PaintStagePanel: swatch {} cannot be the starting colour ({} offered, {} "
                   "swatches); none is chosen",
                   start, offered, colorBtns.size());
        return;
    }
    // Selects directly rather than through OnColorBtnClick, so entering a level gives no click
    // sound or haptic.
    SelectSwatch(start);
    if (std::optional<Color> color = SwatchColor(start)) {
        AnnounceColor(*color);
    }
}

RectTransform* PaintStagePanel::PickerCard() const {
    const CanvasGroup* picker = colorPanelBase.Get();
    return picker != nullptr ? picker->GetComponent<RectTransform>() : nullptr;
}

// Works for any pivot by adding the part of the width that lies right of it. At x 100, width 80
// and pivot 0.5, the edge is 100 + 80 * 0.5 = 140.
float PaintStagePanel::RightEdge(const Ref<ColorButton>& swatch) {
    const RectTransform* rect = swatch ? swatch->GetComponent<RectTransform>() : nullptr;
    return rect != nullptr
               ? rect->anchoredPosition().x + rect->sizeDelta().x * (1 - rect->pivot().x)
               : 0.0f;
}

// The template lays the picker out for every swatch, the swatches held at the card's left edge
// and its close button at its right: the card ends as far after the last swatch shown as it
// does after the last of all.
void PaintStagePanel::FitColorPanel(size_t shown) {
    RectTransform* card = PickerCard();
    // Zero must stop here, because shown - 1 would wrap round to a huge index.
    if (card == nullptr || shown == 0) {
        return;
    }
    // With a tail of 120 and the last shown swatch ending at 340, the card becomes 460 wide. The
    // height is kept.
    card->SetSizeDelta({RightEdge(colorBtns[shown - 1]) + pickerTail_, card->sizeDelta().y});
}

// Two lookups in a row: the swatch index picks an entry of the level's allColorIdx, and that entry
// is the index into the shared palette. If the level lists 4, 7, 2, swatch 1 takes palette colour
// 7.
std::optional<Color> PaintStagePanel::SwatchColor(size_t index) const {
    if (!curCase || index >= curCase->allColorIdx.size()) {
        Log::Error("PaintStagePanel: swatch {} has no colour in the current level", index);
        return std::nullopt;
    }
    int paletteIndex = curCase->allColorIdx[index];
    // The negative check comes before the cast, which would turn -1 into a very large number.
    if (!colorCase || paletteIndex < 0 ||
        static_cast<size_t>(paletteIndex) >= colorCase->colors.size()) {
        Log::Error("PaintStagePanel: the palette has no colour {} (swatch {})", paletteIndex,
                   index);
        return std::nullopt;
    }
    return colorCase->colors[static_cast<size_t>(paletteIndex)];
}

// The index must be below colorBtns.size(); both callers check it first. The old ring is cleared
// before the reference is overwritten, so one swatch at most stays ringed.
void PaintStagePanel::SelectSwatch(size_t index) {
    if (ColorButton* previous = curColorButtonSelect.Get()) {
        previous->OnDisableSelect();
    }
    curColorButtonSelect = colorBtns[index];
    if (ColorButton* button = curColorButtonSelect.Get()) {
        button->OnSelect(selectColor);
    }
}

// The paint stage's handler for this colour change also clears the stroke's current area, so a
// change during a stroke makes it look for an area afresh.
void PaintStagePanel::AnnounceColor(const Color& color) {
    EventCenter::Instance().Invoke(MyEventType::OnPaintDecalColorChange, color);
    if (UiImage* disc = img_curColor.Get()) {
        disc->SetColor(color);
    }
}

void PaintStagePanel::OnColorBtnClick(int index) {
    PlayPressFeedback();
    if (index < 0 || static_cast<size_t>(index) >= colorBtns.size()) {
        Log::Error("PaintStagePanel.OnColorBtnClick: there is no swatch {}", index);
        return;
    }
    SelectSwatch(static_cast<size_t>(index));
    std::optional<Color> color = SwatchColor(static_cast<size_t>(index));
    if (!color) {
        return;
    }
    AnnounceColor(*color);
    // Reading curCase unchecked is fine here: SwatchColor gives a colour only when the level
    // exists and the index is in its list.
    Log::Info(kColorChangedLog, curCase->allColorIdx[static_cast<size_t>(index)]);
}

void PaintStagePanel::OnBtnColorClick() {
    if (IsPainting()) {
        return;
    }
    PlayPressFeedback();
    OpenColorPanel();
}

void PaintStagePanel::OnColorCloseBtnClick() {
    CloseColorPanel();
}

void PaintStagePanel::OpenColorPanel() {
    CanvasGroup* picker = colorPanelBase.Get();
    if (picker == nullptr) {
        Log::Error("PaintStagePanel: there is no colour picker to open");
        return;
    }
    // Input leaves the main group before the picker appears, so no button beneath it can be
    // pressed during the pop.
    SetTakesInput(paintPanelBase, false);
    // It takes touches only once it has popped out, the first time as well.
    picker->SetBlocksRaycasts(false);
    // The last close faded the picker to 0, so the alpha must be restored or it would scale up
    // invisibly.
    picker->SetAlpha(1);
    picker->transform()->SetLocalScale(glm::vec3(0));
    picker->gameObject()->SetActive(true);
    // A close still fading would otherwise finish later and hide the picker that was just opened.
    pickerTween_.Kill();
    pickerTween_ = TweenScale(picker->transform(), 1.0f, kPickerOpenSeconds)
                       .SetEase(Ease::OutBack, kPickerOpenOvershoot)
                       .OnComplete([this] { SetTakesInput(colorPanelBase, true); });
}

void PaintStagePanel::CloseColorPanel() {
    CanvasGroup* picker = colorPanelBase.Get();
    if (picker == nullptr) {
        Log::Error("PaintStagePanel: there is no colour picker to close");
        return;
    }
    // Turned off before the fade so that swatches and the close button take no taps while
    // disappearing. The main group gets its input back only when the fade completes.
    picker->SetBlocksRaycasts(false);
    pickerTween_.Kill();
    pickerTween_ = TweenAlpha(picker, 0, kPickerCloseSeconds).OnComplete([this] {
        Log::Info("关闭ColorPanel");
        SetTakesInput(paintPanelBase, true);
        SetActive(colorPanelBase, false);
    });
}

void PaintStagePanel::OnBtnUndoClick() {
    if (IsPainting()) {
        return;
    }
    PlayPressFeedback();
    ++undoCount;
    // The count resets only when an ad was really shown. Presses one and two ask for none; if the
    // third gets none, the count stays at 3 and the fourth press asks again. The undo below
    // happens either way.
    if (undoCount >= kUndoPressesPerAd && AdMediation::AD()->ShowInterstitial("UndoAD", {})) {
        undoCount = 0;
    }
    EventCenter::Instance().Invoke(MyEventType::OnUndoButtonClick);
}

void PaintStagePanel::OnBtnRedoClick() {
    if (IsPainting()) {
        return;
    }
    PlayPressFeedback();
    EventCenter::Instance().Invoke(MyEventType::OnRedoButtonClick);
}

void PaintStagePanel::OnBtnDoneClick() {
    if (IsPainting()) {
        return;
    }
    PlayPressFeedback();
    // The callback may run after the panel is gone, so it holds a Ref and checks it instead of
    // using this.
    Ref<PaintStagePanel> self(this);
    AdMediation::AD()->ShowInterstitial("Interstitial", [self] {
        if (PaintStagePanel* panel = self.Get()) {
            panel->EndPaintStage();
        }
    });
}

void PaintStagePanel::EndPaintStage() {
    // Raised before the word list is checked, so the stage ends even when there is no praise to
    // show.
    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    if (str_encourageWords.empty()) {
        Log::Error("PaintStagePanel: there are no praise words to show");
        return;
    }
    // The result is used directly as an index, so the upper bound has to be exclusive.
    int pick = Random::Range(0, static_cast<int>(str_encourageWords.size()));
    ShowPraise(str_encourageWords[static_cast<size_t>(pick)]);
}

// The stage end closes the panel at once, and the manager must see it closed, so the word is
// not shown inside it: its holder steps out onto the panel's layer for the word's time on
// screen and then comes home, hidden.
void PaintStagePanel::ShowPraise(const std::string& word) {
    Animator* holder = encourageWordBase.Get();
    Transform* layer = transform()->parent();
    if (holder != nullptr && layer != nullptr) {
        holder->transform()->SetParent(layer, false);
    }
    if (Text* text = txt_encourageWord.Get()) {
        text->SetText(word);
        text->gameObject()->SetActive(true);
    }
    if (holder != nullptr) {
        holder->SetTrigger("Pop");
    }
    Ref<PaintStagePanel> self(this);
    // A timer left from an earlier word would send the new one home too soon.
    praiseTween_.Kill();
    praiseTween_ = Sequence::Create().AppendInterval(kPraiseSeconds).AppendCallback([self] {
        if (PaintStagePanel* panel = self.Get()) {
            // The timeline is ending by itself; only the handle goes.
            panel->praiseTween_ = {};
            panel->BringPraiseHome();
        }
    });
}

void PaintStagePanel::BringPraiseHome() {
    praiseTween_.Kill();
    SetActive(txt_encourageWord, false);
    // The holder is moved only if it is away from the panel, so calling this with the word already
    // home just hides the text.
    if (Animator* holder = encourageWordBase.Get();
        holder != nullptr && holder->transform()->parent() != transform()) {
        holder->transform()->SetParent(transform(), false);
        // Back between the main group and the picker, where the template has it.
        if (CanvasGroup* picker = colorPanelBase.Get();
            picker != nullptr && picker->transform()->parent() == transform()) {
            // Taking the picker's index pushes the picker up one: with the main group at 0, the
            // picker at 1 and the returning holder at 2, the holder ends at 1 and the picker at 2.
            holder->transform()->SetSiblingIndex(picker->transform()->GetSiblingIndex());
        }
    }
}

// Reached through the FirstPainting event, which the paint stage raises when a warm-up completes
// while its firstPainting flag is set.
void PaintStagePanel::ShowNextButton() {
    SetActive(btn_done, true);
    SetActive(paintTip.Get(), false);
}

// With no paint stage controller this is false, so the buttons keep working.
bool PaintStagePanel::IsPainting() const {
    PaintStageController* controller = PaintStageController::Instance();
    return controller != nullptr && controller->isPainting();
}

void PaintStagePanel::PlayPressFeedback() const {
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
}

} // namespace pc
