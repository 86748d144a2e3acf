#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class LevelCase;
class Transform;

/// The tufting stage. For now only the entry points the main controller and the stage panel
/// call.
class PaintStageController : public Component {
public:
    /// The scene's controller; null while none exists.
    static PaintStageController* Instance() { return _instance.Get(); }

    /// Takes the level's masks, outline and counter.
    void InitCase(const LevelCase& levelCase);
    /// Takes the rug's corner markers, once the frame is raised.
    void InitFillPaintPoints(const std::vector<Ref<Transform>>& quadPos);
    /// A stroke is in progress (the stage panel ignores its buttons meanwhile).
    bool isPainting() const { return false; }

protected:
    void Awake() override { _instance = this; }

private:
    static inline Ref<PaintStageController> _instance;
};

} // namespace pc
