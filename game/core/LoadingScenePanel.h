#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace pc {

class Text;

/// Animates a loading text: "LOADING", "LOADING.", "LOADING..", "LOADING..." and round again,
/// one step per interval, for as long as its object is active (it starts over from "LOADING"
/// each time the object is shown again).
class LoadingScenePanel : public Component {
public:
    /// The text it writes. Can be empty (then nothing is shown).
    Ref<Text> txt_loading;
    /// Seconds (scaled) between steps.
    float updateInterval = 0.3f;

    /// Starts the cycle over from "LOADING" (it does so by itself each time it is shown).
    void Restart();

protected:
    void OnEnable() override;

private:
    Routine CycleText();

    WaitSeconds waitForUpdateInterval{0.3};
};

} // namespace pc
