#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/ShaderProperties.h"

namespace pc {

/// What a renderer draws with: the name of a shader, the values it reads and the keywords that
/// switch its variants. Materials are shared by the renderers that use them
/// (std::shared_ptr<Material>); copying one makes an independent instance.
class Material {
public:
    /// The main colour and texture that sprite and quad shaders read.
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string shaderName);
    static std::shared_ptr<Material> Create(std::string shaderName);

    /// Can be empty (the renderer's default shader).
    const std::string& shaderName() const { return shaderName_; }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetVector(std::string_view name, const glm::vec4& value) {
        properties_.SetVector(name, value);
    }
    void SetColor(std::string_view name, const Color& value) { properties_.SetColor(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
        properties_.SetTexture(name, std::move(texture));
    }
    /// 0 when not set.
    float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
    /// Zero when not set.
    glm::vec4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
    /// Clear when not set.
    Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
    /// Null when not set.
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const {
        return properties_.GetTexture(name);
    }
    /// True when a value of any kind has been set under the name.
    bool HasProperty(std::string_view name) const { return properties_.Has(name); }

    /// "_Color"; white until set.
    Color color() const { return HasProperty(kColor) ? GetColor(kColor) : Color::white(); }
    void SetColor(const Color& value) { SetColor(kColor, value); }
    /// "_MainTex"; null until set.
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) {
        SetTexture(kMainTexture, std::move(texture));
    }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// In name order.
    const std::set<std::string, std::less<>>& enabledKeywords() const { return keywords_; }

    /// Moves on at every change of a value or keyword (setting an equal value is no change).
    uint64_t version() const { return properties_.version() + keywordChanges_; }

private:
    std::string shaderName_;
    ShaderProperties properties_;
    std::set<std::string, std::less<>> keywords_;
    uint64_t keywordChanges_ = 0;
};

} // namespace pc
