/*
 * Draws the interface pictures: cursor parts, badges, buttons, panels, and the celebration rays
 * and glow. The group functions list layers from back to front, have Paint turn them into images
 * and pair these with paths from ContentPaths. Raised() supplies the base layers that the icons
 * and buttons share, and callers append details after them so that they land on top. The glow is
 * the exception, computed pixel by pixel. UiSprites() joins the groups into one list, cursor
 * first.
 */
#include <algorithm>
#include <cmath>

#include "content/generator/Picture.h"
#include "content/generator/Sprites.h"
#include "game/flow/ContentPaths.h"

namespace pc::content {
namespace {

using glm::vec2;
namespace paths = pc::ContentPaths;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSoftGrey{226, 226, 232};
constexpr Rgb kGold{252, 196, 52};
constexpr Rgb kGoldDark{214, 142, 28};
constexpr Rgb kGoldLight{255, 230, 140};
constexpr Rgb kGreen{74, 196, 110};
constexpr Rgb kGreenDark{40, 150, 78};
constexpr Rgb kOrange{252, 150, 48};
constexpr Rgb kOrangeDark{220, 104, 28};
constexpr Rgb kShade{0, 0, 0};

/// A shape with a darker rim below and a lighter sheen on top, for a raised look.
std::vector<Layer> Raised(const Shape& shape, Rgb base, Rgb rim, vec2 sheenOffset = {0, 0.08f}) {
    // The base is shrunk by 0.05 and moved up by 0.03, so about 0.08 of rim shows below and 0.02
    // above. The last layer's colour is halfway to white: kGold 252, 196, 52 gives 253, 225, 153.
    // The sums are done in int, so they cannot overflow a byte.
    return {{shape, rim},
            {shape.Grow(-0.05f).Moved({0, 0.03f}) & shape, base},
            {(shape.Grow(-0.12f).Moved(sheenOffset) & shape.Grow(-0.12f)) - shape.Moved({0, 0.3f}),
             Rgb{static_cast<uint8_t>((base.r + 255) / 2), static_cast<uint8_t>((base.g + 255) / 2),
                 static_cast<uint8_t>((base.b + 255) / 2)}}};
}

std::vector<NamedImage> Cursor() {
    // The two progress rings further down share the radius 0.8, so the narrower one, with 0.05
    // against 0.08, fits centrally within the wider.
    Shape ring = Circle({0, 0}, 0.86f).Band(0.07f);
    return {
        {paths::kCursorDot,
         Paint({{Circle({0, 0}, 0.5f), kSoftGrey}, {Circle({0, 0}, 0.42f), kWhite}}, 128)},
        {paths::kCursorFrame, Paint({{ring, kWhite}}, 128)},
        {paths::kCursorProgressWhite, Paint({{Circle({0, 0}, 0.8f).Band(0.08f), kWhite}}, 128)},
        {paths::kCursorProgressColor, Paint({{Circle({0, 0}, 0.8f).Band(0.05f), kWhite}}, 128)},
    };
}

std::vector<NamedImage> Icons() {
    Shape coin = Circle({0, 0}, 0.9f);
    std::vector<Layer> coinLayers = Raised(coin, kGold, kGoldDark);
    coinLayers.push_back({Circle({0, 0}, 0.6f).Band(0.05f), kGoldDark});
    coinLayers.push_back({Star({0, 0}, 0.36f, 0.16f, 5), kGoldLight});

    Shape body = Box({0, -0.3f}, {0.62f, 0.5f}, 0.14f);
    // The arc is kept above y = 0.2 and the two legs carry on down to -0.04. The lock's body
    // reaches up to 0.2 and is added after the shackle, so it hides the legs' ends.
    Shape shackle = (Circle({0, 0.28f}, 0.38f).Band(0.09f) & HalfPlane({0, 0.2f}, {0, 1})) |
                    Box({-0.38f, 0.14f}, {0.09f, 0.18f}) | Box({0.38f, 0.14f}, {0.09f, 0.18f});
    std::vector<Layer> lock{{shackle, Rgb{150, 156, 170}}};
    for (const Layer& l : Raised(body, kGold, kGoldDark)) {
        lock.push_back(l);
    }
    lock.push_back({Circle({0, -0.22f}, 0.12f) | Box({0, -0.42f}, {0.05f, 0.16f}), kGoldDark});

    // Both strokes share the point (-0.12, -0.32), which makes the corner round and leaves no gap.
    Shape check = Capsule({-0.42f, 0.0f}, {-0.12f, -0.32f}, 0.12f) |
                  Capsule({-0.12f, -0.32f}, {0.45f, 0.36f}, 0.12f);
    std::vector<Layer> tick = Raised(Circle({0, 0}, 0.9f), kGreen, kGreenDark);
    tick.push_back({check, kWhite});

    // The triangle reaches further right than left, but its centroid lies at about x = -0.01, so
    // it looks centred on the badge.
    Shape play = Polygon({{-0.2f, 0.32f}, {-0.2f, -0.32f}, {0.36f, 0}}).Grow(0.05f);
    std::vector<Layer> video = Raised(Box({0, 0}, {0.9f, 0.62f}, 0.24f), kGreen, kGreenDark);
    video.push_back({play, kWhite});

    std::vector<Layer> star =
        Raised(Star({0, -0.04f}, 0.95f, 0.5f, 5).Grow(0.04f), kGold, kGoldDark);
    std::vector<Layer> fresh =
        Raised(Star({0, 0}, 0.95f, 0.78f, 14), Rgb{236, 70, 96}, Rgb{186, 40, 70});
    fresh.push_back({Circle({0, 0}, 0.5f).Band(0.04f), kWhite});

    return {
        {paths::kCoin, Paint(coinLayers, 128)}, {paths::kLock, Paint(lock, 128)},
        {paths::kTick, Paint(tick, 128)},       {paths::kVideoBadge, Paint(video, 128)},
        {paths::kStarBadge, Paint(star, 128)},  {paths::kNewBadge, Paint(fresh, 128)},
    };
}

/// A pill button of 2:1 over a 256 x 128 picture.
Image Pill(Rgb base, Rgb rim) {
    // The corner radius equals the half height, so the ends are full half circles.
    Shape pill = Box({0, 0}, {0.94f, 0.44f}, 0.44f);
    return Paint(Raised(pill, base, rim, {0, 0.05f}), 256, 128);
}

std::vector<NamedImage> ButtonsAndPanels() {
    // The corners' radius stays inside the nine-slice border.
    const float corner = 2.0f * paths::kPanelBorder / 192.0f * 0.8f;
    // The corner converts the border from pixels to shape units, where 192 pixels span 2. A border
    // of 48, for instance, gives 0.5 and a radius of 0.4; with the 0.03 margin the curve ends at
    // 0.43, still inside the border.
    Shape panel = Box({0, 0}, {0.97f, 0.97f}, corner);
    return {
        {paths::kButtonRound, Paint(Raised(Circle({0, 0}, 0.92f), kWhite, kSoftGrey), 128)},
        {paths::kButtonPill, Pill(kWhite, kSoftGrey)},
        {paths::kButtonGreen, Pill(kGreen, kGreenDark)},
        {paths::kButtonOrange, Pill(kOrange, kOrangeDark)},
        {paths::kPanel,
         Paint({{panel, kSoftGrey}, {panel.Grow(-0.03f).Moved({0, 0.02f}), kWhite}}, 192)},
        {paths::kPanelDark,
         [&] {
             Image image = Paint({{panel, kShade}}, 192);
             // Byte 3 of each four is alpha. Scaling it, instead of setting one value, keeps soft
             // edges in proportion: 255 becomes 153 and 128 becomes 76.
             for (size_t i = 3; i < image.rgba.size(); i += 4) {
                 image.rgba[i] = static_cast<uint8_t>(image.rgba[i] * 0.6f);
             }
             return image;
         }()},
    };
}

/// The rays that turn behind a reward and the soft glow behind the settlement badge, both white
/// to be tinted.
std::vector<NamedImage> Celebration() {
    constexpr int kRayCount = 12;
    auto ray = [](int i) {
        float angle = 6.2831853f * i / kRayCount;
        constexpr float kHalfWidth = 0.12f;
        vec2 a{std::cos(angle - kHalfWidth), std::sin(angle - kHalfWidth)};
        vec2 b{std::cos(angle + kHalfWidth), std::sin(angle + kHalfWidth)};
        // The sides run to 1.4 so that the ray's straight outer edge lies beyond the circle of
        // 0.98 that trims the rays below, leaving rounded ends. A ray is 0.24 radians wide and the
        // spacing is about 0.52, so gaps remain between them.
        return Polygon({{0, 0}, a * 1.4f, b * 1.4f});
    };
    Shape rays = ray(0);
    for (int i = 1; i < kRayCount; ++i) {
        rays = rays | ray(i);
    }
    rays = rays & Circle({0, 0}, 0.98f);
    // All bytes start at 255 and the loop changes alpha alone, so even fully clear pixels stay
    // white and bring no dark fringe when the picture is scaled.
    Image glow{128, 128, std::vector<uint8_t>(128 * 128 * 4, 255)};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Measured from the pixel's centre, with 1 at the middle of each side. The corners lie
            // beyond 1 and are clamped to clear. Squaring makes the fade softer: halfway out,
            // alpha is 0.25 * 255, stored as 63.
            float d = glm::length(vec2(x + 0.5f, y + 0.5f) / 64.0f - vec2(1));
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            glow.rgba[(y * 128 + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255);
        }
    }
    return {{paths::kRays, Paint({{rays, kWhite}}, 256)}, {paths::kGlow, std::move(glow)}};
}

} // namespace

std::vector<NamedImage> UiSprites() {
    std::vector<NamedImage> all = Cursor();
    for (auto* part : {Icons, ButtonsAndPanels, Celebration}) {
        // The vector returned by part() lives until the loop ends, so its images can be moved out
        // instead of copied.
        for (NamedImage& sprite : part()) {
            all.push_back(std::move(sprite));
        }
    }
    return all;
}

} // namespace pc::content
