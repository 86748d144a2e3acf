#pragma once

#include <vector>

#include "content/generator/Palette.h"
#include "content/generator/Shape.h"
#include "engine/image/Image.h"

namespace pc::content {

struct Layer {
    Shape shape;
    Rgb colour;
};

/// The layers painted bottom first into a square picture over the plane -1..1, anti-aliased,
/// transparent where no layer is.
Image Paint(const std::vector<Layer>& layers, int size);
/// The layers painted into a width x height picture; the longer side spans -1..1, the plane's
/// origin at the centre.
Image Paint(const std::vector<Layer>& layers, int width, int height);
/// The layers' outline filled white: alpha = coverage of any layer.
Image Silhouette(const std::vector<Layer>& layers, int size);

} // namespace pc::content
