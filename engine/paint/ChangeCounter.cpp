#include "engine/paint/ChangeCounter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/paint/PaintableTexture.h"
#include "engine/paint/TextureSampling.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Engine.h"

namespace pc {

namespace {

/// The largest channel difference between two RGBA32 words.
int MaxChannelDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int difference =
            static_cast<int>((a >> shift) & 255u) - static_cast<int>((b >> shift) & 255u);
        largest = std::max(largest, std::abs(difference));
    }
    return largest;
}

// Written to vectorise: words, flags and a running sum, no branches.
int64_t UpdateRow(const uint8_t* __restrict pixels, const uint32_t* __restrict reference,
                  const uint8_t* __restrict measured, uint8_t* __restrict changedFlags, int count,
                  int limit) {
    int delta = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * i, 4);
        uint8_t changed =
            measured[i] & static_cast<uint8_t>(MaxChannelDifference(pixel, reference[i]) > limit);
        delta += changed - changedFlags[i];
        changedFlags[i] = changed;
    }
    return delta;
}

} // namespace

void ChangeCounter::SetMaskTexture(std::shared_ptr<Texture2D> mask) {
    mask_ = std::move(mask);
    if (Counting()) {
        Rebuild();
    }
}

void ChangeCounter::SetReferenceTexture(std::shared_ptr<Texture2D> reference) {
    reference_ = std::move(reference);
    if (Counting()) {
        Rebuild();
    }
}

float ChangeCounter::ratio() const {
    return masked_ > 0 ? static_cast<float>(static_cast<double>(changed_) / masked_) : 0.0f;
}

bool ChangeCounter::Counting() const {
    return isActiveAndEnabled();
}

void ChangeCounter::Rebuild() {
    PaintableTexture* target = paintable.Get();
    std::shared_ptr<Texture2D> pixels = target ? target->texture() : nullptr;
    width_ = pixels ? pixels->width() : 0;
    height_ = pixels ? pixels->height() : 0;
    size_t count = static_cast<size_t>(width_) * height_;
    if (reference_) {
        referenceWords_ = ResampleToWords(*reference_, width_, height_);
    } else {
        std::span<const uint32_t> start =
            target ? target->startPixels() : std::span<const uint32_t>{};
        referenceWords_.assign(start.begin(), start.end());
        referenceWords_.resize(count);
    }
    if (mask_) {
        measured_ = ResampleChannel(*mask_, width_, height_, static_cast<int>(maskChannel));
        for (uint8_t& value : measured_) {
            value = value > 25 ? 1 : 0; // above 0.1
        }
    } else {
        measured_.assign(count, 1);
    }
    masked_ = std::count(measured_.begin(), measured_.end(), uint8_t{1});
    Recount();
}

void ChangeCounter::Recount() {
    changedFlags_.assign(measured_.size(), 0);
    changed_ = 0;
    Update({0, 0, width_, height_});
}

void ChangeCounter::Update(const PixelRect& changed) {
    PaintableTexture* target = paintable.Get();
    std::shared_ptr<Texture2D> pixels = target ? target->texture() : nullptr;
    if (!pixels || pixels->width() != width_ || pixels->height() != height_) {
        return;
    }
    PixelRect region = changed.Intersect({0, 0, width_, height_});
    int limit = static_cast<int>(std::floor(std::clamp(threshold, 0.0f, 1.0f) * 255.0f + 1e-3f));
    const uint8_t* raw = pixels->rawData().data();
    for (int y = region.y; y < region.yMax(); ++y) {
        size_t start = static_cast<size_t>(y) * width_ + region.x;
        changed_ +=
            UpdateRow(raw + start * 4, referenceWords_.data() + start, measured_.data() + start,
                      changedFlags_.data() + start, region.width, limit);
    }
}

float ChangeCounter::TotalRatio() {
    return Engine::Current().paint().TotalChangeRatio();
}

void ChangeCounter::OnEnable() {
    Engine::Current().paint().Add(this);
    Rebuild();
}

void ChangeCounter::OnDisable() {
    Engine::Current().paint().Remove(this);
}

} // namespace pc
