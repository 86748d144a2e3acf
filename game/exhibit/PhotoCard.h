#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/ExhibitItemType.h"

namespace pc {

class PhotoCase;
class RawImage;
class Transform;
class UiImage;

/// A photo card on screen: a copy made from a `PhotoCase` template, which the exhibit stage
/// colours for its photograph. The template is shared by every caller and never changed.
class PhotoCard : public Component {
public:
    /// Makes an active card from `photoCase` filling `parent`, named after the template
    /// ("PhotoCase_heiban_3"), its background in the template's colour.
    static PhotoCard* Instantiate(const PhotoCase& photoCase, Transform* parent);

    ExhibitItemType exhibitItemType = ExhibitItemType::baozhen;
    /// The model's pose, 0 to 5.
    int ID = 0;
    /// The card's frame picture, over the background.
    Ref<RawImage> rawImage;
    /// The card's background: this copy's colour is the one to set.
    Ref<UiImage> img_bg;
};

} // namespace pc
