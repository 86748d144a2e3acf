#include "app/autoplay/RugTargets.h"

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ColorCase.h"
#include "game/flow/LevelCase.h"

namespace pc {

namespace {

// A mask pixel belongs to its area from half coverage on; the picture is read well inside it,
// away from the seams drawn along the edges.
constexpr float kInArea = 0.5f;
constexpr float kInsideArea = 0.95f;
// So a pixel whose alpha byte is below 128 lies in no area.
static_assert(kInArea > 127.0f / 255 && kInsideArea > 127.0f / 255);
// Paint with alpha above 0.1 shows as tufted.
constexpr float kTufted = 0.1f;

Color PixelAt(const Texture2D& texture, glm::vec2 uv) {
    int x = std::clamp(static_cast<int>(uv.x * texture.width()), 0, texture.width() - 1);
    int y = std::clamp(static_cast<int>(uv.y * texture.height()), 0, texture.height() - 1);
    return texture.GetPixel(x, y);
}

/// A texture's alpha bytes read straight, row by row, for passes over every pixel of a mask.
class AlphaBytes {
public:
    explicit AlphaBytes(const Texture2D& texture)
        : data_(texture.rawData()), width_(static_cast<size_t>(texture.width())),
          stride_(static_cast<size_t>(BytesPerPixel(texture.format()))),
          offset_(texture.format() == TextureFormat::RGBA32 ? 3 : 0),
          opaque_(texture.format() == TextureFormat::RGB24) {}

    /// The alpha bytes of a row inside the texture.
    class Row {
    public:
        uint8_t operator()(int x) const {
            return bytes_ == nullptr ? 255 : bytes_[static_cast<size_t>(x) * stride_];
        }
        /// From x on (up to end), the first pixel that may lie in an area: runs of pixels whose
        /// alpha bytes are all below 128 are passed over eight at a time. Keeps x's parity.
        int SkipBelowHalf(int x, int end) const {
            constexpr int kRun = 8;
            for (; bytes_ != nullptr && x + kRun <= end; x += kRun) {
                uint8_t any = 0;
                for (int i = 0; i < kRun; ++i) {
                    any |= (*this)(x + i);
                }
                if ((any & 0x80) != 0) {
                    break;
                }
            }
            return x;
        }

