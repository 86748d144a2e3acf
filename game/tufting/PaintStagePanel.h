#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/UIBase.h"
#include "game/tufting/ColorButton.h"

namespace pc {

class Animator;
class Button;
class CanvasGroup;
class ColorCase;
class GameObject;
class LevelCase;
class RectTransform;
class Text;
class UiImage;

/// The panel of the tufting stage: the level number and target picture, a pop-out colour
/// picker with the level's yarn colours, and the undo, start-over and Done buttons. It speaks to
/// the paint stage only through the event bus, and ignores its buttons (not the swatches) while
/// a stroke is in progress. Made once and entered again for every level.
class PaintStagePanel : public UIBase {
public:
    /// The tufting radius announced on every entry.
    float lineRadius = 1.2f;
    /// Start over. Can be empty.
    Ref<Button> btn_redo;
    /// Undo. Can be empty.
    Ref<Button> btn_undo;
    /// Undo presses since the last interstitial the undo button got shown; carries over from
    /// level to level.
    int undoCount = 0;
    /// The picker's swatches, in order; entries can be empty.
    std::vector<Ref<ColorButton>> colorBtns;
    /// Ends the stage; hidden until the first tufting of the level. Can be empty.
    Ref<Button> btn_done;
    /// The hint shown until the first tufting. Can be empty.
    Ref<GameObject> paintTip;
    /// The ring colour of the selected swatch.
    Color selectColor = Color::FromBytes(255, 196, 0);
    /// The panel's main group; switched off while the picker is up. Can be empty.
    Ref<CanvasGroup> paintPanelBase;
    /// The colour picker (swatches and its close button), a sibling of the main group. Can be
    /// empty.
    Ref<CanvasGroup> colorPanelBase;
    /// "Level " and the level id. Can be empty.
    Ref<Text> txt_LevelCount;
    /// The praise word's holder, popped by its trigger "Pop". Can be empty.
    Ref<Animator> encourageWordBase;
    /// The praise word. Can be empty.
    Ref<Text> txt_encourageWord;
    /// The praise words Done picks from; can be empty (then no word is shown).
    std::vector<std::string> str_encourageWords;
    /// The level's target picture. Can be empty.
    Ref<UiImage> img_target;
    /// Bound on the level's starting swatch index.
    int unlockColorCount = 1;
    /// The selected swatch; empty before the first entry.
    Ref<ColorButton> curColorButtonSelect;
    /// The palette ("ColorCase/ColorCase1"), loaded when the panel is made; null when missing.
    std::shared_ptr<const ColorCase> colorCase;
    /// The current level, taken from the main controller on each entry; null when there is
    /// none.
    std::shared_ptr<const LevelCase> curCase;
    /// The colour button's disc, tinted with the chosen yarn colour. Can be empty.
    Ref<UiImage> img_curColor;

    /// Opens the panel for the current level: main group up, picker and Done hidden, hint
    /// shown, the level's colours on the swatches with its starting colour chosen (and
    /// announced), the radius announced, the praise word hidden, target and level number shown.
    void OnEnter() override;

    void OnBtnUndoClick();
    void OnBtnRedoClick();
    void OnBtnDoneClick();
    /// Opens the colour picker.
    void OnBtnColorClick();
    /// Closes the colour picker.
    void OnColorCloseBtnClick();
    /// Chooses the swatch's colour (also while a stroke is in progress).
    void OnColorBtnClick(int index);
    /// The first tufting of the level happened: Done replaces the hint.
    void ShowNextButton();

    /// Logged with the palette index of the colour a swatch chose.
    static constexpr const char* kColorChangedLog =
        "current PointDecal and FillDecal color have been changed to Color{0}";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// A stroke is in progress on the paint stage.
    bool IsPainting() const;
    /// Selection haptic and button click.
    void PlayPressFeedback() const;
    void RefreshColorPanel();
    /// Narrows the picker's card to its first `shown` swatches.
    void FitColorPanel(size_t shown);
    RectTransform* PickerCard() const;
    /// Where the swatch ends on its card (empty: 0).
    static float RightEdge(const Ref<ColorButton>& swatch);
    /// The palette colour of swatch `index`; none (logged) when the level or palette lacks it.
    std::optional<Color> SwatchColor(size_t index) const;
    void SelectSwatch(size_t index);
    /// Tells the paint stage the new yarn colour and shows it on the colour button.
    void AnnounceColor(const Color& color);
    void OpenColorPanel();
    void CloseColorPanel();
    /// Raises the stage's end, then pops a praise word.
    void EndPaintStage();
    /// Pops the word up over the screen, whether or not the panel stays open.
    void ShowPraise(const std::string& word);
    /// Hides the word and puts its holder back in the panel.
    void BringPraiseHome();

    /// The picker's open or close animation under way.
    Tween pickerTween_;
    /// The praise word's time on screen.
    Tween praiseTween_;
    /// How far the picker's card reaches past its last swatch (room for its close button).
    float pickerTail_ = 0;
};

} // namespace pc
