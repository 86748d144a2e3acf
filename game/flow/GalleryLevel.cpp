#include "game/flow/GalleryLevel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/image/ImageScale.h"
#include "engine/image/PngBase64.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Thumbnail.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/HapticVibration.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/UIManager.h"
#include "game/flow/LevelCard.h"
#include "game/flow/LevelCase.h"
#include "game/services/AdMediation.h"

namespace pc {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

template <typename T>
void Show(const Ref<T>& widget, bool shown) {
    if (T* target = widget.Get()) {
        target->gameObject()->SetActive(shown);
    }
}

bool Completed(int id) {
    const GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    return data != nullptr && std::ranges::find(data->CompeleteLevelIndexArray, id) !=
                                  data->CompeleteLevelIndexArray.end();
}

/// The size a widget is shown at, in whole pixels; no limit without the widget.
template <typename Widget>
glm::ivec2 ShownSize(const Ref<Widget>& widget) {
    const Widget* shown = widget.Get();
    const auto* rect = shown ? shown->template GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    }
    return {static_cast<int>(std::ceil(rect->rect().width)),
            static_cast<int>(std::ceil(rect->rect().height))};
}

/// The photo in the stored text, shrunk to `size`, or null with the reason when it is not Base64
/// of a PNG.
std::shared_ptr<Texture2D> DecodePhoto(std::string_view text, glm::ivec2 size, std::string& error) {
    PngDecoded decoded = PngBase64::Decode(text);
    if (!decoded.ok()) {
        error = decoded.error;
        return nullptr;
    }
    Image shown = ScaleDown(decoded.image, size.x, size.y);
    decoded.image = Image{};
    auto texture = std::make_shared<Texture2D>(shown.width, shown.height, TextureFormat::ARGB32);
    texture->LoadImage(shown);
    return texture;
}

} // namespace

void GalleryLevel::Awake() {
    if (Button* button = btn_galleryLevell.Get()) {
        button->onClick().AddListener([this] { OnBtnClick(); });
    }
    if (Text* id = txt_ID.Get()) {
        id->SetText(std::to_string(ID));
    }
}

const std::shared_ptr<LevelCase>& GalleryLevel::GetLevelCase() {
    if (!recordLoaded_) {
        recordLoaded_ = true;
        levelCase = ResourcesManager::Load<LevelCase>(LevelCase::PathOf(ID));
        if (!levelCase) {
            ReportMissingRecord();
        }
    }
    return levelCase;
}

const std::shared_ptr<LevelCard>& GalleryLevel::GetLevelCard() {
    if (!cardLoaded_) {
        cardLoaded_ = true;
        std::shared_ptr<LevelCard> loaded =
            ResourcesManager::LoadPart<LevelCard>(LevelCase::PathOf(ID));
        if (loaded) {
            // The entry's own copy, its picture at the preview's size: the full-size read is
            // left to the cache, which drops it once nothing holds it.
            card_ = std::make_shared<LevelCard>(*loaded);
            card_->sprite_target = Thumbnail(loaded->sprite_target, ShownSize(img_preview));
        } else {
            ReportMissingRecord();
        }
    }
    return card_;
}

void GalleryLevel::ReportMissingRecord() {
    if (!missingReported_) {
        missingReported_ = true;
        Log::Error(kNoRecordLog);
    }
}

