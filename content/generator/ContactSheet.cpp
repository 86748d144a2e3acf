/*
 * Builds two opaque sheets from images held in memory: one of the levels, one of the sprites and
 * the dressed model poses. Both public functions size a grid of 192-pixel cells, start from a
 * plain background and paint each cell from back to front. Place fits a picture into its cell and
 * hands the pixels to Blend, which does the clipping and mixing. No state is kept between calls,
 * so the order of painting within a cell decides what ends up on top.
 */
#include "content/generator/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "content/generator/Palette.h"
#include "game/flow/ContentPaths.h"

namespace pc::content {
namespace {

constexpr int kCell = 192;
constexpr int kGap = 8;

// Alpha starts at 255 and the loop skips it, so the result is opaque.
Image Blank(int width, int height, Rgb colour) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255)};
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = colour.r;
        image.rgba[i + 1] = colour.g;
        image.rgba[i + 2] = colour.b;
    }
    return image;
}

// Mixes by straight alpha and leaves the sheet's own alpha untouched, so an opaque sheet stays
// opaque. Points off the sheet are dropped, so callers may paint across its border. `rgb` runs
// from 0 to 255 and `alpha` must not exceed 1, or the sum may not fit a byte.
void Blend(Image& sheet, int x, int y, glm::vec3 rgb, float alpha) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height || alpha <= 0) {
        return;
    }
    uint8_t* px = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
    for (int i = 0; i < 3; ++i) {
        px[i] = static_cast<uint8_t>(std::lround(px[i] * (1 - alpha) + rgb[i] * alpha));
    }
}

/// `source` scaled into the w x h box at (x0, y0), keeping its shape, each sheet pixel the mean
/// of the source pixels under it, tinted (multiplied) by `tint`.
void Place(Image& sheet, const Image& source, int x0, int y0, int w, int h,
           Rgb tint = {255, 255, 255}) {
    // The smaller ratio lets the whole picture fit: 384 x 192 in a 192 x 192 box scales by 0.5 to
    // 192 x 96, then starts 48 pixels down to be centred.
    float scale =
        std::min(static_cast<float>(w) / source.width, static_cast<float>(h) / source.height);
    int dw = std::max(1, static_cast<int>(source.width * scale));
    int dh = std::max(1, static_cast<int>(source.height * scale));
    x0 += (w - dw) / 2;
    y0 += (h - dh) / 2;
    glm::vec3 tintRgb = glm::vec3(tint.r, tint.g, tint.b) / 255.0f;
    for (int y = 0; y < dh; ++y) {
        // Takes at least one source row, which enlarging relies on. Shrinking 384 rows to 192, row
        // 1 averages source rows 2 and 3.
        int sy0 = y * source.height / dh, sy1 = std::max(sy0 + 1, (y + 1) * source.height / dh);
        for (int x = 0; x < dw; ++x) {
            int sx0 = x * source.width / dw, sx1 = std::max(sx0 + 1, (x + 1) * source.width / dw);
            glm::vec3 sum(0);
            float alpha = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* s =
                        &source.rgba[(static_cast<size_t>(sy) * source.width + sx) * 4];
                    float a = s[3] / 255.0f;
                    // Weighting by alpha keeps the unseen colour of clear pixels out of the mean:
                    // one opaque and one clear pixel give the opaque one's colour at alpha 0.5.
                    sum += glm::vec3(s[0], s[1], s[2]) * a;
                    alpha += a;
                }
            }
            if (alpha > 0) {
                Blend(sheet, x0 + x, y0 + y, sum / alpha * tintRgb,
                      alpha / ((sy1 - sy0) * (sx1 - sx0)));
            }
        }
    }
}

void Checker(Image& sheet, int x0, int y0, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float grey = ((x / 16 + y / 16) % 2) ? 150.0f : 120.0f;
            Blend(sheet, x0 + x, y0 + y, glm::vec3(grey), 1);
        }
    }
}

} // namespace

Image LevelSheet(const std::vector<LevelPreview>& levels) {
    const int columns = 8;
    // Rounds up, so 17 levels take (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
    Image sheet =
        Blank(columns * (kCell + kGap) + kGap, rows * (kCell + kGap) + kGap, Rgb{200, 196, 190});
    for (size_t i = 0; i < levels.size(); ++i) {
        int x0 = kGap + static_cast<int>(i % columns) * (kCell + kGap);
        int y0 = kGap + static_cast<int>(i / columns) * (kCell + kGap);
        // One pixel stretched over the cell acts as a fill, which shows through wherever the
        // target is transparent.
        Place(sheet, Blank(1, 1, kBacking), x0, y0, kCell, kCell);
        Place(sheet, levels[i].target, x0, y0, kCell, kCell);
        // The knife stands on each outline pixel's lower left corner.
        const Image& knife = levels[i].knife;
        for (int y = 0; y < knife.height; ++y) {
            for (int x = 0; x < knife.width; ++x) {
                if (knife.rgba[(static_cast<size_t>(y) * knife.width + x) * 4 + 3] < 128) {
                    continue;
                }
                int cx = x0 + x * kCell / knife.width;
                // Rows run downwards, so y + 1 is the pixel's lower edge. In a 64-pixel outline,
                // row 63 lands on y0 + 192, just past the cell but within the gap.
                int cy = y0 + (y + 1) * kCell / knife.height;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        Blend(sheet, cx + dx, cy + dy, glm::vec3(230, 20, 40), 0.9f);
                    }
                }
            }
        }
    }
    return sheet;
}

Image SpriteSheet(const std::vector<NamedImage>& sprites) {
    const int columns = 10;
    const int poses = ContentPaths::kModelPoseCount;
    const int cells = static_cast<int>(sprites.size()) + poses;
    const int rows = (cells + columns - 1) / columns;
    Image sheet =
        Blank(columns * (kCell + kGap) + kGap, rows * (kCell + kGap) + kGap, Rgb{60, 60, 66});
    auto cellAt = [&](int i, int& x0, int& y0) {
        x0 = kGap + (i % columns) * (kCell + kGap);
        y0 = kGap + (i / columns) * (kCell + kGap);
    };
    for (size_t i = 0; i < sprites.size(); ++i) {
        int x0, y0;
        cellAt(static_cast<int>(i), x0, y0);
        Checker(sheet, x0, y0, kCell);
        Place(sheet, sprites[i].image, x0, y0, kCell, kCell);
    }
    // The model dressed in the first item of each class: skin, face, bottom, top, hair.
    const Rgb tints[5] = {
        {238, 196, 166}, {238, 196, 166}, {48, 112, 192}, {255, 250, 240}, {85, 53, 25}};
    for (int pose = 0; pose < poses; ++pose) {
        int x0, y0;
        cellAt(static_cast<int>(sprites.size()) + pose, x0, y0);
        Place(sheet, Blank(1, 1, Rgb{255, 236, 222}), x0, y0, kCell, kCell);
        // Later parts cover earlier ones, and the same index picks the tint, so kModelParts must
        // keep the order of `tints` and hold no more than its five entries.
        for (size_t part = 0; part < ContentPaths::kModelParts.size(); ++part) {
            std::string path = ContentPaths::ModelPart(pose, ContentPaths::kModelParts[part]);
            for (const NamedImage& sprite : sprites) {
                // A part with no sprite of that path is left out of the pose without an error.
                if (sprite.path == path) {
                    Place(sheet, sprite.image, x0, y0, kCell, kCell, tints[part]);
                }
            }
        }
    }
    return sheet;
}

} // namespace pc::content
