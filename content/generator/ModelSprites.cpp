/*
 * Draws the model as separate body and clothing layers for each pose, plus the wardrobe's icons.
 * The layer functions take the same Pose and share the head, hip and shoulder anchors, so the
 * pictures of one pose line up when stacked. Arm and Leg turn the pose's angles into points, and
 * the layer functions build shapes around those points. ModelSprites paints each part for each
 * pose, then appends the wardrobe art.
 */
#include <cmath>

#include "content/generator/Picture.h"
#include "content/generator/Sprites.h"
#include "game/flow/ContentPaths.h"

namespace pc::content {
namespace {

using glm::vec2;
namespace paths = pc::ContentPaths;

// Every layer is drawn in light greys so that the worn item's material tints it; the shading
// survives the tint.
constexpr Rgb kLight{250, 250, 250};
// Painted at full size under a slightly shrunk light copy, so that it shows as a rim round the
// shape.
constexpr Rgb kShadow{214, 214, 218};
constexpr Rgb kFeature{70, 60, 66};
constexpr Rgb kCheek{244, 200, 200};

// Paint fits the longer side to -1..1, so at half the height x spans only -0.5..0.5. The
// presenting hand, centred near x = 0.42 with a radius of 0.05, just fits.
constexpr int kWidth = 256;
constexpr int kHeight = 512;

/// Angles in degrees away from hanging straight down, outward positive.
struct Pose {
    float leftUpper, leftFore, rightUpper, rightFore;
    float leftLeg, rightLeg;
    float headTilt;
};

// The row index is the pose number given to ModelPart. A row left out would be filled with zeros,
// giving straight limbs, rather than fail to compile.
const Pose kPoses[paths::kModelPoseCount] = {
    {8, 4, 8, 4, 3, 3, 0},        // standing
    {10, 4, 150, 20, 3, 6, -6},   // waving
    {40, -95, 40, -95, 6, 6, 0},  // hands on hips
    {160, 10, 160, 10, 8, 8, 0},  // both arms up
    {10, 4, 55, -20, 3, 10, 5},   // presenting to the side, the hand inside the picture
    {20, 40, 20, 40, -4, 14, -4}, // stepping, hands together
};

const vec2 kHead{0, 0.7f};
constexpr float kHeadRadius = 0.135f;
const vec2 kHip{0.075f, -0.06f};
const vec2 kShoulder{0.15f, 0.44f};

// A unit vector with y up: 0 degrees gives (0, -1) and 90 gives (side, 0). A side of -1 mirrors x,
// so one angle serves both halves of the body.
vec2 Direction(float degrees, float side) {
    float a = glm::radians(degrees);
    return {std::sin(a) * side, -std::cos(a)};
}

struct Limb {
    vec2 root, joint, end;
};

Limb Arm(const Pose& pose, float side) {
    float upper = side < 0 ? pose.leftUpper : pose.rightUpper;
    float fore = side < 0 ? pose.leftFore : pose.rightFore;
    vec2 root{kShoulder.x * side, kShoulder.y};
    vec2 joint = root + 0.2f * Direction(upper, side);
    // The forearm's angle is relative to the upper arm. For hands on hips, 40 and -95 add up to
    // -55, which points back inward and puts the right hand near (0.12, 0.18).
    return {root, joint, joint + 0.19f * Direction(upper + fore, side)};
}

Limb Leg(const Pose& pose, float side) {
    vec2 root{kHip.x * side, kHip.y};
    vec2 end = root + 0.8f * Direction(side < 0 ? pose.leftLeg : pose.rightLeg, side);
    // A leg is straight, so its joint is simply the midpoint; Limbs and Bottom both rely on it.
    return {root, (root + end) * 0.5f, end};
}

/// Both arms (or legs): the first `upperShare` of the upper part, and the lower part with
/// `withLower`.
Shape Limbs(const Pose& pose, float width, bool arms, float upperShare, bool withLower) {
    Shape all = Nothing();
    for (float side : {-1.0f, 1.0f}) {
        Limb l = arms ? Arm(pose, side) : Leg(pose, side);
        // The share scales the axis from the root: 0.55 of an upper arm 0.2 long ends 0.11 from
        // the shoulder. With a share of 1 it meets the lower capsule at the joint, leaving no gap
        // at a bend.
        all = all | Capsule(l.root, l.root + (l.joint - l.root) * upperShare, width);
        if (withLower) {
            all = all | Capsule(l.joint, l.end, width * 0.9f);
        }
    }
    return all;
}

Shape Head(const Pose& pose) {
    return Ellipse(kHead, {kHeadRadius, kHeadRadius * 1.1f}, pose.headTilt);
}

std::vector<Layer> Skin(const Pose& pose) {
    Shape body = Capsule({0, 0.5f}, {0, 0.6f}, 0.045f) | Limbs(pose, 0.042f, true, 1, true) |
                 Limbs(pose, 0.055f, false, 1, true) | Box({0, 0.24f}, {0.13f, 0.22f}, 0.08f);
    for (float side : {-1.0f, 1.0f}) {
        body = body | Circle(Arm(pose, side).end, 0.05f);
        Limb leg = Leg(pose, side);
        body = body | Ellipse(leg.end + vec2(0.03f * side, -0.02f), {0.07f, 0.035f});
    }
    // The light copy is shrunk and shifted up and left, which leaves a wider shadow at the lower
    // right. Intersecting it with the body keeps it from spilling over the outline.
    return {{body, kShadow}, {body.Grow(-0.012f).Moved({-0.006f, 0.006f}) & body, kLight}};
}

std::vector<Layer> Face(const Pose& pose) {
    // Head already applies the tilt to its own ellipse. The features are built upright, so they
    // are turned about the head's centre by the same angle to stay in place.
    auto turned = [&](const Shape& s) { return s.Turned(pose.headTilt, kHead); };
    Shape eyes = Ellipse(kHead + vec2(-0.05f, 0.0f), {0.016f, 0.022f}) |
                 Ellipse(kHead + vec2(0.05f, 0.0f), {0.016f, 0.022f});
    Shape cheeks = Circle(kHead + vec2(-0.075f, -0.045f), 0.025f) |
                   Circle(kHead + vec2(0.075f, -0.045f), 0.025f);
    Shape smile = Circle(kHead + vec2(0, -0.03f), 0.04f).Band(0.007f) &
                  HalfPlane(kHead + vec2(0, -0.045f), {0, -1});
    Shape head = Head(pose);
    return {{head, kShadow},
            {head.Grow(-0.01f), kLight},
            {turned(cheeks), kCheek},
            {turned(eyes), kFeature},
            {turned(smile), kFeature}};
}

std::vector<Layer> Bottom(const Pose& pose) {
    Limb left = Leg(pose, -1), right = Leg(pose, 1);
    // The hem follows 0.6 of each knee's sideways offset from the hip. When stepping, the right
    // leg at 14 degrees moves its corner from 0.195 out to about 0.253.
    Shape skirt = Polygon({{-0.14f, 0.06f},
                           {left.root.x - 0.12f + (left.joint.x - left.root.x) * 0.6f, -0.34f},
                           {right.root.x + 0.12f + (right.joint.x - right.root.x) * 0.6f, -0.34f},
                           {0.14f, 0.06f}});
    Shape waist = Box({0, 0.04f}, {0.14f, 0.03f}, 0.01f);
    return {{skirt | waist, kShadow}, {skirt.Grow(-0.012f), kLight}, {waist, kShadow}};
}

std::vector<Layer> Top(const Pose& pose) {
    // Wider than the arms in Skin, 0.058 against 0.042, so the sleeve covers the arm beneath it.
    Shape sleeves = Limbs(pose, 0.058f, true, 0.55f, false);
    // The neckline is cut round (0, 0.5), the lower end of the neck in Skin, so the skin layer
    // shows through there.
    Shape torso = Box({0, 0.26f}, {0.155f, 0.21f}, 0.07f) - Circle({0, 0.5f}, 0.055f);
    Shape top = torso | sleeves;
    return {{top, kShadow},
            {top.Grow(-0.012f), kLight},
            {Box({0, 0.07f}, {0.15f, 0.02f}, 0.01f), kShadow}};
}

std::vector<Layer> Hair(const Pose& pose) {
    Shape cap = Ellipse(kHead + vec2(0, 0.035f), {kHeadRadius * 1.12f, kHeadRadius * 1.0f});
    Shape face = Ellipse(kHead + vec2(0, -0.04f), {kHeadRadius * 0.9f, kHeadRadius * 0.85f});
    Shape locks = Capsule(kHead + vec2(-0.13f, 0.0f), kHead + vec2(-0.14f, -0.17f), 0.04f) |
                  Capsule(kHead + vec2(0.13f, 0.0f), kHead + vec2(0.14f, -0.17f), 0.04f);
    // Subtracting the face leaves an opening for the Face picture underneath. Cap and locks are
    // joined before turning so that they tilt as one, and by the same angle as the face.
    Shape hair = ((cap - face) | locks).Turned(pose.headTilt, kHead);
    Shape sheen =
        (Circle(kHead + vec2(-0.04f, 0.1f), 0.06f).Band(0.008f) & cap).Turned(pose.headTilt, kHead);
    return {{hair, kShadow}, {hair.Grow(-0.01f), kLight}, {sheen, Rgb{255, 255, 255}}};
}

/// The wardrobe's white art, tinted by the panel: a tab icon per clothing class, the frame
/// around the worn item and the back arrow.
std::vector<NamedImage> WardrobeSprites() {
    constexpr Rgb kWhite{255, 255, 255};
    Shape hair = ((Ellipse({0, 0.12f}, {0.72f, 0.72f}) - Ellipse({0, -0.12f}, {0.46f, 0.5f})) |
                  Capsule({-0.6f, 0.0f}, {-0.62f, -0.7f}, 0.14f) |
                  Capsule({0.6f, 0.0f}, {0.62f, -0.7f}, 0.14f));
    Shape skirt = Polygon({{-0.36f, 0.6f}, {-0.8f, -0.7f}, {0.8f, -0.7f}, {0.36f, 0.6f}}) -
                  Box({0, 0.42f}, {0.5f, 0.03f});
    Shape tee = Polygon({{-0.3f, 0.7f},
                         {-0.9f, 0.36f},
                         {-0.7f, 0.02f},
                         {-0.48f, 0.14f},
                         {-0.48f, -0.8f},
                         {0.48f, -0.8f},
                         {0.48f, 0.14f},
                         {0.7f, 0.02f},
                         {0.9f, 0.36f},
                         {0.3f, 0.7f},
                         {0, 0.52f}});
    Shape face = Circle({0, 0}, 0.82f) - Circle({-0.3f, 0.12f}, 0.1f) -
                 Circle({0.3f, 0.12f}, 0.1f) -
                 (Circle({0, -0.12f}, 0.36f).Band(0.06f) & HalfPlane({0, -0.2f}, {0, -1}));
    // Matched to kDressUpTabIcons by index, and the loop runs over the paths: there may be no more
    // paths than icons here, and both must keep the same order.
    const Shape icons[] = {hair, skirt, tee, face};
    std::vector<NamedImage> all;
    for (size_t tab = 0; tab < paths::kDressUpTabIcons.size(); ++tab) {
        all.push_back({paths::kDressUpTabIcons[tab], Paint({{icons[tab], kWhite}}, 128)});
    }
    // Its corners stay inside the nine-slice border, like the panels'.
    const float corner = 2.0f * paths::kPanelBorder / 192.0f * 0.8f;
    // The corner is worked out for this 192-pixel picture, so the two sizes must change together.
    // A border of 24 pixels would give 2 * 24 / 192 * 0.8 = 0.2.
    all.push_back({paths::kDressUpFrame,
                   Paint({{Box({0, 0}, {0.93f, 0.93f}, corner).Band(0.055f), kWhite}}, 192)});
    Shape arrow = Capsule({-0.5f, 0}, {0.55f, 0}, 0.13f) |
                  Capsule({-0.5f, 0}, {-0.05f, 0.45f}, 0.13f) |
                  Capsule({-0.5f, 0}, {-0.05f, -0.45f}, 0.13f);
    all.push_back({paths::kBackArrow, Paint({{arrow, kWhite}}, 128)});
    return all;
}

} // namespace

std::vector<NamedImage> ModelSprites() {
    std::vector<NamedImage> all;
    for (int pose = 0; pose < paths::kModelPoseCount; ++pose) {
        const Pose& p = kPoses[pose];
        // Must list the functions in the order of kModelParts, which supplies the names by index
        // and may not have more than five entries.
        std::vector<Layer> (*parts[5])(const Pose&) = {Skin, Face, Bottom, Top, Hair};
        for (size_t part = 0; part < paths::kModelParts.size(); ++part) {
            all.push_back({paths::ModelPart(pose, paths::kModelParts[part]),
                           Paint(parts[part](p), kWidth, kHeight)});
        }
    }
    // The loop keeps the returned vector alive until it ends, so its images can be moved out
    // instead of copied.
    for (NamedImage& sprite : WardrobeSprites()) {
        all.push_back(std::move(sprite));
    }
    return all;
}

} // namespace pc::content
