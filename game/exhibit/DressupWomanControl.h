#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Material;
class SpriteRenderer;

/// The layers of one copy of the model, each drawn with the material of the item worn there: the
/// layers are light greys that the material's colour tints. A pose shows that pose's picture on
/// every layer, so whatever is worn fits the pose.
class DressupWomanControl : public Component {
public:
    Ref<SpriteRenderer> mr_Hair;
    /// The head: drawn with the skin's face material.
    Ref<SpriteRenderer> mr_Face;
    /// The body.
    Ref<SpriteRenderer> mr_skin1;
    Ref<SpriteRenderer> mr_Top;
    Ref<SpriteRenderer> mr_Btm;

    void ChangeHairMat(std::shared_ptr<Material> mat);
    void ChangeTopMat(std::shared_ptr<Material> mat);
    void ChangeBtmMat(std::shared_ptr<Material> mat);
    /// The body takes `matSkin`, the head `matFace`.
    void ChangeSkinMat(std::shared_ptr<Material> matSkin, std::shared_ptr<Material> matFace);

    /// Shows pose `pose` (0 to 5) on every layer; another value is logged and changes nothing.
    void ShowPose(int pose);

    static constexpr const char* kBadPoseLog = "The model has no pose {}";
};

} // namespace pc
