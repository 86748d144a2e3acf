#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/ExhibitItemType.h"

namespace pc {

class Sprite;
class Texture2D;
class Transform;

/// One display object of the exhibit stage: where the rug sits on it and which object it is.
class ExhibitStencilItem : public Component {
public:
    /// The anchor the rug's root is mounted on.
    Ref<Transform> grassPlaneOrinPos;
    ExhibitItemType exhibitItemType = ExhibitItemType::baozhen;
    /// The object's picture, which the print covers in the same place.
    std::shared_ptr<Sprite> objectSprite;
    /// The face picture: where the print shows (alpha) and the object's light on it (grey).
    std::shared_ptr<Texture2D> faceTexture;
};

} // namespace pc
