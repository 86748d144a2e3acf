#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/core/UIBase.h"

namespace pc {

class CanvasGroup;
class Text;
class UiImage;

/// The knife stage's panel: the cut's progress as a bar and a percentage, and a hint to hold the
/// finger down that fades on the first touch after the panel was entered.
class KnifeCutPanel : public UIBase {
public:
    /// The progress block and the hint block, each faded as one. Can be empty.
    Ref<CanvasGroup> group_progress;
    Ref<CanvasGroup> group_tipRoot;
    /// The progress as "0%" .. "100%". Can be empty.
    Ref<Text> txt_progressFill;
    /// The bar's fill. Can be empty.
    Ref<UiImage> img_progressFill;
    /// The player has touched the screen since the panel was entered.
    bool firstTouch = false;

    /// The ratio (0 to 1) as a whole percentage: 0.426 reads "43%".
    static std::string FormatPercent(float ratio);

    void OnEnter() override;
    void OnExit() override;

protected:
    void Update() override;

private:
    static constexpr float kFadeSeconds = 0.3f;
};

} // namespace pc
