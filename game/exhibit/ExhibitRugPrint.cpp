/*
 * Warps a rug texture onto a four-cornered face on the CPU and hands the picture to a sprite
 * renderer. TakeRug composes the texture from the grass material into rug_, and PrintOnto gives
 * the renderer a maker that holds that texture, so TakeRug has to run first. When the maker runs,
 * PrintRugOnFace lays a grid over the face, FacePrinter fills its triangles pixel by pixel, and
 * RugSampler supplies the rug's colour for each pixel.
 */
#include "game/exhibit/ExhibitRugPrint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/exhibit/ExhibitStencilItem.h"

namespace pc {

namespace {

/// A grid point: where it lands on the face (texture pixels) and the rug coordinate it carries.
struct GridPoint {
    glm::vec2 pixel;
    glm::vec2 uv;
};

// Here s runs left to right and t bottom to top. The corners go round the face, so the top edge is
// mixed from c[3] to c[2]. On the tote, s = 1 and t = 0.5 lie halfway between (0.6, -0.76) and
// (0.55, 0.22), which is (0.575, -0.27).
glm::vec2 Bilinear(const std::array<glm::vec2, 4>& c, float s, float t) {
    glm::vec2 bottom = glm::mix(c[0], c[1], s);
    glm::vec2 top = glm::mix(c[3], c[2], s);
    return glm::mix(bottom, top, t);
}

// Points are stored row by row from the bottom, n + 1 to a row, so point (i, j) sits at j * (n +
// 1) + i; PrintRugOnFace looks them up by that formula. With 16 cells a side there are 17 * 17 =
// 289 points.
std::vector<GridPoint> LayGrid(const ExhibitPrintFace& shape, int width, int height,
                               bool pileSide) {
    const int n = ExhibitRugPrint::kGridCells;
    glm::vec2 centre = Bilinear(shape.corners, 0.5f, 0.5f);
    std::vector<GridPoint> grid;
    grid.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            float s = static_cast<float>(i) / n;
            float t = static_cast<float>(j) / n;
            glm::vec2 at = Bilinear(shape.corners, s, t);
            // A swell pushes the inner points outward (the edges stay), so the middle of the
            // face shows the rug larger and the edges show it turning away.
            float dx = 2 * s - 1;
            float dy = 2 * t - 1;
            // The dome weight is 1 in the middle and 0 on all four edges. On the cushion, s = 0.75
            // and t = 0.5 give dx = 0.5 and dy = 0, so dome = 0.22 * 0.75 = 0.165 and the offset
            // 0.32 grows to about 0.373.
            float dome = shape.dome * (1 - dx * dx) * (1 - dy * dy);
            // The wrap ignores dy and moves points only in x, so it also acts along the top and
            // bottom edges, while the left and right edges stay put.
            float wrap = shape.wrap * (1 - dx * dx);
            glm::vec2 offset = at - centre;
            at += glm::vec2(offset.x * (dome + wrap), offset.y * dome);
            // The face square from -1 to 1 becomes pixels from 0 to the picture's size: x = 0 on a
            // picture 256 wide lands at 128.
            grid.push_back({{(at.x + 1) * 0.5f * width, (at.y + 1) * 0.5f * height},
                            {pileSide ? 1 - s : s, t}});
        }
    }
    return grid;
}

// Twice the signed area of the triangle a, b, p: its sign tells on which side of the line from a
// to b the point lies, and 0 means on the line.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

/// Reads the rug as Texture2D::GetPixelBilinear does (BilinearRead); an RGBA rug (the grass
/// layer's output) straight from its bytes, without a texel's decoding each time.
class RugSampler {
public:
    // Keeps a reference to the rug and a pointer into its bytes, so the rug must outlive the
    // sampler and its pixels must stay where they are.
    explicit RugSampler(const Texture2D& rug)
        : rug_(rug), bytes_(rug.format() == TextureFormat::RGBA32 ? rug.rawData().data() : nullptr),
          width_(rug.width()), height_(rug.height()) {}

    Color operator()(float u, float v) const {
        if (bytes_ == nullptr || width_ == 0 || height_ == 0) {
            return rug_.GetPixelBilinear(u, v);
        }
        // Built once, on the first read, so each channel byte costs a table lookup instead of a
        // conversion.
        static const std::array<float, 256> kChannel = [] {
            std::array<float, 256> channel{};
            for (int i = 0; i < 256; ++i) {
                channel[static_cast<size_t>(i)] = Color::FromBytes(i, 0, 0, 0).r;
            }
            return channel;
        }();
        // Only the upper end is clamped, repeating the last column and row; x and y must not be
        // negative.
        auto texel = [&](int x, int y) {
            const uint8_t* at = bytes_ + (static_cast<size_t>(std::min(y, height_ - 1)) * width_ +
                                          std::min(x, width_ - 1)) *
                                             4;
            return Color{kChannel[at[0]], kChannel[at[1]], kChannel[at[2]], kChannel[at[3]]};
        };
        return BilinearRead(u, v, width_, height_, texel);
    }

private:
    const Texture2D& rug_;
    const uint8_t* bytes_;
    int width_;
    int height_;
};

