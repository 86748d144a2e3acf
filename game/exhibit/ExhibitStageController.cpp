/*
 * Runs the exhibit stage from three events: the start mounts the rug and opens the panel, a change
 * swaps the display object, and the end starts a coroutine that photographs the result and saves
 * progress. _curChooseId, randIdx and bgColor describe the scene on show and are used again to lay
 * out the photo card, so the photograph matches what the player saw. isOnExhibitStage is set by
 * the start and cleared by the first end event.
 */
#include "game/exhibit/ExhibitStageController.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/PushBackOnce.h"
#include "engine/base/Random.h"
#include "engine/platform/CameraCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/UIManager.h"
#include "game/exhibit/ExhibitPhotoStore.h"
#include "game/exhibit/ExhibitRugPrint.h"
#include "game/exhibit/ExhibitStencilItem.h"
#include "game/exhibit/ExihibitStencilBGColor.h"
#include "game/exhibit/PhotoCard.h"
#include "game/exhibit/WomanControl.h"
#include "game/flow/MainGameController.h"
#include "game/flow/PhotoCase.h"
#include "game/flow/RecordEnum.h"
#include "game/flow/VcamController.h"

namespace pc {

namespace {

constexpr int kPoseCount = 6;
constexpr float kCameraCutSeconds = 0.1f;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace

void ExhibitStageController::Awake() {
    _instance = this;
}

// Clears the shared instance only while it still points here, so a controller that has since taken
// its place stays registered.
void ExhibitStageController::OnDestroy() {
    if (_instance.Get() == this) {
        _instance = {};
    }
}

// The stage hears its events only while enabled; a listener added here needs its counterpart in
// OnDisable.
void ExhibitStageController::OnEnable() {
    EventCenter& events = EventCenter::Instance();
    events.AddListener<&ExhibitStageController::OnChangeExhibitStencil>(
        MyEventType::ChangeExhibitStencil, this);
    events.AddListener<&ExhibitStageController::OnExhibitStageStart>(
        MyEventType::OnExhibitStageStart, this);
    events.AddListener<&ExhibitStageController::OnExhibitStageEnd>(MyEventType::OnExhibitStageEnd,
                                                                   this);
}

void ExhibitStageController::OnDisable() {
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&ExhibitStageController::OnChangeExhibitStencil>(
        MyEventType::ChangeExhibitStencil, this);
    events.RemoveListener<&ExhibitStageController::OnExhibitStageStart>(
        MyEventType::OnExhibitStageStart, this);
    events.RemoveListener<&ExhibitStageController::OnExhibitStageEnd>(
        MyEventType::OnExhibitStageEnd, this);
}

void ExhibitStageController::Start() {
    isOnExhibitStage = false;
    // Shows object 0 alone, in step with the initial value of _curChooseId.
    for (int id = 0; id < static_cast<int>(allStencilItems.size()); ++id) {
        SetStencilActive(id, id == 0);
    }
    bgColor = ExihibitStencilBGColor::GetRandomStencilBGColor();
    if (SpriteRenderer* backdrop = sp_bg.Get()) {
        backdrop->SetColor(bgColor);
    }
}

// Gives null both for an id outside the list and for an empty slot, so callers need a single test.
ExhibitStencilItem* ExhibitStageController::Stencil(int id) const {
    if (id < 0 || id >= static_cast<int>(allStencilItems.size())) {
        return nullptr;
    }
    return allStencilItems[static_cast<size_t>(id)].Get();
}

void ExhibitStageController::SetStencilActive(int id, bool active) {
    if (ExhibitStencilItem* item = Stencil(id)) {
        item->gameObject()->SetActive(active);
    }
}

void ExhibitStageController::MountRug(int id) {
    ExhibitStencilItem* item = Stencil(id);
    Transform* rug = grassPlaneRoot.Get();
    Transform* anchor = item ? item->grassPlaneOrinPos.Get() : nullptr;
    if (rug == nullptr || anchor == nullptr) {
        return;
    }
    // The rug is hung on the anchor and its local position, rotation and scale are reset, so it
    // takes the anchor's own placement whatever object it was on before. The quaternion (1, 0, 0,
    // 0) has w first and means no rotation.
    rug->SetParent(anchor, false);
    rug->SetLocalPosition(glm::vec3(0));
    rug->SetLocalRotation(glm::quat(1, 0, 0, 0));
    rug->SetLocalScale(glm::vec3(1));
    if (auto* print = rug->gameObject()->GetComponent<ExhibitRugPrint>()) {
        print->PrintOnto(*item);
    }
}

void ExhibitStageController::OnExhibitStageStart() {
    _curChooseId = 0;
    isOnExhibitStage = true;
    MainGameController* main = MainGameController::Instance();
    if (main != nullptr) {
        SetActive(main->exhibitStageBase, true);
        SetActive(main->grassStageBase, false);
    }
    // The rug has to be read before MountRug, whose PrintOnto uses the texture taken here; the
    // other way round it would print the rug of an earlier visit, or nothing.
    if (Transform* rug = grassPlaneRoot.Get()) {
        if (auto* print = rug->gameObject()->GetComponent<ExhibitRugPrint>()) {
            print->TakeRug();
        }
    }
    MountRug(0);
    VcamController::SwitchSceneCamera(exhibitVCamIndex, BlendStyle::Cut, kCameraCutSeconds);
    UIManager::Instance().OpenUI(PanelName::ExhibitStagePanel);
    UIManager::Instance().CloseNormalUI(PanelName::GameProgressPanel);
    if (main != nullptr) {
        main->CloseGrassPlaneShadowCast();
    }
    // The pose number is kept even when there is no model, because GeneratePhotoCase picks the
    // card by it.
    randIdx = Random::Range(0, kPoseCount);
    if (WomanControl* model = woman.Get()) {
        model->ChangeWomanPose(randIdx);
    }
}

void ExhibitStageController::OnChangeExhibitStencil(const EventPayload& payload) {
    ChangeExhibitStencil(payload.AsInt());
}

void ExhibitStageController::ChangeExhibitStencil(int id) {
    if (id == _curChooseId) {
        return;
    }
    // Mounting comes first, so the rug has already left the old object's anchor when that object
    // is switched off. _curChooseId changes last, since the lines between still need the old id.
    MountRug(id);
    SetStencilActive(_curChooseId, false);
    SetStencilActive(id, true);
    if (ParticleSystem* smoke = vfx_smoke.Get()) {
        smoke->Play();
    }
    _curChooseId = id;
}

void ExhibitStageController::OnExhibitStageEnd() {
    // A second end event before the next start is dropped; otherwise the level would be
    // photographed, counted and paid twice.
    if (!isOnExhibitStage) {
        return;
    }
    isOnExhibitStage = false;
    StartCoroutine(DelaySave());
}

void ExhibitStageController::GeneratePhotoCase() {
    ExhibitStencilItem* item = Stencil(_curChooseId);
    // Without a shown object the type falls back to baozhen. A type named X with pose 3 asks for
    // "X/PhotoCase_X_3".
    std::string_view type =
        EnumName(item ? item->exhibitItemType : ExhibitItemType::baozhen, kExhibitItemTypeNames);
    auto photoCase = ResourcesManager::Load<PhotoCase>(
        ResourcesType::PhotoCase, fmt::format(kPhotoCaseFormat, type, type, randIdx));
    RectTransform* panel = photoUIPanel.Get();
    if (!photoCase || panel == nullptr) {
        Log::Error(kNoPhotoCaseLog);
        return;
    }
    // The earlier card goes only after the new one's content has been found, so a failed load
    // leaves it in place.
    if (Component* old = photoCard_.Get()) {
        GameObject::Destroy(old->gameObject());
    }
    PhotoCard* card = PhotoCard::Instantiate(*photoCase, panel->transform());
    if (UiImage* background = card->img_bg.Get()) {
        background->SetColor(bgColor);
    }
    card->transform()->SetAsFirstSibling();
    card->gameObject()->SetActive(true);
    if (auto* rect = card->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
    }
    // Remembered so that the next call can remove this card.
    photoCard_ = card;
}

// Spreads the end of the stage over frames: the card is laid out first, the panels are swapped a
// frame later, and the photograph is taken after one more wait. Progress is saved last.
Routine ExhibitStageController::DelaySave() {
    GeneratePhotoCase();
    co_await EndOfFrame{};
    UIManager::Instance().CloseNormalUI(PanelName::ExhibitStagePanel);
    UIManager::Instance().OpenUI(PanelName::GameSettlePanel);
    GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    MainGameController* main = MainGameController::Instance();
    // Without a main controller the photograph and the progress are filed under level 0.
    int level = main ? main->curLevelId : 0;
    co_await EndOfFrame{};
    SaveSettlePicToLocal(level);
    if (data != nullptr) {
        PushBackOnce(data->CompeleteLevelIndexArray, level);
        // The count and the coins grow on every run, even for a level finished before: 200 coins
        // become 280. SaveModelData follows all three changes so that one save holds them
        // together.
        data->LevelCount += 1;
        data->CoinCount += kLevelCoins;
        data->SaveModelData();
    }
}

void ExhibitStageController::RenderPhoto() {
    if (!photoRt) {
        return;
    }
    // The view is rendered before the canvas is drawn because the canvas shows viewRt in the
    // card's window; in the reverse order the photograph would hold the previous view. Without a
    // camera or viewRt the canvas is still drawn.
    Camera* camera = photoCamera.Get();
    if (camera != nullptr && viewRt) {
        CameraCapture::RenderToTexture(*camera, *viewRt);
    }
    DrawList list;
    if (Canvas* canvas = photoCanvas.Get()) {
        canvas->Draw(list);
    }
    CameraCapture::DrawToTexture(list, *photoRt, bgColor);
}

void ExhibitStageController::SaveSettlePicToLocal(int level) {
    // The title is set before RenderPhoto, or the picture would carry the text of an earlier
    // level.
    if (Text* title = txt_photoTitle.Get()) {
        title->SetText(fmt::format(kPhotoTitleFormat, level));
    }
    RenderPhoto();
    std::vector<uint8_t> png = GetPngData(photoRt);
    // Nothing to store: an earlier photograph of the level stays as it is.
    if (png.empty()) {
        return;
    }
    ExhibitPhotoStore::Store(level, png);
}

std::vector<uint8_t> ExhibitStageController::GetPngData(const std::shared_ptr<RenderTexture>& rt) {
    if (!rt) {
        return {};
    }
    // ReadPixels reads from the active render target, so `rt` has to be made active first.
    RenderTexture::SetActive(rt);
    Texture2D picture(rt->width(), rt->height(), TextureFormat::RGBA32);
    picture.ReadPixels(
        Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())), 0, 0);
    picture.Apply();
    // The texture is bottom row first, the image top row first; both RGBA, so rows copy whole.
    Image image{picture.width(), picture.height(), std::vector<uint8_t>(picture.rawData().size())};
    const size_t stride = static_cast<size_t>(picture.width()) * 4;
    // Turns the rows upside down: in a picture 4 rows high, row 0 is copied to row 3 and row 3 to
    // row 0.
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(image.rgba.data() + static_cast<size_t>(picture.height() - 1 - y) * stride,
                    picture.rawData().data() + static_cast<size_t>(y) * stride, stride);
    }
    return Png::Encode(image, kPhotoPng);
}

} // namespace pc
