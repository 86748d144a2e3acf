/*
 * Builds a paintable's start pixels on activation and composites stamps over them, keeping undo
 * and change counting in step. Clear and StampLine first let the history save the tiles about to
 * change, then write through EditRawData, call Apply and tell the PaintSystem which texels
 * changed. Undo puts saved tiles back and reports them likewise, while Rebuild starts over with an
 * empty history. Before the first activation there is no target, and the painting and undo calls
 * do nothing.
 */
#include "engine/paint/PaintableTexture.h"

#include <cmath>
#include <cstring>

#include "engine/base/CurrentInstance.h"
#include "engine/base/Log.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/PaintSystem.h"
#include "engine/paint/TextureSampling.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"

namespace pc {

namespace {

// Scales each byte of the word by its own factor. Clamping the factor to 0 to 1 keeps the result
// within 255, so no channel spills into the next: byte 200 with factor 0.5 gives 100.
uint32_t Tinted(uint32_t word, const Color& tint) {
    const float factors[4] = {tint.r, tint.g, tint.b, tint.a};
    uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        float value =
            static_cast<float>((word >> (8 * channel)) & 255u) * Mathf::Clamp01(factors[channel]);
        result |= static_cast<uint32_t>(std::lround(value)) << (8 * channel);
    }
    return result;
}

} // namespace

std::shared_ptr<Texture2D> PaintableTexture::texture() const {
    return target_ ? target_->texture() : nullptr;
}

// Needs a target: callers test target_ or have just created it.
PixelRect PaintableTexture::bounds() const {
    return {0, 0, target_->width(), target_->height()};
}

void PaintableTexture::OnEnable() {
    Rebuild();
    PaintSystem& paint = CurrentInstance<PaintSystem>::Get();
    // Added only after Rebuild, so a listed paintable has its pixels, and the counters are told
    // last, when the new start is in place.
    paint.Add(this);
    paint.NotifyRebuilt(*this);
}

void PaintableTexture::OnDisable() {
    CurrentInstance<PaintSystem>::Get().Remove(this);
}

void PaintableTexture::Rebuild() {
    if (width < 0 || height < 0) {
        Log::Error("PaintableTexture on '{}': size {} x {} is negative; using 0",
                   gameObject()->name(), width, height);
    }
    int w = std::max(width, 0);
    int h = std::max(height, 0);
    // A target that still has the right size is kept, so whoever holds it goes on seeing this
    // paintable's pixels after a reactivation.
    if (!target_ || target_->width() != w || target_->height() != h) {
        target_ = RenderTexture::Create(w, h, gameObject()->name() + " paint");
    }
    start_ = startTexture ? ResampleToWords(*startTexture, w, h)
                          : std::vector<uint32_t>(static_cast<size_t>(w) * h);
    if (tint != Color::white()) {
        for (uint32_t& word : start_) {
            word = Tinted(word, tint);
        }
    }
    Texture2D& pixels = *target_->texture();
    std::memcpy(pixels.EditRawData(bounds()).data(), start_.data(), start_.size() * 4);
    pixels.Apply();
    history_.Reset(w, h);
    // An empty list fails the size test in StampLine, so old spans are not trusted even if a new
    // texture's version happens to equal settledVersion_.
    settled_.clear();
}

void PaintableTexture::Clear() {
    if (!target_) {
        return;
    }
    Texture2D& pixels = *target_->texture();
    // Has to come before the copy, because it reads the pixels that are about to be overwritten.
    history_.BeforeWrite(bounds(), pixels.rawData());
    std::memcpy(pixels.EditRawData(bounds()).data(), start_.data(), start_.size() * 4);
    pixels.Apply();
    CurrentInstance<PaintSystem>::Get().NotifyChanged(*this, bounds());
}

void PaintableTexture::Stamp(const DecalCoverage& coverage, glm::ivec2 centre,
                             const StampInk& ink) {
    StampLine(coverage, std::span<const glm::ivec2>(&centre, 1), ink);
}

void PaintableTexture::StampLine(const DecalCoverage& coverage, std::span<const glm::ivec2> centres,
                                 const StampInk& ink) {
    if (!target_) {
        return;
    }
    Texture2D& pixels = *target_->texture();
    PaintSystem& paint = CurrentInstance<PaintSystem>::Get();
    maskPlanes_.clear();
    for (PaintMask* mask : paint.masks()) {
        if (mask->target.Get() == this) {
            if (MaskPlane plane = mask->AlphaPlane(pixels.width(), pixels.height()); plane.alpha) {
                maskPlanes_.push_back(plane);
            }
        }
    }
    bool sameInk = ink.r == settledInk_.r && ink.g == settledInk_.g && ink.b == settledInk_.b &&
                   ink.mode == settledInk_.mode;
    // The spans claim that texels already hold this ink's colour. Another colour or mode, or a
    // version other than the one the last line left, ends that claim and every row starts empty.
    if (!sameInk || pixels.version() != settledVersion_ ||
        settled_.size() != static_cast<size_t>(pixels.height())) {
        settled_.assign(static_cast<size_t>(pixels.height()), TexelSpan{});
        settledInk_ = ink;
    }
    bool stamped = false;
    for (glm::ivec2 centre : centres) {
        PixelRect region = StampBounds(coverage, centre, pixels.width(), pixels.height());
        if (region.empty()) {
            continue;
        }
        // Saving stamp by stamp keeps a long diagonal line from saving its whole bounding box, and
        // tiles shared by neighbouring stamps are still saved once.
        history_.BeforeWrite(region, pixels.rawData());
        CompositeStamp(pixels.EditRawData(region), pixels.width(), region, coverage, centre,
                       maskPlanes_, ink, settled_, changed_);
        if (!changed_.empty()) {
            paint.NotifyChanged(*this, changed_);
        }
        stamped = true;
    }
    // A stamp inside the texture counts even when it altered no pixel. The version is read after
    // Apply, so it is the one the next line compares with.
    if (stamped) {
        pixels.Apply();
        settledVersion_ = pixels.version();
    }
}

void PaintableTexture::StoreState() {
    if (target_) {
        history_.Store(stateLimit);
    }
}

bool PaintableTexture::Undo() {
    if (!target_) {
        return false;
    }
    Texture2D& pixels = *target_->texture();
    std::vector<PixelRect> restored;
    if (!history_.Undo(pixels.EditRawData({}), restored)) {
        return false;
    }
    PaintSystem& paint = CurrentInstance<PaintSystem>::Get();
    for (const PixelRect& rect : restored) {
        // The rectangles are known only once the history has written, so the span above was taken
        // with an empty region and each one is passed on here, before Apply.
        pixels.EditRawData(rect);
        paint.NotifyChanged(*this, rect);
    }
    pixels.Apply();
    return true;
}

} // namespace pc
