#pragma once

#include "engine/render/Renderer.h"

namespace pc {

/// Draws a one-unit quad, centred on its object in the object's local x-y plane, with its
/// material.
class MeshRenderer final : public Renderer {
protected:
    /// Drawn, never acting: nothing to do in the frame's passes.
    bool TakesFramePasses() const override { return false; }
};

} // namespace pc
