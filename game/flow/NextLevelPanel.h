#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "game/core/UIBase.h"

namespace pc {

class Button;
class GameObject;
class LevelCard;
class Sprite;
class Text;
class UiImage;

/// After a level: offers the next one when it still has to be bought, with coins or a video.
/// Claiming buys it and loads the game scene, which enters it; declining goes to the gallery.
class NextLevelPanel : public UIBase {
public:
    Ref<Button> btn_Claim;
    Ref<Button> btn_nothanks;
    /// The claim button's video badge.
    Ref<GameObject> RVPart;
    /// The claim button's price.
    Ref<GameObject> coinPart;
    Ref<Text> txt_costCoin;
    std::shared_ptr<Sprite> sprite_greenBtn;
    std::shared_ptr<Sprite> sprite_oriangeBtn;
    /// Shows the next level's target picture.
    Ref<UiImage> img_levelCaseRef;
    /// Loaded at each opening; null when the next level has no record.
    std::shared_ptr<LevelCard> nextLevelCase;
    bool RVType = true;

    static constexpr const char* kGameScene = "GameScene";
    /// Logged with the record's path when the next level has none.
    static constexpr const char* kNoNextLevelLog = "NextLevelPanel: there is no level at {}";

    void OnEnter() override;
    void SetupButton();
    void OnBtnClaimClick();
    void OnBtnNoThanksClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Marks the next level bought and loads the game scene.
    void EnterBoughtLevel();

    /// The level offered, from the latest opening.
    int nextLevelId_ = 0;
};

} // namespace pc
