#pragma once

#include <vector>

#include "engine/render/QuadProjector.h"

namespace pc {

class Camera;
class SplineMesh;

/// Cells across the ribbon a spline rope is drawn as: enough for its shading to round it.
inline constexpr int kRibbonColumns = 4;

/// The ribbon `spline` is drawn as, seen by `camera`: one row of kRibbonColumns + 1 vertices
/// per curve sample, each row `width` wide, square to the curve and to the line of sight.
/// Vertex colours are the material's colour shaded like a twisted strand: darker at the edges,
/// lighter along the middle, with faint diagonal stripes. Empty when the spline has fewer than
/// two nodes, no material or no width.
std::vector<WorldVertex> SplineRibbon(const SplineMesh& spline, const Camera& camera);

} // namespace pc
