#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Hash.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace pc {

class Animator;
class Material;

/// The full-screen wipe between stages: its material's "_NearClip" opens it from 0 (covered) to
/// 1 (clear). The wipe's image is shown only while a wipe plays: one started by StateCut, or the
/// one its animator's "StageCut" state plays (which closes first, then opens as StateCut does).
class StageCut : public Component {
public:
    static constexpr const char* kNearClip = "_NearClip";

    /// Seconds the wipe takes to open.
    float panelCutTimer = 0.5f;
    /// Plays the wipe's "StageCut" animation. Can be empty.
    Ref<Animator> _animator;
    /// The wipe image's material. Can be null (the wipe then only times its callback).
    std::shared_ptr<Material> material;
    int32_t stageCutHash = StringToHash("StageCut");

    /// Covers the screen, fires the wipe's animation, runs `onStageCut` (can be empty) 1.1 s later
    /// and then opens the wipe over `panelCutTimer` seconds of fixed steps; at the end the wipe's
    /// object is deactivated. `timer` is not used: the wipe always takes `panelCutTimer`.
    void StateCut(float timer, std::function<void()> onStageCut);

    /// A wipe is on screen.
    bool playing() const { return playing_; }

    /// Seconds the animated wipe takes to close before it holds.
    static constexpr float kCloseSeconds = 0.4f;
    /// Seconds from the start of a wipe to its cut point, where it starts to open.
    static constexpr double kCutPointSeconds = 1.1;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Play(std::function<void()> onStageCut, bool closeFirst, bool putAway);
    void SetNearClip(float value);
    void SetShown(bool shown);

    bool playing_ = false;
};

} // namespace pc
