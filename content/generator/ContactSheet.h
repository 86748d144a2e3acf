#pragma once

#include <vector>

#include "content/generator/Sprites.h"
#include "engine/image/Image.h"

namespace pc::content {

/// What a level looks like: its target picture and its knife outline.
struct LevelPreview {
    Image target;
    Image knife;
};

/// Every level in a grid, in level order: the target picture with the knife's route drawn over
/// it where the knife stands.
Image LevelSheet(const std::vector<LevelPreview>& levels);
/// Every sprite in a grid over a checkerboard, followed by the model's poses with their layers
/// stacked and tinted.
Image SpriteSheet(const std::vector<NamedImage>& sprites);

} // namespace pc::content
