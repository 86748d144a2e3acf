#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class LevelCase;
class Transform;

/// The tufting stage. For now only the entry points the main controller calls; each logs
/// that it was reached.
class PaintStageController : public Component {
public:
    /// Takes the level's masks, outline and counter.
    void InitCase(const LevelCase& levelCase);
    /// Takes the rug's corner markers, once the frame is raised.
    void InitFillPaintPoints(const std::vector<Ref<Transform>>& quadPos);
};

} // namespace pc
