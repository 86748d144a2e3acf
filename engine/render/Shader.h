#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace pc {

/// Global shader values of the running engine: every shader can read them, under their names.
class Shader {
public:
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const glm::vec4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

    /// 0 when not set.
    static float GetGlobalFloat(std::string_view name);
    /// Zero when not set.
    static glm::vec4 GetGlobalVector(std::string_view name);
    /// Clear when not set.
    static Color GetGlobalColor(std::string_view name);
    /// Null when not set.
    static std::shared_ptr<Texture2D> GetGlobalTexture(std::string_view name);

    /// Moves on whenever a global value changes.
    static uint64_t globalVersion();
};

} // namespace pc
