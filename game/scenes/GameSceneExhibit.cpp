#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesManager.h"
#include "game/exhibit/ExhibitPrintFace.h"
#include "game/exhibit/ExhibitRugPrint.h"
#include "game/exhibit/ExhibitStageController.h"
#include "game/exhibit/ExhibitStencilItem.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// The exhibit is laid out in its root's space (the root stands 40 units down the z axis, clear of
// the rug): camera 8 stands 18 units in front of it, level with the display, looking along +z.
// The lower quarter of the screen is the stencil strip, so the set keeps above it.

constexpr glm::vec3 kDisplayPlace{-2.3f, 6.4f, 0};
constexpr float kDisplaySize = 6.0f;
/// Where the display's shadow lies on the floor, below its middle.
constexpr glm::vec3 kShadowAt{0, 3.4f, 0.3f};
/// The model's origin: her feet, 3.4 below it, on the floor line.
constexpr glm::vec3 kWomanPlace{2.9f, 6.4f, 0.4f};
/// The backdrop's floor line runs at about y = 3, where the display and the model stand.
constexpr glm::vec3 kBackdropPlace{0, 6.95f, 3};
constexpr float kBackdropWidth = 14.8f;
/// The photo camera stands a little further back than camera 8, so the middle square of its view
/// holds the display and the model whole.
constexpr glm::vec3 kCameraPlace{0.2f, 6.8f, -18.5f};

/// The photo's lettering: dark enough on every backdrop colour, all of them light.
constexpr Color kPhotoInk = Color::FromBytes(70, 52, 44);

// The smoke's particles are drawn at order 0, so the set stays below it.
constexpr int kBackdropOrder = -10;
constexpr int kShadowOrder = -5;
constexpr int kDisplayOrder = -4;
constexpr int kPrintOrder = -3;

/// The photograph (a portrait card, the size of a phone's share sheet preview) and the camera's
/// picture shown in its window, at about one camera pixel per photo pixel.
constexpr int kPhotoWidth = 540;
constexpr int kPhotoHeight = 960;
constexpr int kViewWidth = 360;
constexpr int kViewHeight = 640;
/// The photo card's square on the photo canvas, and its window (where the generator's card art
/// leaves it: 0.68 of the half-width each side of the centre, 0.14 above it).
constexpr glm::vec2 kCardCentre{540, 960};
constexpr float kCardSide = 1080;
constexpr glm::vec2 kWindowCentre{540, 960 + 0.14f * kCardSide / 2};
constexpr float kWindowSide = 0.68f * kCardSide;

SpriteRenderer* SpriteObject(const char* name, Transform* parent, const glm::vec3& at,
                             std::shared_ptr<Sprite> sprite, int order) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

float ScaleToWidth(const std::shared_ptr<Sprite>& sprite, float width) {
    return sprite ? width / sprite->size().x : 1.0f;
}

void BuildDisplays(ExhibitStageController& controller, Transform* base) {
    for (size_t i = 0; i < ContentPaths::kDisplayObjects.size(); ++i) {
        auto type = static_cast<ExhibitItemType>(i);
        auto sprite = ResourcesManager::Load<Sprite>(ContentPaths::kDisplayObjects[i]);
        std::string name = "Stencil_" + std::string(kExhibitItemTypeNames[i]);
        SpriteRenderer* object =
            SpriteObject(name.c_str(), base, kDisplayPlace, sprite, kDisplayOrder);
        object->transform()->SetLocalScale(glm::vec3(ScaleToWidth(sprite, kDisplaySize)));
        auto* item = object->gameObject()->AddComponent<ExhibitStencilItem>();
        item->exhibitItemType = type;
        item->objectSprite = sprite;
        item->faceTexture = ResourcesManager::Load<Texture2D>(ExhibitFacePath(type));
        GameObject* anchor = GameObject::Create("grassPlaneOrinPos", object->transform());
        // A hair in front of the object, toward the camera.
        anchor->transform()->SetLocalPosition({0, 0, -0.01f});
        item->grassPlaneOrinPos = anchor->transform();
        controller.allStencilItems.push_back(item);
    }
}

ParticleSystem* Smoke(Transform* base) {
    GameObject* object = GameObject::Create("vfx_smoke", base);
    object->transform()->SetLocalPosition(kDisplayPlace + glm::vec3(0, 0, -1.5f));
    auto* particles = object->AddComponent<ParticleSystem>();
    ParticleSettings& settings = particles->settings;
    settings.playOnAwake = false;
    settings.looping = false;
    settings.duration = 0.6f;
    settings.emissionRate = 0;
    settings.burstCount = 90;
    settings.lifetime = 0.55f;
    settings.startSpeed = 5.5f;
    settings.startSize = 0.32f;
    settings.startColor = Color::FromBytes(255, 255, 255, 240);
    settings.endColor = Color::FromBytes(248, 244, 250, 0);
    settings.gravity = {0, 2.0f, 0};
    settings.shape = ParticleShape::Sphere;
    settings.radius = 2.2f;
    settings.maxParticles = 100;
    return particles;
}

