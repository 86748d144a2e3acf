#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/UIBase.h"

namespace pc {

class Button;
class EventPayload;
class ExhibitStencilBtn;
class RectTransform;

/// The exhibit stage's panel: a strip of stencil buttons slides up from the bottom with Done
/// beside it; the chosen stencil's frame takes `choosenColor`. Done ends the stage; "Feel it"
/// asks for the feel of the rug (CloseRewardPanel).
class ExhibitStagePanel : public UIBase {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kStripHiddenY = -260;
    static constexpr float kStripShownY = 190;
    static constexpr float kDoneHiddenX = 180;
    static constexpr float kDoneShownX = -164;
    static constexpr float kDoneLeavingX = 183;

    Ref<RectTransform> choosePanelBase;
    std::vector<Ref<ExhibitStencilBtn>> allStencilBtns;
    Ref<Button> btn_done;
    Ref<Button> btn_feel;
    Color choosenColor = Color::FromBytes(255, 170, 60);
    int curChooseId = 0;

    void OnEnter() override;
    void OnExit() override;
    void OnBtnDoneClick();
    void OnBtnFeelClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChangeExhibitStencil(const EventPayload& payload);
    ExhibitStencilBtn* ButtonOf(int id) const;
    void SetBlocking(bool blocks);

    Sequence sliding_;
};

} // namespace pc