class FacePrinter {
public:
    // Shade uses one byte index for both pictures, so `out` must have the face's size and four
    // bytes a pixel.
    FacePrinter(const Texture2D& rug, const Texture2D& face, Texture2D& out)
        : rug_(rug), face_(face.rawData()), width_(face.width()), height_(face.height()),
          out_(out.EditRawData({0, 0, face.width(), face.height()})) {}

    void Triangle(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
        float area = Cross(a.pixel, b.pixel, c.pixel);
        // A triangle collapsed to a line covers no pixels, and its area would be the divisor
        // below.
        if (std::abs(area) < 1e-6f) {
            return;
        }
        glm::vec2 low = glm::min(glm::min(a.pixel, b.pixel), c.pixel);
        glm::vec2 high = glm::max(glm::max(a.pixel, b.pixel), c.pixel);
        // The box round the triangle is cut to the picture, which keeps Shade's index in range
        // when a corner lies outside.
        int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
        int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
        int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(high.x)));
        int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(high.y)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                glm::vec2 p(x + 0.5f, y + 0.5f);
                // Each weight is 1 at its own corner and 0 on the opposite side. Dividing by the
                // signed area makes the weights positive inside for either winding, and the small
                // negative tolerance below keeps rounding from leaving gaps along shared edges.
                float wa = Cross(b.pixel, c.pixel, p) / area;
                float wb = Cross(c.pixel, a.pixel, p) / area;
                float wc = 1 - wa - wb;
                // Shared edges belong to both triangles; the second write is the same pixel.
                if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) {
                    continue;
                }
                Shade(x, y, a.uv * wa + b.uv * wb + c.uv * wc);
            }
        }
    }

private:
    void Shade(int x, int y, glm::vec2 uv) {
        size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
        int mask = face_[i + 3];
        if (mask == 0) {
            return;
        }
        Color pile = rug_(uv.x, uv.y);
        // The light is read from the face's red byte alone. A grey of 100 gives 0.5, so a rug
        // value of 0.8 becomes 0.8 * 0.5 * 255 + 0.5 = 102.5, stored as 102; greys above 200
        // brighten, and the clamp stops them at 255.
        float light = face_[i] / static_cast<float>(kExhibitFaceNeutralLight);
        auto channel = [light](float value) {
            return static_cast<uint8_t>(std::clamp(value * light * 255.0f + 0.5f, 0.0f, 255.0f));
        };
        out_[i + 0] = channel(pile.r);
        out_[i + 1] = channel(pile.g);
        out_[i + 2] = channel(pile.b);
        out_[i + 3] = static_cast<uint8_t>(std::lround(pile.a * static_cast<float>(mask)));
    }

    RugSampler rug_;
    std::span<const uint8_t> face_;
    int width_;
    int height_;
    std::span<uint8_t> out_;
};

} // namespace

std::shared_ptr<Texture2D> PrintRugOnFace(const Texture2D& rug, const Texture2D& face,
                                          const ExhibitPrintFace& shape, bool pileSide) {
    auto print = Texture2D::Create(face.width(), face.height(), TextureFormat::RGBA32,
                                   face.name() + "_print");
    // FacePrinter reads the face as four bytes a pixel, so any other format returns the print with
    // nothing drawn on it.
    if (face.format() != TextureFormat::RGBA32 || face.width() == 0 || face.height() == 0) {
        return print;
    }
    const int n = ExhibitRugPrint::kGridCells;
    std::vector<GridPoint> grid = LayGrid(shape, face.width(), face.height(), pileSide);
    FacePrinter printer(rug, face, *print);
    auto at = [&grid](int i, int j) -> const GridPoint& {
        return grid[static_cast<size_t>(j * (n + 1) + i)];
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // The cell is split along its diagonal from bottom left to top right, and both
            // triangles use the same two diagonal points, so no seam opens between them.
            printer.Triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            printer.Triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    print->Apply();
    return print;
}

void ExhibitRugPrint::TakeRug() {
    MeshRenderer* grass = grassSource.Get();
    // The conditional yields a temporary pointer; binding it to a const reference keeps it alive
    // until the function ends.
    const std::shared_ptr<Material>& material = grass ? grass->sharedMaterial() : nullptr;
    rug_ = material ? composer_.Output(*material) : nullptr;
}

void ExhibitRugPrint::PrintOnto(const ExhibitStencilItem& item) {
    SpriteRenderer* renderer = printRenderer.Get();
    const std::shared_ptr<Sprite>& object = item.objectSprite;
    if (renderer == nullptr || !rug_ || !item.faceTexture || !object) {
        return;
    }
    // Printed when first drawn or photographed: a display object tried and left before any
    // frame shows it costs nothing.
    renderer->SetSpriteMaker([self = Ref<ExhibitRugPrint>(this), rug = rug_,
                              face = item.faceTexture, object,
                              shape = PrintFaceOf(item.exhibitItemType)] {
        // The maker may run after this component is gone; then only the count is skipped, since
        // the rug, face, object sprite and shape are captured by value.
        if (ExhibitRugPrint* print = self.Get()) {
            ++print->printsMade_;
        }
        std::shared_ptr<Texture2D> print = PrintRugOnFace(*rug, *face, shape, true);
        // Taking the object sprite's rect, pivot and scale makes the print cover the object
        // exactly when both are drawn at the same place.
        return Sprite::Create(print, object->rect(), object->pivot(), object->pixelsPerUnit());
    });
}

} // namespace pc
