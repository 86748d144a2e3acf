/*
 * Copies the rug's render target into a readable texture, then thresholds the copy's alpha into a
 * black and white mask of the same size. Both textures come back together, so the mask always
 * matches the copy it was made from.
 */
#include "game/flow/NoGrassMask.h"

#include <array>
#include <span>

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
    // ReadPixels takes its pixels from the active target, so the rug's is made active for the copy
    // and the previous one is put back straight after.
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

    // Straight over the bytes: the tufted copy is RGBA, the mask RGB.
    std::array<bool, 256> tuftedAlpha{};
    // The threshold is worked out once for each possible alpha byte, leaving one lookup per pixel.
    // Byte 25 is about 0.098 and stays black; 26 is about 0.102 and turns white.
    for (int alpha = 0; alpha < 256; ++alpha) {
        tuftedAlpha[static_cast<size_t>(alpha)] = Color::FromBytes(0, 0, 0, alpha).a > kTuftedAlpha;
    }
    std::span<const uint8_t> tufted = masks.tufted->rawData();
    std::span<uint8_t> noGrass = masks.noGrass->EditRawData({0, 0, width, height});
    // One pixel index steps through two layouts: pixel 2 reads its alpha at byte 11 and writes
    // bytes 6 to 8.
    for (size_t pixel = 0, count = noGrass.size() / 3; pixel < count; ++pixel) {
        uint8_t value = tuftedAlpha[tufted[pixel * 4 + 3]] ? 255 : 0;
        noGrass[pixel * 3] = value;
        noGrass[pixel * 3 + 1] = value;
        noGrass[pixel * 3 + 2] = value;
    }
    masks.noGrass->Apply();
    return masks;
}

} // namespace pc
