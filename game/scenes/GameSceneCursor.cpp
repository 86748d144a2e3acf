#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Rotation.h"
#include "engine/render/ProgressRingEffect.h"
#include "engine/render/SplineMesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/CursorParts.h"
#include "game/tufting/PaintCirclePoint.h"
#include "game/tufting/RopeController.h"
#include "game/tufting/TurfingGun.h"

namespace pc {

namespace {

/// The cursor's sprites are 1.28 units across with the dot's edge at half of that; at this
/// scale a dot of local scale 0.3 (radius 1.2 / 0.2 × 0.05) is 2.4 units across, the stamp's
/// own size.
constexpr float kCircleScale = 12.5f;
/// The paint plane's height: where the cursor starts, at the rug's centre.
constexpr glm::vec3 kStartPoint{0, 0.01f, 0};
/// The cursor lies this far above the tuft point, over the paint.
constexpr float kCircleLift = 0.03f;
/// Frame ring scales: 1.5 units of radius at rest, 1.3 times that while the stroke warms up.
constexpr float kMinFrameScale = 0.22f;
constexpr float kMaxFrameScale = 0.286f;
/// The progress ring runs between the dot (radius 1.2) and the frame ring.
constexpr float kProgressScale = 0.265f;
constexpr Color kProgressColor = Color::FromBytes(250, 170, 60, 220);
/// The dot shows the stamp's reach without hiding the yarn it lays.
constexpr float kDotAlpha = 0.45f;

/// Drawn over the rug, back to front.
enum SortingOrder {
    kDotOrder = 10,
    kFrameOrder,
    kProgressWhiteOrder,
    kProgressColorOrder,
    kRopeOrder,
    kNeedleOrder,
    kGunOrder,
};

/// The gun rises from the tuft point toward the near right, where the player's hand is, and
/// shows its side to the tufting camera, which looks down along this line.
constexpr glm::vec3 kGunDirection{0.55f, 0.45f, -0.6f};
constexpr glm::vec3 kTuftingView{0, -22, 4.9f};
constexpr float kGunScale = 1.5f;
/// In the gun sprite's own units (2.56 across, centred): the needle's tip and the back of the
/// body, where the yarn goes in.
constexpr glm::vec2 kGunTip{-1.25f, 0.064f};
constexpr glm::vec2 kGunYarnInlet{0.84f, 0.13f};

/// Where the yarn comes from: a cone beyond the rug's far-right corner, off screen.
constexpr glm::vec3 kConePoint{8.5f, 1.6f, 5.5f};
constexpr int kRopeNodes = 10;
/// How far the middle of the rope hangs below, and toward the player from, the straight line.
constexpr glm::vec3 kRopeSag{0, -0.9f, -1.4f};
constexpr float kRopeWidth = 0.2f;

constexpr const char* kPainting = "Painting";
constexpr const char* kNeedle = "needle";
constexpr const char* kHapticEvent = "TurfingHaptic";
/// One stab of the needle while tufting: the gun leans in along its length as the needle goes
/// out and the gun ticks the finger at the deepest point.
constexpr float kStabSeconds = 0.25f;
constexpr float kStabDeepest = 0.1f;
constexpr float kGunLean = 0.15f;
/// How far the needle stabs out past its rest, in the gun sprite's units.
constexpr float kNeedleStab = 0.12f;

SpriteRenderer* FlatSprite(const char* name, Transform* parent, const char* spritePath, float scale,
                           int order) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalScale(glm::vec3(scale));
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(ResourcesManager::Load<Sprite>(spritePath));
    renderer->SetSortingOrder(order);
    return renderer;
}

SpriteRenderer* ProgressLayer(const char* name, Transform* parent, const char* spritePath,
                              int order) {
    SpriteRenderer* layer = FlatSprite(name, parent, spritePath, kProgressScale, order);
    layer->SetMaterial(Material::Create(std::string(ProgressRingEffect::kShaderName)));
    return layer;
}

PaintCirclePoint* BuildCircle(Transform* parent) {
    GameObject* root = GameObject::Create("paintPointControl", parent);
    root->transform()->SetPosition(kStartPoint);
    auto* cursor = root->AddComponent<PaintCirclePoint>();
    // Flat on the rug, sprite up toward the rug's far edge.
    GameObject* circle = GameObject::Create("circle", root->transform());
    circle->transform()->SetLocalPosition({0, kCircleLift, 0});
    circle->transform()->SetLocalRotation(Euler(90, 0, 0));
    circle->transform()->SetLocalScale(glm::vec3(kCircleScale));
    Transform* flat = circle->transform();

    cursor->minFrameScale = kMinFrameScale;
    cursor->centerAlpha = kDotAlpha;
    cursor->maxFrameScale = kMaxFrameScale;
    cursor->sp_center = FlatSprite("sp_center", flat, ContentPaths::kCursorDot, 1, kDotOrder);
    cursor->centerTrans = cursor->sp_center->transform();
    cursor->sp_frame =
        FlatSprite("sp_frame", flat, ContentPaths::kCursorFrame, kMinFrameScale, kFrameOrder);
    cursor->frameTrans = cursor->sp_frame->transform();
    cursor->sp_progress_white = ProgressLayer(
        "sp_progress_white", flat, ContentPaths::kCursorProgressWhite, kProgressWhiteOrder);
    cursor->sp_progress_color = ProgressLayer(
        "sp_progress_color", flat, ContentPaths::kCursorProgressColor, kProgressColorOrder);
    cursor->sp_progress_color->SetColor(kProgressColor);
    cursor->CenterCircleScale(1.2f / 0.2f);
    return cursor;
}

/// The gun rests while idle; while tufting it bobs along its length and its needle stabs out and
/// back, once per `kStabSeconds`, each stab ticking the haptic.
std::shared_ptr<const AnimatorController> GunController() {
    glm::vec3 lean = -glm::normalize(kGunDirection) * kGunLean;
    AnimatorState tufting{.name = "Tufting", .duration = kStabSeconds, .loop = true};
    tufting.curves = {
        {.keys = {{0, glm::vec3(0)}, {kStabDeepest, lean}, {kStabSeconds, glm::vec3(0)}}},
        {.path = kNeedle,
         .keys = {{0, glm::vec3(0)},
                  {kStabDeepest, {-kNeedleStab, 0, 0}},
                  {kStabSeconds, glm::vec3(0)}}},
    };
    tufting.events = {{kStabDeepest, kHapticEvent}};

    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Idle", 1.0f, true});
    controller->AddState(std::move(tufting));
    controller->AddBool(kPainting);
    controller->AddTransition(
        {"Idle", "Tufting", {AnimatorCondition::BoolEquals(kPainting, true)}});
    controller->AddTransition(
        {"Tufting", "Idle", {AnimatorCondition::BoolEquals(kPainting, false)}});
    return controller;
}

/// The gun on the cursor, and the node on it where the yarn goes in.
std::pair<GameObject*, Transform*> BuildGun(Transform* cursor) {
    GameObject* gun = GameObject::Create("gun", cursor);
    // The sprite's x along the gun, its face as square to the view as that allows.
    glm::vec3 along = glm::normalize(kGunDirection);
    glm::vec3 view = glm::normalize(kTuftingView);
    glm::vec3 facing = glm::normalize(view - glm::dot(view, along) * along);
    glm::quat rotation = LookRotation(facing, glm::cross(facing, along));
    gun->transform()->SetLocalRotation(rotation);
    gun->transform()->SetLocalScale({kGunScale, kGunScale, 1});
    glm::vec3 tip = rotation * (glm::vec3(kGunTip, 0) * kGunScale);
    gun->transform()->SetLocalPosition(glm::vec3(0, kCircleLift, 0) - tip);
    auto* renderer = gun->AddComponent<SpriteRenderer>();
    renderer->SetSprite(ResourcesManager::Load<Sprite>(ContentPaths::kGun));
    renderer->SetSortingOrder(kGunOrder);
    FlatSprite(kNeedle, gun->transform(), ContentPaths::kGunNeedle, 1, kNeedleOrder);
    auto* animator = gun->AddComponent<Animator>();
    animator->SetController(GunController());
    Ref<TurfingGun> haptics(gun->AddComponent<TurfingGun>());
    animator->onEvent = [haptics](const std::string& function) {
        if (function == kHapticEvent && haptics) {
            haptics->TurfingHaptic();
        }
    };
    Transform* inlet = GameObject::Create("ropeFollow", gun->transform())->transform();
    inlet->SetLocalPosition(glm::vec3(kGunYarnInlet, 0));
    return {gun, inlet};
}

/// The rope hangs in a gentle arc from the cone to the gun; its last node follows the gun.
RopeController* BuildRope(Transform* parent, Transform* inlet) {
    GameObject* rope = GameObject::Create("rope", parent);
    auto* spline = rope->AddComponent<SplineMesh>();
    glm::vec3 end = inlet->position();
    std::vector<glm::vec3> nodes;
    for (int i = 0; i < kRopeNodes; ++i) {
        float t = static_cast<float>(i) / (kRopeNodes - 1);
        nodes.push_back(glm::mix(kConePoint, end, t) + kRopeSag * (4 * t * (1 - t)));
    }
    spline->SetNodes(std::move(nodes));
    spline->width = kRopeWidth;
    spline->sortingOrder = kRopeOrder;
    auto* controller = rope->AddComponent<RopeController>();
    controller->mat = Material::Create("Yarn");
    spline->material = controller->mat;
    controller->ropeFollow = inlet;
    return controller;
}

} // namespace

CursorObjects BuildCursor(Transform* parent) {
    CursorObjects objects;
    PaintCirclePoint* cursor = BuildCircle(parent);
    objects.cursor = cursor;
    auto [gun, inlet] = BuildGun(cursor->transform());
    objects.gun = gun->transform();
    objects.gunAnim = gun->GetComponent<Animator>();
    objects.rope = BuildRope(parent, inlet);
    return objects;
}

} // namespace pc
