#pragma once

#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace pc::content {

/// A picture and the resource path it is written under.
struct NamedImage {
    std::string path;
    Image image;
};

/// The cursor, icons, badges, buttons and panel backgrounds (ContentPaths).
std::vector<NamedImage> UiSprites();
/// The tools, the tufting frame, the display objects and the backdrop (ContentPaths).
std::vector<NamedImage> StageSprites();
/// Every layer of the model in every pose (ContentPaths::ModelPart), and the wardrobe's tab
/// icons, frame and back arrow.
std::vector<NamedImage> ModelSprites();

} // namespace pc::content