void GalleryLevel::OnDestroy() {
    if (Button* button = btn_galleryLevell.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

std::string GalleryLevel::BoughtKey(int id) {
    // The record's own name: its path without the folder.
    std::string path = LevelCase::PathOf(id);
    return path.substr(path.find_last_of('/') + 1);
}

void GalleryLevel::Init(bool groupOpen) {
    unlock = groupOpen;
    compelete = Completed(ID);
    conditionUnlock = PlayerPrefs::GetInt(BoughtKey(ID), 0) == 1;

    Show(rawImgBase, unlock && compelete);
    Show(levelTextBase, unlock && !compelete);
    Show(img_locked, !unlock);
    // The badges wait for the record, which the card loads once it is in view.
    Show(adBase, false);
    Show(coinBase, false);
    if (compelete) {
        Show(levelIDBase, false);
        if (GameObject* frame = rawImgBase.Get()) {
            float tilt = Random::Range(0, 2) == 1 ? kPhotoTilt : -kPhotoTilt;
            frame->transform()->SetLocalEulerAngles({0, 0, tilt});
        }
    }
    showPending_ = true;
    releasePending_ = true;
}

void GalleryLevel::LateUpdate() {
    if (!showPending_) {
        return;
    }
    if (InView()) {
        showPending_ = false;
        releasePending_ = false;
        ShowDecoded();
    } else if (releasePending_) {
        releasePending_ = false;
        ReleaseDecoded();
    }
}

void GalleryLevel::ReleaseDecoded() {
    // Out of view at an opening: the entry holds no pictures until it comes into view again.
    photo_.reset();
    photoSourceSet_ = false;
    if (RawImage* image = rawImg_photo.Get()) {
        image->SetTexture(nullptr);
    }
    ForgetCard();
}

void GalleryLevel::ForgetCard() {
    card_.reset();
    cardLoaded_ = false;
    if (UiImage* preview = img_preview.Get()) {
        preview->SetSprite(nullptr);
        preview->gameObject()->SetActive(false);
    }
}

void GalleryLevel::ShowDecoded() {
    if (compelete) {
        if (unlock) {
            LoadPhoto();
        }
        // A completed level's card shows its photo from now on, never the target picture.
        ForgetCard();
        return;
    }
    const LevelCard* record = unlock ? GetLevelCard().get() : nullptr;
    if (record == nullptr) {
        return;
    }
    if (UiImage* preview = img_preview.Get(); preview != nullptr && record->sprite_target) {
        preview->SetSprite(record->sprite_target);
        preview->gameObject()->SetActive(true);
    }
    if (Text* price = txt_coinCount.Get()) {
        price->SetText(std::to_string(record->coinCount));
    }
    bool priced = !conditionUnlock;
    Show(adBase, priced && record->unlockCondition == UnlockCondition::Ad);
    Show(coinBase, priced && record->unlockCondition == UnlockCondition::Coin);
}

bool GalleryLevel::InView() const {
    const ScrollRect* list = scroll.Get();
    const auto* viewport = list ? list->GetComponent<RectTransform>() : nullptr;
    const auto* card = GetComponent<RectTransform>();
    if (viewport == nullptr || card == nullptr) {
        return true;
    }
    return card->screenRect().Overlaps(viewport->screenRect());
}

void GalleryLevel::LoadPhoto() {
    std::string text = PlayerPrefs::GetString(std::to_string(ID));
    // The text is told apart by its hash, so the entry holds no copy of it.
    size_t source = std::hash<std::string>{}(text);
    if (!photoSourceSet_ || source != photoSource_) {
        photoSourceSet_ = true;
        std::string error;
        photo_ = text.empty() ? nullptr : DecodePhoto(text, ShownSize(rawImg_photo), error);
        if (!photo_) {
            if (!error.empty()) {
                Log::Error(kDamagedPhotoLog, ID, error);
            }
            Log::Error(kNoPhotoLog);
        }
        photoSource_ = source;
    }
    if (RawImage* image = rawImg_photo.Get()) {
        image->SetTexture(photo_);
    }
}

void GalleryLevel::OnBtnClick() {
    if (!unlock) {
        return;
    }
    HapticVibration::Instance().Haptic(HapticKind::Selection);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonClickSFX();
    }
    // Without its record there is no level to enter.
    const LevelCard* record = GetLevelCard().get();
    if (record == nullptr) {
        return;
    }
    if (compelete || conditionUnlock) {
        EnterCurLevel();
        return;
    }
    switch (record->unlockCondition) {
    case UnlockCondition::Coin: {
        GameDataModel* data = ModelManager::GetModel<GameDataModel>();
        if (data == nullptr || data->CoinCount < record->coinCount) {
            return;
        }
        data->CoinCount -= record->coinCount;
        EventCenter::Instance().Invoke(MyEventType::RefreshCoinCount_Minus);
        MarkBought();
        // The purchase is kept at once, not only at the next scene change.
        data->SaveModelData();
        EnterCurLevel();
        return;
    }
    case UnlockCondition::Ad: {
        Ref<GalleryLevel> self(this);
        AdMediation::AD()->ShowRewardedAd("LevelUnlock", [self] {
            if (GalleryLevel* entry = self.Get()) {
                entry->EnterCurLevel();
                entry->MarkBought();
            }
        });
        return;
    }
    case UnlockCondition::None:
        EnterCurLevel();
        return;
    }
}

void GalleryLevel::MarkBought() {
    PlayerPrefs::SetInt(BoughtKey(ID), 1);
}

void GalleryLevel::EnterCurLevel() {
    // Without its whole record there is no level to enter.
    if (!GetLevelCase()) {
        return;
    }
    EventCenter::Instance().Invoke(MyEventType::OnGalleryLevelChoose, EventPayload(this));
    // The level's controller has taken the record; the entry, which lasts the run, lets it go
    // and loads it afresh if it is entered again.
    levelCase.reset();
    recordLoaded_ = false;
    UIManager::Instance().CloseNormalUI(PanelName::GalleryPanel);
}

} // namespace pc
