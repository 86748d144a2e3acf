/*
 * Keeps four separate name-to-value tables behind one version counter: the setters funnel into
 * Store, which decides whether the counter moves, and the getters go through Lookup, which reads a
 * missing name as a default.
 */
#include "engine/render/ShaderProperties.h"

namespace pc {

namespace {

// Returns a copy, so the result outlives later changes to the table. A missing name is not
// inserted, so reading never makes Has true.
template <typename T>
T Lookup(const std::map<std::string, T, std::less<>>& table, std::string_view name, T fallback) {
    auto found = table.find(name);
    return found == table.end() ? fallback : found->second;
}

} // namespace

template <typename T>
void ShaderProperties::Store(Table<T>& table, std::string_view name, T value) {
    // A first store counts as a change even when the value equals the default: SetFloat of 0 on a
    // new name moves the version, a second 0 does not. Textures compare by pointer, so editing a
    // stored texture's pixels leaves this version alone. A NaN differs from itself and moves it
    // each time.
    auto found = table.find(name);
    if (found == table.end()) {
        table.emplace(std::string(name), std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    ++version_;
}

void ShaderProperties::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}

void ShaderProperties::SetVector(std::string_view name, const glm::vec4& value) {
    Store(vectors_, name, value);
}

void ShaderProperties::SetColor(std::string_view name, const Color& value) {
    Store(colors_, name, value);
}

void ShaderProperties::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Store(textures_, name, std::move(texture));
}

float ShaderProperties::GetFloat(std::string_view name) const {
    return Lookup(floats_, name, 0.0f);
}

glm::vec4 ShaderProperties::GetVector(std::string_view name) const {
    return Lookup(vectors_, name, glm::vec4(0.0f));
}

Color ShaderProperties::GetColor(std::string_view name) const {
    return Lookup(colors_, name, Color::clear());
}

std::shared_ptr<Texture2D> ShaderProperties::GetTexture(std::string_view name) const {
    return Lookup(textures_, name, std::shared_ptr<Texture2D>());
}

bool ShaderProperties::Has(std::string_view name) const {
    return floats_.contains(name) || vectors_.contains(name) || colors_.contains(name) ||
           textures_.contains(name);
}

} // namespace pc
