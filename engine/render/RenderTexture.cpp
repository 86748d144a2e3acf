/*
 * Wraps an RGBA32 texture as a drawing target and keeps the active target in the current
 * RenderContext, not in the class itself.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/CurrentInstance.h"
#include "engine/render/RenderContext.h"

namespace pc {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : texture_(Texture2D::Create(width, height, TextureFormat::RGBA32, std::move(name))) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    return std::make_shared<RenderTexture>(width, height, std::move(name));
}

void RenderTexture::Clear(const Color& color) {
    texture_->Fill(color);
    texture_->Apply();
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return CurrentInstance<RenderContext>::Get().activeTarget;
}

// The context shares ownership, so an active target stays alive until it is replaced or cleared,
// even if the caller lets go of it.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    CurrentInstance<RenderContext>::Get().activeTarget = std::move(target);
}

} // namespace pc
