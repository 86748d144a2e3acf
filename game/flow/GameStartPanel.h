#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/core/UIBase.h"

namespace pc {

class Text;
class UiImage;

/// A title and a "tap to start" line: the line brightens as the panel opens, and both fade
/// out before it closes.
class GameStartPanel : public UIBase {
public:
    Ref<Text> txt_TapToStart;
    Ref<UiImage> img_title;

    static constexpr float kPromptSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.3f;

    void OnEnter() override;
    void OnExit() override;
    /// The prompt faint (alpha 0.3), the title opaque.
    void ResetGameStartPanel();

private:
    Tween prompt_;
    Sequence closing_;
};

} // namespace pc
