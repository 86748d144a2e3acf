#include "engine/math/Rotation.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/GrassEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ResourcesManager.h"
#include "game/finishing/GrassPlane.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/PaintSurface.h"

namespace pc {

namespace {

constexpr float kRugSize = 10;
constexpr int kPaintResolution = 1024;
constexpr Color kCloth = Color::FromBytes(252, 249, 242);
/// The frame sprite's opening is this share of its width; the rug fills the opening.
constexpr float kFrameOpening = 0.82f;
/// The frame hangs tipped down behind the rug outside the tufting stage.
constexpr float kFrameTipDegrees = 60;
/// Height of the corner markers above the rug, from which the fill grid casts down.
constexpr float kMarkerHeight = 0.1f;

/// A flat one-unit quad scaled to the rug, front up.
GameObject* RugQuad(const char* name, Transform* parent, float height) {
    GameObject* quad = GameObject::Create(name, parent);
    quad->transform()->SetLocalPosition({0, height, 0});
    quad->transform()->SetLocalRotation(Euler(90, 0, 0));
    quad->transform()->SetLocalScale({kRugSize, kRugSize, 1});
    return quad;
}

void BuildCloth(Transform* root) {
    auto* cloth = RugQuad("rugCloth", root, 0)->AddComponent<MeshRenderer>();
    auto material = Material::Create(std::string(WorldRenderer::kOpaqueShader));
    material->SetColor(kCloth);
    cloth->SetMaterial(material);
}

PaintableTexture* BuildPaintPlane(Transform* root) {
    return AddPaintPlane(*RugQuad("paintTexture", root, 0.01f), kPaintResolution);
}

/// The pile under the cloth, which faces the viewer once the rug is turned over. It shows
/// nothing until the end of tufting hands it the tufted colours and their mask.
void BuildGrassLayer(Transform* root, RugObjects& rug) {
    GameObject* grass = RugQuad("mr_grass", root, -0.01f);
    grass->SetLayer(kGrassLayer);
    auto* pile = grass->AddComponent<PaintableTexture>();
    pile->width = kPaintResolution;
    pile->height = kPaintResolution;
    auto* renderer = grass->AddComponent<MeshRenderer>();
    auto material = Material::Create(std::string(GrassEffect::kShaderName));
    material->SetMainTexture(Texture2D::Create(1, 1));
    renderer->SetMaterial(material);
    auto* counter = grass->AddComponent<ChangeCounter>();
    counter->paintable = pile;
    counter->SetEnabled(false);
    rug.mr_grass = renderer;
    rug._counter = counter;
    rug.grassPlane = grass->AddComponent<GrassPlane>();
}

void BuildMarkers(Transform* root, RugObjects& rug) {
    const float half = kRugSize / 2;
    const glm::vec3 corners[] = {{-half, kMarkerHeight, half},
                                 {-half, kMarkerHeight, -half},
                                 {half, kMarkerHeight, half},
                                 {half, kMarkerHeight, -half}};
    for (const glm::vec3& corner : corners) {
        GameObject* marker = GameObject::Create("quadPos", root);
        marker->transform()->SetLocalPosition(corner);
        rug.quadPos.push_back(marker->transform());
    }
    rug.quadCenter = GameObject::Create("quadCenter", root)->transform();
}

/// The frame hinges on the rug's far edge: its root sits there and the frame lies toward the
/// cameras (-z), so tipping it about its left (-right) swings it down behind the rug, out of the
/// way of every view of the rug from the player's side.
Transform* BuildFrame() {
    float frameSize = kRugSize / kFrameOpening;
    Transform* hinge = GameObject::Create("falldownRoot")->transform();
    hinge->SetPosition({0, 0.02f, frameSize / 2});
    GameObject* frame = GameObject::Create("frame", hinge);
    frame->transform()->SetLocalPosition({0, 0, -frameSize / 2});
    frame->transform()->SetLocalRotation(Euler(90, 0, 0));
    auto* renderer = frame->AddComponent<SpriteRenderer>();
    if (auto sprite = ResourcesManager::Load<Sprite>(ContentPaths::kFrame)) {
        float scale = frameSize / sprite->size().x;
        frame->transform()->SetLocalScale({scale, scale, 1});
        renderer->SetSprite(sprite);
    }
    hinge->SetLocalRotation(AngleAxis(kFrameTipDegrees, -hinge->right()));
    return hinge;
}

} // namespace

RugObjects BuildRug() {
    RugObjects rug;
    Transform* root = GameObject::Create("paintPlaneRoot")->transform();
    rug.paintPlaneRoot = root;
    BuildCloth(root);
    rug.paintTexture = BuildPaintPlane(root);
    BuildGrassLayer(root, rug);
    BuildMarkers(root, rug);
    rug.falldownRoot = BuildFrame();
    return rug;
}

} // namespace pc
