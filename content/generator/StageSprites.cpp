#include <algorithm>
#include <cmath>

#include "content/generator/Picture.h"
#include "content/generator/Sprites.h"
#include "game/exhibit/ExhibitPrintFace.h"
#include "game/flow/ContentPaths.h"

namespace pc::content {
namespace {

using glm::vec2;
namespace paths = pc::ContentPaths;

Rgb Mix(Rgb a, Rgb b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

/// The shape, a darker rim round it and a soft highlight on its upper left.
void AddShaded(std::vector<Layer>& layers, const Shape& shape, Rgb base) {
    layers.push_back({shape, Mix(base, Rgb{0, 0, 0}, 0.25f)});
    layers.push_back({shape.Grow(-0.025f), base});
    layers.push_back({(shape.Grow(-0.08f) & shape.Moved({0.06f, -0.06f}).Grow(-0.12f)) -
                          shape.Moved({0.1f, -0.1f}),
                      Mix(base, Rgb{255, 255, 255}, 0.35f)});
}

std::vector<Layer> Gun() {
    std::vector<Layer> l;
    AddShaded(l, Box({0.18f, -0.45f}, {0.13f, 0.36f}, 0.08f, -12), Rgb{58, 62, 74}); // grip
    AddShaded(l, Box({-0.05f, 0.05f}, {0.7f, 0.22f}, 0.16f), Rgb{250, 180, 60});     // body
    AddShaded(l, Box({-0.62f, 0.05f}, {0.16f, 0.13f}, 0.05f), Rgb{150, 156, 170});   // head
    l.push_back({Box({0.38f, -0.06f}, {0.1f, 0.04f}, 0.03f), Rgb{58, 62, 74}});      // trigger
    l.push_back({Circle({0.45f, 0.12f}, 0.06f), Rgb{255, 236, 170}});
    return l;
}

/// The gun's needle on the gun's own canvas: it pokes out of the head, runs back into it, and is
/// drawn behind the gun so that it can stab in and out.
std::vector<Layer> GunNeedle() {
    std::vector<Layer> l;
    AddShaded(l, Capsule({-0.6f, 0.05f}, {-0.95f, 0.05f}, 0.035f), Rgb{200, 204, 214});
    return l;
}

std::vector<Layer> Knife() {
    std::vector<Layer> l;
    AddShaded(l, Polygon({{-0.95f, 0.1f}, {-0.25f, 0.16f}, {-0.25f, -0.1f}, {-0.75f, -0.1f}}),
              Rgb{214, 220, 230});
    AddShaded(l, Box({0.3f, 0.02f}, {0.56f, 0.16f}, 0.12f), Rgb{236, 84, 96});
    for (float x : {0.05f, 0.25f, 0.45f}) {
        l.push_back({Box({x, 0.02f}, {0.03f, 0.1f}, 0.02f), Rgb{190, 54, 70}});
    }
    return l;
}

std::vector<Layer> Razor() {
    std::vector<Layer> l;
    AddShaded(l, Box({0, -0.3f}, {0.26f, 0.62f}, 0.24f), Rgb{72, 168, 196});
    AddShaded(l, Box({0, 0.5f}, {0.42f, 0.18f}, 0.08f), Rgb{190, 196, 208});
    for (float x = -0.32f; x <= 0.33f; x += 0.08f) {
        l.push_back({Box({x, 0.5f}, {0.015f, 0.13f}), Rgb{140, 146, 160}});
    }
    l.push_back({Circle({0, -0.12f}, 0.08f), Rgb{255, 255, 255}});
    return l;
}

std::vector<Layer> Frame() {
    // The wooden tufting frame round a rug of 1.6 x 1.6 (the rug is 10 world units across).
    Shape wood = Box({0, 0}, {0.98f, 0.98f}, 0.04f) - Box({0, 0}, {0.8f, 0.8f});
    std::vector<Layer> l;
    AddShaded(l, wood, Rgb{204, 150, 96});
    l.push_back({Box({0, 0}, {0.83f, 0.83f}) - Box({0, 0}, {0.8f, 0.8f}), Rgb{236, 228, 212}});
    for (float t = -0.8f; t <= 0.81f; t += 0.2f) {
        for (vec2 at : {vec2(t, 0.9f), vec2(t, -0.9f), vec2(0.9f, t), vec2(-0.9f, t)}) {
            l.push_back({Circle(at, 0.022f), Rgb{150, 156, 170}});
        }
    }
    return l;
}

/// A stuffed cushion: its edges drawn in between the corners, the corners pinched to points.
Shape Pillow() {
    // Each edge bows in by 0.08 at its middle.
    constexpr float r = 1.6f;
    return Box({0, 0}, {0.88f, 0.86f}, 0.14f) - Circle({0, 0.86f + r - 0.08f}, r) -
           Circle({0, -0.86f - r + 0.08f}, r) - Circle({0.88f + r - 0.08f, 0}, r) -
           Circle({-0.88f - r + 0.08f, 0}, r);
}

std::vector<Layer> Cushion() {
    std::vector<Layer> l;
    Shape pillow = Pillow();
    const Rgb cloth{244, 236, 222};
    AddShaded(l, pillow, cloth);
    // The stuffing: the cloth lighter toward the middle, where it swells toward the viewer.
    constexpr int kSteps = 14;
    for (int step = 0; step < kSteps; ++step) {
        float t = static_cast<float>(step) / kSteps;
        vec2 half = vec2(0.8f, 0.78f) * (1.0f - 0.7f * t);
        l.push_back(
            {Box({0, 0}, half, 0.45f * half.x) & pillow.Grow(-0.03f),
             Mix(Mix(cloth, Rgb{120, 100, 80}, 0.12f), cloth, std::sqrt(t + 1.0f / kSteps))});
    }
    l.push_back({pillow.Grow(-0.045f).Band(0.012f), Rgb{214, 200, 180}});
    for (vec2 corner :
         {vec2(-0.8f, -0.78f), vec2(0.8f, -0.78f), vec2(0.8f, 0.78f), vec2(-0.8f, 0.78f)}) {
        l.push_back({Circle(corner, 0.035f), Rgb{214, 200, 180}});
    }
    return l;
}

std::vector<Layer> Tote() {
    std::vector<Layer> l;
    l.push_back(
        {Circle({0, 0.38f}, 0.42f).Band(0.05f) & HalfPlane({0, 0.3f}, {0, 1}), Rgb{160, 112, 70}});
    AddShaded(l, Polygon({{-0.72f, 0.34f}, {-0.8f, -0.86f}, {0.8f, -0.86f}, {0.72f, 0.34f}}),
              Rgb{232, 214, 182});
    return l;
}

std::vector<Layer> Handbag() {
    std::vector<Layer> l;
    l.push_back(
        {Circle({0, 0.16f}, 0.4f).Band(0.06f) & HalfPlane({0, 0.1f}, {0, 1}), Rgb{120, 70, 90}});
    AddShaded(l, Box({0, -0.3f}, {0.84f, 0.52f}, 0.2f), Rgb{226, 200, 208});
    l.push_back({Box({0, 0.12f}, {0.84f, 0.03f}), Rgb{196, 164, 176}});
    l.push_back({Box({0, 0.08f}, {0.1f, 0.08f}, 0.03f), Rgb{232, 196, 92}});
    return l;
}

std::vector<Layer> Blackboard() {
    std::vector<Layer> l;
    l.push_back({Capsule({-0.5f, -0.4f}, {-0.66f, -0.96f}, 0.05f) |
                     Capsule({0.5f, -0.4f}, {0.66f, -0.96f}, 0.05f),
                 Rgb{170, 118, 70}});
    AddShaded(l, Box({0, 0.12f}, {0.9f, 0.7f}, 0.06f), Rgb{196, 140, 84});
    l.push_back({Box({0, 0.12f}, {0.8f, 0.6f}, 0.02f), Rgb{44, 78, 66}});
    l.push_back({Box({0, -0.52f}, {0.5f, 0.03f}, 0.02f), Rgb{170, 118, 70}});
    return l;
}

Shape Garment(bool longSleeves) {
    float cuff = longSleeves ? -0.62f : 0.05f;
    return Polygon({{-0.28f, 0.78f},
                    {-0.92f, 0.42f},
                    {-0.86f, cuff},
                    {-0.58f, cuff - 0.04f},
                    {-0.56f, 0.18f},
                    {-0.56f, -0.9f},
                    {0.56f, -0.9f},
                    {0.56f, 0.18f},
                    {0.58f, cuff - 0.04f},
                    {0.86f, cuff},
                    {0.92f, 0.42f},
                    {0.28f, 0.78f},
                    {0, 0.62f}});
}

std::vector<Layer> Sweater() {
    std::vector<Layer> l;
    const Rgb rib{206, 198, 220};
    AddShaded(l, Garment(true), Rgb{232, 226, 240});
    l.push_back({Box({0, -0.86f}, {0.56f, 0.05f}), rib});
    // A ribbed neckline and cuffs.
    l.push_back({Circle({0, 0.8f}, 0.26f).Band(0.035f) & HalfPlane({0, 0.76f}, {0, -1}), rib});
    l.push_back({Box({-0.72f, -0.6f}, {0.15f, 0.04f}, 0.02f, -4), rib});
    l.push_back({Box({0.72f, -0.6f}, {0.15f, 0.04f}, 0.02f, 4), rib});
    return l;
}

std::vector<Layer> Tee() {
    std::vector<Layer> l;
    AddShaded(l, Garment(false), Rgb{248, 248, 250});
    l.push_back({Circle({0, 0.74f}, 0.22f).Band(0.025f) & HalfPlane({0, 0.7f}, {0, -1}),
                 Rgb{220, 220, 228}});
    return l;
}

Image Backdrop() {
    std::vector<Layer> l;
    // Greys only: the stage tints the backdrop with the level's colour, so the wall shows that
    // colour fading a touch deeper toward the floor, with a few soft dots of light.
    const Rgb top{250, 250, 250}, bottom{226, 226, 226};
    for (int band = 0; band < 48; ++band) {
        float y = 1.0f - band * (2.0f / 48);
        l.push_back({HalfPlane({0, y}, {0, -1}), Mix(top, bottom, band / 47.0f)});
    }
    // The floor: a skirting line, then boards a shade deeper.
    l.push_back({HalfPlane({0, -0.3f}, {0, -1}), Rgb{196, 196, 196}});
    l.push_back({HalfPlane({0, -0.32f}, {0, -1}), Rgb{214, 214, 214}});
    for (vec2 at : {vec2(-0.4f, 0.7f), vec2(0.35f, 0.45f), vec2(-0.2f, 0.1f), vec2(0.42f, 0.85f)}) {
        l.push_back({Circle(at, 0.09f), Rgb{255, 255, 255}});
    }
    return Paint(l, 540, 960);
}

Rgb Grey(int level) {
    auto v = static_cast<uint8_t>(std::clamp(level, 0, 255));
    return {v, v, v};
}

/// The part of each display object the print may cover: its face, clear of the rims, seams,
/// flaps and collars drawn over it.
Shape FaceArea(ExhibitItemType type) {
    const ExhibitPrintFace& face = PrintFaceOf(type);
    Shape quad = Polygon({face.corners.begin(), face.corners.end()});
    switch (type) {
    case ExhibitItemType::baozhen:
        return Pillow().Grow(-0.09f) & quad.Grow(0.04f);
    case ExhibitItemType::bao1:
        return quad & Box({0, -0.3f}, {0.84f, 0.52f}, 0.2f).Grow(-0.06f);
    case ExhibitItemType::heiban:
        return quad;
    default:
        return quad.Grow(-0.01f);
    }
}

/// The light on a display object's face as greys: the neutral grey where the face looks at the
/// viewer, darker where it turns away (toward its edges as much as it swells), a soft gleam on
/// the upper left. Alpha is the face's area.
std::vector<Layer> FaceLight(ExhibitItemType type) {
    const ExhibitPrintFace& face = PrintFaceOf(type);
    Shape area = FaceArea(type);
    constexpr int kSteps = 14;
    const int rim = kExhibitFaceNeutralLight - static_cast<int>(320 * (face.dome + face.wrap)) - 8;
    std::vector<Layer> l{{area, Grey(rim)}};
    glm::vec2 low = glm::min(glm::min(face.corners[0], face.corners[1]),
                             glm::min(face.corners[2], face.corners[3]));
    glm::vec2 high = glm::max(glm::max(face.corners[0], face.corners[1]),
                              glm::max(face.corners[2], face.corners[3]));
    glm::vec2 centre = (low + high) * 0.5f;
    glm::vec2 half = (high - low) * 0.5f;
    for (int step = 1; step <= kSteps; ++step) {
        float t = static_cast<float>(step) / kSteps;
        // Each ring reaches the neutral grey a little further in; a wrap darkens only the sides.
        glm::vec2 inset =
            half * glm::vec2(1.0f - 0.55f * t,
                             face.wrap > 0 && face.dome < 0.05f ? 1.0f : 1.0f - 0.55f * t);
        Shape ring = Box(centre, inset, 0.4f * glm::min(inset.x, inset.y)) & area;
        l.push_back(
            {ring, Grey(rim + static_cast<int>((kExhibitFaceNeutralLight - rim) * std::sqrt(t)))});
    }
    if (face.dome > 0 || face.wrap > 0) {
        glm::vec2 gleam = centre + glm::vec2(-0.35f, 0.4f) * half;
        for (int step = 1; step <= 6; ++step) {
            float r = glm::min(half.x, half.y) * (0.5f - 0.06f * step);
            l.push_back({Ellipse(gleam, {r * 1.3f, r}, -30) & area,
                         Grey(kExhibitFaceNeutralLight + 4 * step)});
        }
    }
    if (type == ExhibitItemType::yifu1 || type == ExhibitItemType::yifu2) {
        // Two soft folds running down from the shoulders.
        for (float x : {-0.22f, 0.26f}) {
            l.push_back({Capsule({x, 0.3f}, {x * 1.2f, -0.66f}, 0.018f) & area,
                         Grey(kExhibitFaceNeutralLight - 26)});
        }
    }
    return l;
}

} // namespace

std::vector<NamedImage> StageSprites() {
    std::vector<NamedImage> all{
        {paths::kGun, Paint(Gun(), 256)},
        {paths::kGunNeedle, Paint(GunNeedle(), 256)},
        {paths::kKnife, Paint(Knife(), 256)},
        {paths::kRazor, Paint(Razor(), 256)},
        {paths::kFrame, Paint(Frame(), 512)},
        {paths::kBackdrop, Backdrop()},
        {kExhibitShadowPath, Paint({{Ellipse({0, 0}, {1, 0.22f}), Rgb{255, 255, 255}}}, 256)},
    };
    std::vector<Layer> (*objects[6])() = {Cushion, Tote, Handbag, Blackboard, Sweater, Tee};
    for (size_t i = 0; i < paths::kDisplayObjects.size(); ++i) {
        all.push_back({paths::kDisplayObjects[i], Paint(objects[i](), 512)});
        auto type = static_cast<ExhibitItemType>(i);
        all.push_back({ExhibitFacePath(type), Paint(FaceLight(type), 512)});
    }
    return all;
}

} // namespace pc::content
