#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Button;
class GameObject;
class LevelCard;
class LevelCase;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
class Texture2D;
class UiImage;

/// One entry of the gallery: a level's card. Its group tells it whether the group is open; the
/// saved data tells it whether the level is completed or bought. A completed level shows the
/// photo the exhibit stage stored of the rug; a playable one shows its label, the level's
/// target picture and, until it is bought, its price or the video badge; a closed one shows
/// the lock. What needs decoding (the card's share of the level record, the photo) is loaded the
/// first time the card comes into view after an opening, and kept at the size it is shown at
/// (the full-size decode let go): the card for the run until the level is completed, the photo
/// while the stored text stays
/// the same. The whole record, with its masks, is loaded only for the level that is entered, and
/// handed to the level's controller.
class GalleryLevel : public Component {
public:
    Ref<Button> btn_galleryLevell;
    /// The photo's frame, shown for completed levels, tilted by ±kPhotoTilt degrees.
    Ref<GameObject> rawImgBase;
    Ref<RawImage> rawImg_photo;
    /// Shown for playable levels not yet completed.
    Ref<GameObject> levelTextBase;
    /// The level's target picture on the label; hidden until the record is loaded.
    Ref<UiImage> img_preview;
    Ref<UiImage> img_Pin;
    Ref<UiImage> img_locked;
    /// The badge telling that a video unlocks the level.
    Ref<GameObject> adBase;
    /// The price badge.
    Ref<GameObject> coinBase;
    Ref<Text> txt_coinCount;
    Ref<GameObject> levelIDBase;
    Ref<Text> txt_ID;
    Ref<ScrollRect> scroll;
    /// The level id (1-based).
    int ID = 1;
    /// The entry's group is open.
    bool unlock = false;
    /// The level has been bought (coins or video).
    bool conditionUnlock = false;
    /// The level is in the completed list.
    bool compelete = false;
    /// The level's whole record while the entry is being entered (GetLevelCase); null before and
    /// after, or when it is missing.
    std::shared_ptr<LevelCase> levelCase;

    static constexpr float kPhotoTilt = 5.0f;
    /// Logged the first time an entry whose record is missing needs it (its card or all of it).
    static constexpr const char* kNoRecordLog = "未读取到关卡信息，请检查ID是否正确";
    /// Logged when a completed level has no usable stored photo.
    static constexpr const char* kNoPhotoLog = "未找到相应图片";
    /// Logged (once per stored text) with the level id and the reason when the stored photo is
    /// not Base64 of a PNG.
    static constexpr const char* kDamagedPhotoLog = "The stored photo of level {} is unusable: {}";

    /// The whole record, loaded on the first call; null (logged once) when it is missing.
    const std::shared_ptr<LevelCase>& GetLevelCase();
    /// What the card shows of the record (picture, price, how it opens), loaded on the first
    /// call without the level's masks, its picture shrunk to the preview's size; null (logged
    /// once) when it is missing.
    const std::shared_ptr<LevelCard>& GetLevelCard();
    /// The photo in the frame, at the frame's size; null before the entry first showed, or when
    /// there is none.
    const std::shared_ptr<Texture2D>& photo() const { return photo_; }

    /// Sets the entry's state from the saved data and its looks; `groupOpen` is whether its
    /// group is open.
    void Init(bool groupOpen);
    void OnBtnClick();
    /// Hands the level's whole record to the main controller and closes the gallery; nothing
    /// without the record.
    void EnterCurLevel();
    /// The key of a level's bought flag, shared with the next-level offer: the record's own
    /// name ("LevelCase07").
    static std::string BoughtKey(int id);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// The looks that need the record or the photo, once the card is in view.
    void ShowDecoded();
    /// Puts the stored photo (Base64 of a PNG under the id) into the frame, decoding it when the
    /// stored text is not the one decoded last; none, or an unusable one, is logged.
    void LoadPhoto();
    bool InView() const;
    /// Lets go of the photo and the card's picture, loaded again once the entry is in view.
    void ReleaseDecoded();
    /// Lets go of the card and the preview's picture, read again on the next GetLevelCard.
    void ForgetCard();
    /// Logs that the record is missing, once for the card and the whole record together.
    void ReportMissingRecord();
    void MarkBought();

    bool recordLoaded_ = false;
    bool cardLoaded_ = false;
    std::shared_ptr<LevelCard> card_;
    bool missingReported_ = false;
    /// The card has not been in view since the latest Init.
    bool showPending_ = false;
    /// The first frame after the latest Init has not come yet.
    bool releasePending_ = false;
    /// The hash of the stored text the current photo was decoded from (an unusable one too, so
    /// it is not decoded or logged again).
    size_t photoSource_ = 0;
    bool photoSourceSet_ = false;
    std::shared_ptr<Texture2D> photo_;
};

} // namespace pc
