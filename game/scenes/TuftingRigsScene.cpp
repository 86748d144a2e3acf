/*
 * Builds two test scenes around the same ground rug: one with a fixed overhead camera, a brush rig
 * and a knife rig, the other with a free camera that paints through the screen. The builders
 * create objects, wire their components together by reference and leave the behaviour to those
 * components. Paint lands on the plane made by AddPaintPlane, which the painters find through the
 * paint plane's layer. Each scene brings its own main camera, so the two are alternatives and not
 * meant to be combined.
 */
#include "game/scenes/TuftingRigsScene.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/ScreenPainter.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/LevelCase.h"
#include "game/rigs/CameraMoveTest.h"
#include "game/rigs/CutTest.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/PaintSurface.h"
#include "game/tufting/BrushStageController.h"

namespace pc {

namespace {

constexpr float kRugSize = 10;
// The rug covers 0 to 10 in x and z with one corner at the world origin, so its centre is (5, 0,
// 5).
constexpr glm::vec3 kRugCentre{kRugSize / 2, 0, kRugSize / 2};
constexpr int kPaintResolution = 1024;
constexpr Color kCloth = Color::FromBytes(252, 249, 242);
constexpr float kCameraHeight = 18;

/// The free camera starts this far above the rug; its painter's yarn.
constexpr float kFreeCameraDistance = 12;
constexpr Color kScreenInk = Color::FromBytes(200, 70, 90);

constexpr float kBrushRadius = 0.25f;
constexpr Color kBrushInk = Color::FromBytes(38, 140, 150);
constexpr Color kBrushMarker = Color::FromBytes(40, 52, 90);
constexpr float kBrushMarkerScale = 0.45f;

constexpr int kKnifeLevel = 1;
constexpr float kKnifeScale = 0.6f;
constexpr float kKnifeCentreToTip = 1.18f;
constexpr float kToolHeight = 0.05f;
// Heights are stacked to keep flat layers from fighting for the same depth: cloth at 0, paint at
// 0.01, route at 0.02, tools at 0.05.
constexpr float kRouteHeight = 0.02f;
constexpr Color kRouteTint = Color::FromBytes(120, 120, 130, 110);

// Lays a unit quad over the whole rug. The quarter turn about x brings its upright plane down to
// the ground, so the scale's x and y become the rug's extent in x and z.
GameObject* FlatQuad(const char* name, float height) {
    GameObject* quad = GameObject::Create(name);
    quad->transform()->SetPosition(kRugCentre + glm::vec3(0, height, 0));
    quad->transform()->SetLocalRotation(Euler(90, 0, 0));
    quad->transform()->SetLocalScale({kRugSize, kRugSize, 1});
    return quad;
}

// Always returns an object, but one without a SpriteRenderer when the sprite fails to load.
// Callers can still place it, and must check before using the renderer.
GameObject* FlatSprite(const char* name, Transform* parent, const char* spritePath) {
    GameObject* object = GameObject::Create(name, parent);
    if (auto sprite = ResourcesManager::Load<Sprite>(spritePath)) {
        object->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    } else {
        Log::Error("TuftingRigs: the sprite {} is missing", spritePath);
    }
    return object;
}

void BuildCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition(kRugCentre + glm::vec3(0, kCameraHeight, 0));
    // Looking straight down makes the usual y up vector parallel to the view, so z is given as up;
    // it becomes the top of the screen.
    camera->transform()->LookAt(kRugCentre, {0, 0, 1});
    camera->AddComponent<Camera>()->isMain = true;
}

void BuildGroundRug() {
    auto* cloth = FlatQuad("rugCloth", 0)->AddComponent<MeshRenderer>();
    auto clothMaterial = Material::Create(std::string(WorldRenderer::kOpaqueShader));
    clothMaterial->SetColor(kCloth);
    cloth->SetMaterial(clothMaterial);

    // The paint plane lies just above the cloth. Its 1024 texels span 10 units, about 102 texels
    // per unit.
    AddPaintPlane(*FlatQuad("paintTexture", 0.01f), kPaintResolution);
}

void BuildBrushRig() {
    GameObject* point = GameObject::Create("brushPoint");
    point->transform()->SetPosition(kRugCentre + glm::vec3(0, kToolHeight, 0));
    // The marker is a child of the brush point, so it follows wherever the point is moved.
    GameObject* marker = FlatSprite("brushMarker", point->transform(), ContentPaths::kCursorDot);
    marker->transform()->SetLocalRotation(Euler(90, 0, 0));
    marker->transform()->SetLocalScale(glm::vec3(kBrushMarkerScale));
    // The renderer is absent when the sprite was missing; the brush then works without a visible
    // marker.
    if (auto* sprite = marker->GetComponent<SpriteRenderer>()) {
        sprite->SetColor(kBrushMarker);
    }

    GameObject* brush = GameObject::Create("BrushStageController");
    auto* decal = brush->AddComponent<DecalPainter>();
    decal->radius = kBrushRadius;
    decal->color = kBrushInk;
    // Limits the painter to the paint plane's layer, so other colliders are not painted.
    decal->layerMask = LayerMask::Of({kPaintPlaneLayer});
    auto* controller = brush->AddComponent<BrushStageController>();
    controller->brushDecal = decal;
    controller->brushPoint = point->transform();
    // Switched on here because the rig scene builds nothing else that would start the brush stage.
    controller->isOnBrushStage = true;
}

void BuildKnifeRouteMarks(const std::shared_ptr<Texture2D>& route) {
    // Half a route pixel in world units, per axis. With a route 100 pixels wide, a pixel is 0.1
    // units and the half is 0.05. Shifting the quad back by it puts the centre of pixel i at x = i
    // * 0.1 instead of i * 0.1 + 0.05.
    glm::vec3 halfPixel{kRugSize / (2.0f * static_cast<float>(route->width())), 0,
                        kRugSize / (2.0f * static_cast<float>(route->height()))};
    GameObject* marks = FlatQuad("knifeRoute", kRouteHeight);
    marks->transform()->SetPosition(marks->transform()->position() - halfPixel);
    auto material = Material::Create("Transparent");
    material->SetMainTexture(route);
    material->SetColor(kRouteTint);
    marks->AddComponent<MeshRenderer>()->SetMaterial(material);
}

void BuildKnifeRig() {
    GameObject* knife = GameObject::Create("knife");
    knife->transform()->SetPosition({0, kToolHeight, 0});
    GameObject* blade = FlatSprite("knifeSprite", knife->transform(), ContentPaths::kKnife);
    // Moves the picture back by 1.18 * 0.6 = 0.708 units so that the blade's tip, not its middle,
    // lies on the knife's own position, the transform handed to CutTest. The offset includes the
    // scale because the parent is unscaled.
    blade->transform()->SetLocalPosition({0, 0, -kKnifeCentreToTip * kKnifeScale});
    blade->transform()->SetLocalRotation(Euler(90, 90, 0));
    blade->transform()->SetLocalScale(glm::vec3(kKnifeScale));

    auto* cut = GameObject::Create("CutTest")->AddComponent<CutTest>();
    cut->player = knife->transform();
    cut->length = kRugSize;
    auto level = ResourcesManager::Load<LevelCase>(LevelCase::PathOf(kKnifeLevel));
    // Without the level record the knife and its CutTest stay in the scene, but with no route
    // texture and no marks.
    if (!level) {
        Log::Error("TuftingRigs: the level record {} is missing", LevelCase::PathOf(kKnifeLevel));
        return;
    }
    cut->texture2D = level->pixelTex;
    // The marks show the very texture CutTest was given, so the visible route and the one it uses
    // cannot differ.
    BuildKnifeRouteMarks(level->pixelTex);
}

/// The rig stands at the rug's centre and looks straight down; it keeps itself `distance` back.
void BuildFreeCameraRig() {
    GameObject* rig = GameObject::Create("Main Camera");
    rig->transform()->SetPosition(kRugCentre);
    // The rig stands on the rug's centre itself, so it aims at a point one unit below; aiming at
    // its own position would give no direction.
    rig->transform()->LookAt(kRugCentre - glm::vec3(0, 1, 0), {0, 0, 1});
    rig->AddComponent<Camera>()->isMain = true;
    auto* decal = rig->AddComponent<DecalPainter>();
    decal->radius = kBrushRadius;
    decal->color = kScreenInk;
    decal->layerMask = LayerMask::Of({kPaintPlaneLayer});
    auto* painter = rig->AddComponent<ScreenPainter>();
    painter->layerMask = LayerMask::Of({kPaintPlaneLayer});
    auto* camera = rig->AddComponent<CameraMoveTest>();
    // The field takes the ScreenPainter, not the DecalPainter added to the same object above.
    camera->paintDecal = painter;
    camera->distance = kFreeCameraDistance;
}

} // namespace

void BuildFreeCameraRigScene(Scene&) {
    BuildFreeCameraRig();
    BuildGroundRug();
}

void BuildTuftingRigsScene(Scene&) {
    BuildCamera();
    BuildGroundRug();
    BuildBrushRig();
    BuildKnifeRig();
}

} // namespace pc
