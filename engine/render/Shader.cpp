/*
 * Forwards the static calls for global shader values to the ShaderProperties of the current
 * RenderContext. The class holds no values itself, so setters and getters meet only in that
 * context.
 */
#include "engine/render/Shader.h"

#include "engine/base/CurrentInstance.h"
#include "engine/render/RenderContext.h"

namespace pc {

namespace {

// Looked up afresh on each call, so that calls follow whichever context is current; keep no
// reference across a change of context.
ShaderProperties& Globals() {
    return CurrentInstance<RenderContext>::Get().globals;
}

} // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
    Globals().SetFloat(name, value);
}
void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) {
    Globals().SetVector(name, value);
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    Globals().SetColor(name, value);
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Globals().SetTexture(name, std::move(texture));
}

float Shader::GetGlobalFloat(std::string_view name) {
    return Globals().GetFloat(name);
}
glm::vec4 Shader::GetGlobalVector(std::string_view name) {
    return Globals().GetVector(name);
}
Color Shader::GetGlobalColor(std::string_view name) {
    return Globals().GetColor(name);
}
std::shared_ptr<Texture2D> Shader::GetGlobalTexture(std::string_view name) {
    return Globals().GetTexture(name);
}

// One number stands for the whole set of globals, so it does not tell which name changed.
uint64_t Shader::globalVersion() {
    return Globals().version();
}

} // namespace pc