/// The photo canvas: never on screen (its canvas stays switched off), drawn only into the
/// photograph. The card goes into photoUIPanel; the camera's picture lies in the card's window.
void BuildPhotoCanvas(ExhibitStageController& controller, Transform* base) {
    RectTransform* root = RectTransform::Create("PhotoCanvas", base);
    auto* canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->SetEnabled(false);
    controller.photoCanvas = canvas;
    RectTransform* panel = RectTransform::Create("photoUIPanel", root->transform());
    panel->SetSizeDelta({kCardSide, kCardSide});
    panel->SetAnchoredPosition(kCardCentre - glm::vec2(540, 960));
    controller.photoUIPanel = panel;

    RectTransform* window = RectTransform::Create("img_photoView", panel->transform());
    window->SetSizeDelta({kWindowSide, kWindowSide});
    window->SetAnchoredPosition(kWindowCentre - kCardCentre);
    auto* view = window->gameObject()->AddComponent<RawImage>();
    controller.viewRt = RenderTexture::Create(kViewWidth, kViewHeight, "exhibitView");
    view->SetTexture(controller.viewRt->texture());
    // The middle square of the portrait view: the display and the model.
    float side = static_cast<float>(kViewWidth) / kViewHeight;
    view->SetUvRect(Rect(0, (1 - side) / 2, 1, side));
    view->SetRaycastTarget(false);
    controller.photoRt = RenderTexture::Create(kPhotoWidth, kPhotoHeight, "photoRt");

    // Over the backdrop colour, above and below the card: the title and the maker's mark.
    glm::vec2 canvasCentre{540, 960};
    Text* title = Label("txt_photoTitle", root->transform(), canvasCentre + glm::vec2(0, 700),
                        {1000, 140}, "", 84, kPhotoInk);
    controller.txt_photoTitle = title;
    Label("txt_photoMark", root->transform(), canvasCentre - glm::vec2(0, 690), {1000, 100},
          "tufted by hand in Pilecraft", 50, kPhotoInk.WithAlpha(0.7f));
}

} // namespace

Transform* BuildExhibitStage(ExhibitStageController& controller, GameObject& exhibitBase,
                             const RugObjects& rug) {
    Transform* base = exhibitBase.transform();
    auto backdrop = ResourcesManager::Load<Sprite>(ContentPaths::kBackdrop);
    SpriteRenderer* bg = SpriteObject("sp_bg", base, kBackdropPlace, backdrop, kBackdropOrder);
    bg->transform()->SetLocalScale(glm::vec3(ScaleToWidth(backdrop, kBackdropWidth)));
    controller.sp_bg = bg;

    auto shadowSprite = ResourcesManager::Load<Sprite>(kExhibitShadowPath);
    SpriteRenderer* shadow =
        SpriteObject("displayShadow", base, kDisplayPlace * glm::vec3(1, 0, 1) + kShadowAt,
                     shadowSprite, kShadowOrder);
    shadow->transform()->SetLocalScale(glm::vec3(ScaleToWidth(shadowSprite, kDisplaySize * 0.9f)));
    shadow->SetColor(Color(0.2f, 0.15f, 0.1f, 0.16f));

    BuildDisplays(controller, base);

    GameObject* rugRoot = GameObject::Create("grassPlaneRoot", base);
    auto* print = rugRoot->AddComponent<ExhibitRugPrint>();
    print->grassSource = rug.mr_grass;
    auto* printRenderer = rugRoot->AddComponent<SpriteRenderer>();
    printRenderer->SetSortingOrder(kPrintOrder);
    print->printRenderer = printRenderer;
    controller.grassPlaneRoot = rugRoot->transform();

    // The model stands here; her builder puts her under this anchor.
    GameObject* womanAnchor = GameObject::Create("womanAnchor", base);
    womanAnchor->transform()->SetLocalPosition(kWomanPlace);

    controller.vfx_smoke = Smoke(base);

    GameObject* cameraObject = GameObject::Create("photoCamera", base);
    cameraObject->transform()->SetLocalPosition(kCameraPlace);
    cameraObject->transform()->LookAt(cameraObject->transform()->position() + glm::vec3(0, 0, 1));
    controller.photoCamera = cameraObject->AddComponent<Camera>();
    BuildPhotoCanvas(controller, base);
    return womanAnchor->transform();
}

} // namespace pc
