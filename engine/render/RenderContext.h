#pragma once

#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProperties.h"

namespace pc {

/// The rendering state of one run, owned by the Engine.
struct RenderContext {
    /// Where a camera render writes and what Texture2D::ReadPixels reads; null when none.
    std::shared_ptr<RenderTexture> activeTarget;
    /// Values every shader can read (Shader::SetGlobal...).
    ShaderProperties globals;
};

} // namespace pc
