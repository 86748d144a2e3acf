#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/vcam/CameraBlend.h"

namespace pc {

class CameraBrain;
class VirtualCamera;

// Camera indices of the game scene's rig, as the stages switch them.
inline constexpr int kStartVcam = 0;
inline constexpr int kPaintVcam = 1;
inline constexpr int kKnifeVcam = 2;
inline constexpr int kGrassVcam = 3;
/// The view while a fill stroke seeks its area.
inline constexpr int kFillVcam = 4;

/// Switches the live camera of the game scene's rig with a chosen blend, then calls back once
/// the blend time has passed. Every camera change of the game goes through it.
class VcamController : public Component {
public:
    /// The scene's switcher; null while none exists.
    static VcamController* Instance() { return instance_.Get(); }

    /// The rig's cameras; the index into this list is the camera index used everywhere.
    std::vector<Ref<VirtualCamera>> allVcams;
    /// The brain on the main camera whose default blend is set before each switch.
    Ref<CameraBrain> vcamBrain;

    /// Makes camera `index` live with the blend `style` of `timer` seconds, and calls onDone
    /// (can be empty) `timer` seconds later. An index beyond the list is logged and nothing
    /// changes; onDone then never runs.
    void SwitchCamera(int index, BlendStyle style, float timer, std::function<void()> onDone = {});
    /// SwitchCamera on the scene's switcher; logged and skipped when the scene has none.
    static void SwitchSceneCamera(int index, BlendStyle style, float timer,
                                  std::function<void()> onDone = {});

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<VcamController> instance_;
};

} // namespace pc