    private:
        friend class AlphaBytes;
        Row(const uint8_t* bytes, size_t stride) : bytes_(bytes), stride_(stride) {}
        const uint8_t* bytes_;
        size_t stride_;
    };
    Row row(int y) const {
        return {opaque_ ? nullptr
                        : data_.data() + static_cast<size_t>(y) * width_ * stride_ + offset_,
                stride_};
    }

private:
    std::span<const uint8_t> data_;
    size_t width_, stride_, offset_;
    bool opaque_;
};

/// For each alpha byte, whether the pixel's colour has at least `alpha`.
std::array<bool, 256> AlphaAtLeast(float alpha) {
    std::array<bool, 256> atLeast{};
    for (int byte = 0; byte < 256; ++byte) {
        atLeast[static_cast<size_t>(byte)] = Color::FromBytes(0, 0, 0, byte).a >= alpha;
    }
    return atLeast;
}

float Distance2(const Color& a, const Color& b) {
    float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return r * r + g * g + bl * bl;
}

/// The colours of the level's swatches, in button order.
std::vector<Color> SwatchColours(const LevelCase& level) {
    auto palette = ResourcesManager::Load<ColorCase>(ResourcesType::ColorCase, "ColorCase1");
    std::vector<Color> colours;
    for (int index : level.allColorIdx) {
        bool known = palette && index >= 0 && static_cast<size_t>(index) < palette->colors.size();
        colours.push_back(known ? palette->colors[static_cast<size_t>(index)] : Color());
    }
    return colours;
}

} // namespace

RugTargets::RugTargets(std::shared_ptr<const LevelCase> level)
    : level_(std::move(level)), swatches_(SwatchColours(*level_)) {
    const Sprite* picture = level_->sprite_target.get();
    static const std::array<bool, 256> kInside = AlphaAtLeast(kInsideArea);
    for (const std::shared_ptr<Texture2D>& mask : level_->allFillMaskTex) {
        glm::vec3 sum(0);
        float weight = 0;
        if (picture != nullptr) {
            // The picture is read every other mask pixel; where each column and row of those
            // falls in the picture is worked out once.
            const Rect& rect = picture->rect();
            auto pictureAt = [](int i, int maskSize, float start, float size) {
                return static_cast<int>(start + (i + 0.5f) / maskSize * size);
            };
            std::vector<int> columns;
            for (int x = 0; x < mask->width(); x += 2) {
                columns.push_back(pictureAt(x, mask->width(), rect.x, rect.width));
            }
            AlphaBytes alpha(*mask);
            for (int y = 0; y < mask->height(); y += 2) {
                int row = pictureAt(y, mask->height(), rect.y, rect.height);
                AlphaBytes::Row maskRow = alpha.row(y);
                for (int x = 0; x < mask->width(); x += 2) {
                    if (!kInside[maskRow(x)]) {
                        // The loop steps on to the next pixel that may be inside.
                        x = maskRow.SkipBelowHalf(x + 2, mask->width()) - 2;
                        continue;
                    }
                    Color c =
                        picture->texture()->GetPixel(columns[static_cast<size_t>(x / 2)], row);
                    sum += glm::vec3(c.r, c.g, c.b) * c.a;
                    weight += c.a;
                }
            }
        }
        glm::vec3 mean = weight > 0 ? sum / weight : glm::vec3(0);
        targets_.push_back(NearestSwatch(Color(mean.r, mean.g, mean.b)));
    }
}

int RugTargets::NearestSwatch(const Color& colour) const {
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < swatches_.size(); ++i) {
        float d = Distance2(colour, swatches_[i]);
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

bool RugTargets::CoveredAt(size_t area, const Texture2D& paint, glm::vec2 uv) const {
    Color c = PixelAt(paint, uv);
    return c.a > kTufted && NearestSwatch(c) == targets_[area];
}

std::vector<glm::vec2> RugTargets::Uncovered(size_t area, const Texture2D& paint,
                                             float spacing) const {
    const Texture2D& mask = *level_->allFillMaskTex[area];
    std::vector<glm::vec2> points;
    int rows = static_cast<int>(1.0f / spacing);
    for (int row = 0; row < rows; ++row) {
        std::vector<glm::vec2> line;
        for (int column = 0; column < rows; ++column) {
            glm::vec2 uv((column + 0.5f) * spacing, (row + 0.5f) * spacing);
            if (PixelAt(mask, uv).a >= kInArea && !CoveredAt(area, paint, uv)) {
                line.push_back(uv);
            }
        }
        if (row % 2 == 1) {
            std::reverse(line.begin(), line.end());
        }
        points.insert(points.end(), line.begin(), line.end());
    }
    return points;
}

size_t RugTargets::Deepest(size_t area, const std::vector<glm::vec2>& points) const {
    constexpr int kReach = 4;
    constexpr float kStep = 0.012f;
    const Texture2D& mask = *level_->allFillMaskTex[area];
    size_t deepest = 0;
    int best = -1;
    for (size_t i = 0; i < points.size(); ++i) {
        int inside = 0;
        for (int dy = -kReach; dy <= kReach; ++dy) {
            for (int dx = -kReach; dx <= kReach; ++dx) {
                glm::vec2 uv = points[i] + glm::vec2(dx, dy) * kStep;
                inside += PixelAt(mask, uv).a >= kInArea ? 1 : 0;
            }
        }
        if (inside > best) {
            best = inside;
            deepest = i;
        }
    }
    return deepest;
}

const RugTargets& LevelTargets::For(std::shared_ptr<const LevelCase> level) {
    if (!targets_ || targets_->level() != level.get()) {
        targets_.emplace(std::move(level));
    }
    return *targets_;
}

double RugTargets::CoveredShare(const Texture2D& paint) const {
    // Every mask pixel counts: the masks' bytes are read straight, where each mask column and row
    // falls in the paint is worked out once, and each paint colour's yarn is looked up once.
    static const std::array<bool, 256> kIn = AlphaAtLeast(kInArea);
    std::unordered_map<uint32_t, int> yarnOf;
    std::optional<uint32_t> lastKey;
    int lastYarn = -1;
    std::span<const uint8_t> paintBytes = paint.rawData();
    size_t stride = static_cast<size_t>(BytesPerPixel(paint.format()));
    auto paintAt = [](int i, int maskSize, int paintSize) {
        float uv = (i + 0.5f) / maskSize;
        return std::clamp(static_cast<int>(uv * paintSize), 0, paintSize - 1);
    };
    size_t inside = 0, covered = 0;
    for (size_t area = 0; area < targets_.size(); ++area) {
        const Texture2D& mask = *level_->allFillMaskTex[area];
        AlphaBytes alpha(mask);
        std::vector<int> columns;
        for (int x = 0; x < mask.width(); ++x) {
            columns.push_back(paintAt(x, mask.width(), paint.width()));
        }
        for (int y = 0; y < mask.height(); ++y) {
            int py = paintAt(y, mask.height(), paint.height());
            const uint8_t* paintRow =
                paintBytes.empty()
                    ? nullptr
                    : paintBytes.data() +
                          static_cast<size_t>(py) * static_cast<size_t>(paint.width()) * stride;
            AlphaBytes::Row maskRow = alpha.row(y);
            for (int x = 0; x < mask.width(); ++x) {
                if (!kIn[maskRow(x)]) {
                    x = maskRow.SkipBelowHalf(x + 1, mask.width()) - 1;
                    continue;
                }
                ++inside;
                if (paintBytes.empty()) {
                    continue;
                }
                int px = columns[static_cast<size_t>(x)];
                const uint8_t* texel = paintRow + static_cast<size_t>(px) * stride;
                uint32_t key = 0;
                if (stride == sizeof key) {
                    std::memcpy(&key, texel, sizeof key);
                } else {
                    std::memcpy(&key, texel, stride);
                }
                // Neighbours mostly share their paint: the last colour's yarn is kept at hand.
                if (key != lastKey) {
                    auto yarn = yarnOf.find(key);
                    if (yarn == yarnOf.end()) {
                        Color c = paint.GetPixel(px, py);
                        yarn = yarnOf.emplace(key, c.a > kTufted ? NearestSwatch(c) : -1).first;
                    }
                    lastKey = key;
                    lastYarn = yarn->second;
                }
                covered += lastYarn == targets_[area] ? 1 : 0;
            }
        }
    }
    return inside == 0 ? 0.0 : static_cast<double>(covered) / static_cast<double>(inside);
}

} // namespace pc
