#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace pc {

class LevelCase;

/// One entry of the gallery. For now only what choosing it hands to the main controller: the
/// level and its record.
class GalleryLevel : public Component {
public:
    /// The level id (1-based).
    int ID = 1;
    /// The level's record; null when it is missing.
    std::shared_ptr<LevelCase> levelCase;
};

} // namespace pc
