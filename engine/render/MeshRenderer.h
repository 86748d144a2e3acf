#pragma once

#include "engine/render/Renderer.h"

namespace pc {

/// Draws a one-unit quad, centred on its object in the object's local x-y plane, with its
/// material.
class MeshRenderer : public Renderer {};

} // namespace pc
