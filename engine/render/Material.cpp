/*
 * Tracks a material's enabled keywords and counts each real change to the set, so version() moves
 * on then and stays put when a switch is repeated.
 */
#include "engine/render/Material.h"

namespace pc {

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    return std::make_shared<Material>(std::move(shaderName));
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keywords_.emplace(keyword).second) {
        ++keywordChanges_;
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    // The set's transparent comparison looks up the view without building a std::string.
    auto found = keywords_.find(keyword);
    if (found != keywords_.end()) {
        keywords_.erase(found);
        ++keywordChanges_;
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

} // namespace pc
