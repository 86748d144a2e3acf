#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/PanelName.h"

namespace pc {

class FeelStageController;
class Transform;

/// The way into the feel stage and back, from the exhibit stage: `CloseRewardPanel` (the
/// exhibit panel's "Feel it") puts the exhibit view aside (its camera, its open panels, the
/// rug's place on its display object), lays the rug on the feel stage and opens its panel;
/// `OnFeelStageEnd` (the feel panel's Next) puts the exhibit view back as it was. Outside the
/// exhibit stage, or once inside, the events change nothing here.
class FeelStageDoor : public Component {
public:
    Ref<FeelStageController> controller;
    /// The feel stage's display object the rug is laid on.
    int feelCaseIndex = 1;
    /// The rug's local placement on that object.
    Ref<Transform> feelOffset;

    /// The exhibit view is put aside: the feel stage is shown.
    bool isInside() const { return exhibitView_.has_value(); }

    void OnCloseRewardPanel();
    void OnFeelStageEnd();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the exhibit view was when the feel stage was entered.
    struct ExhibitView {
        int vcamIndex = -1;
        std::vector<PanelName> panels;
        Ref<Transform> rugParent;
        glm::vec3 rugPosition{0};
        glm::quat rugRotation{1, 0, 0, 0};
        glm::vec3 rugScale{1};
    };

    std::optional<ExhibitView> exhibitView_;
};

} // namespace pc
