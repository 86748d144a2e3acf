#include "game/flow/NoGrassMask.h"

#include <vector>

#include "engine/paint/PaintableTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace pc {

namespace {

/// A texel of the tufted texture counts as tufted above this alpha.
constexpr float kTuftedAlpha = 0.1f;

} // namespace

std::optional<GrassMasks> BuildGrassMasks(const PaintableTexture& rug) {
    const std::shared_ptr<RenderTexture>& target = rug.renderTarget();
    if (!target) {
        return std::nullopt;
    }
    std::shared_ptr<RenderTexture> previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    int width = target->width();
    int height = target->height();
    GrassMasks masks{Texture2D::Create(width, height, TextureFormat::RGBA32, "tufted"),
                     Texture2D::Create(width, height, TextureFormat::RGB24, "noGrass")};
    masks.tufted->ReadPixels(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0,
                             0);
    masks.tufted->Apply();
    RenderTexture::SetActive(previous);

    std::vector<Color> mask = masks.tufted->GetPixels();
    for (Color& pixel : mask) {
        pixel = pixel.a > kTuftedAlpha ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1);
    }
    masks.noGrass->SetPixels(mask);
    masks.noGrass->Apply();
    return masks;
}

} // namespace pc
