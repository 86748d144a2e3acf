#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace pc {

/// Named values a shader reads: floats, vectors, colours and textures, each kind in its own
/// namespace. The version moves on whenever a value actually changes, so a renderer recomputes
/// what depends on them only then.
class ShaderProperties {
public:
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetColor(std::string_view name, const Color& value);
    /// A null texture is stored as such (the property exists and reads null).
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

    /// 0 when not set.
    float GetFloat(std::string_view name) const;
    /// Zero when not set.
    glm::vec4 GetVector(std::string_view name) const;
    /// Clear (0, 0, 0, 0) when not set.
    Color GetColor(std::string_view name) const;
    /// Null when not set.
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;

    /// True when a value of any kind has been set under the name.
    bool Has(std::string_view name) const;
    uint64_t version() const { return version_; }

private:
    template <typename T>
    using Table = std::map<std::string, T, std::less<>>;

    template <typename T>
    void Store(Table<T>& table, std::string_view name, T value);

    Table<float> floats_;
    Table<glm::vec4> vectors_;
    Table<Color> colors_;
    Table<std::shared_ptr<Texture2D>> textures_;
    uint64_t version_ = 0;
};

} // namespace pc
