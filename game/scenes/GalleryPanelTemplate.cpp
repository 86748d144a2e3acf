/*
 * Builds the gallery panel: a header, a scrolling wall of level cards in up to three groups, and
 * the dress-up button. BuildList works out the group sizes and stacks the groups down the content,
 * BuildGroup places the cards on a grid, and BuildEntry fills each card with its label, photo,
 * lock and badges. Level ids run on from 1 across the groups, and each group's height is passed
 * back so the next one starts below it. The states of a card are all built at once as separate
 * layers, referenced from its GalleryLevel.
 */
#include <algorithm>
#include <array>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/GalleryLevelGroup.h"
#include "game/flow/GalleryPanel.h"
#include "game/flow/GallerySetting.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/PanelWidgets.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

// The gallery: a title, the scrolling wall of rugs between it and the dress-up button, the
// banner's 150 units kept free at the bottom. Entries are cards in rows of three; a finished
// rug hangs on its card as a pinned photo.

constexpr int kLevelCount = 32;
constexpr int kColumns = 3;
constexpr glm::vec2 kCardSize{316, 388};
// Steps are measured from centre to centre: cards of 316 by 388 on steps of 340 and 420 leave 24
// units between columns and 32 between rows.
constexpr float kColumnStep = 340;
constexpr float kRowStep = 420;
constexpr float kGroupHeader = 170;
constexpr float kGroupFooter = 40;
// The window spans 340 to 1630 in height, between the dress-up button's top at 315 and the
// header's stitches at 1660.
constexpr glm::vec2 kViewportCentre{540, 985};
constexpr glm::vec2 kViewportSize{1080, 1290};

constexpr Color kBackdrop = Color::FromBytes(250, 236, 214);
constexpr Color kHeaderBand = Color::FromBytes(190, 92, 62);
constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kSoftInk = Color::FromBytes(150, 120, 100);
constexpr Color kCream = Color::FromBytes(255, 248, 236);
constexpr Color kCard = Color::FromBytes(255, 252, 246);
constexpr Color kShadow = Color::FromBytes(120, 70, 40, 60);
constexpr Color kLockedCard = Color::FromBytes(232, 218, 200);
constexpr Color kPin = Color::FromBytes(222, 82, 70);
constexpr Color kBadge = Color::FromBytes(62, 140, 135);
constexpr Color kCoinPill = Color::FromBytes(233, 150, 50);
constexpr Color kVideoPill = Color::FromBytes(110, 180, 80);
constexpr Color kStitch = Color::FromBytes(222, 112, 122);

// Indexed by group number, so BuildList's loop of three must not outgrow it.
constexpr std::array<const char*, 3> kGroupTitles{"Starter Loom", "Cozy Corner", "Master Weaver"};

/// A child of the group placed from the group's centre, as the gallery's scroll step expects.
RectTransform* FromCentre(const char* name, Transform* parent, glm::vec2 offset, glm::vec2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->Place({0.5f, 0.5f}, offset, size);
    return rect;
}

void BuildPhotoFrame(GalleryLevel& entry, Transform* card) {
    RectTransform* frame = Placed("rawImgBase", card, {158, 214}, {276, 300});
    entry.rawImgBase = frame->gameObject();
    Transform* at = frame->transform();
    // Layers go from back to front. The shadow is shifted 8 right and 12 down from the paper, so
    // it shows only along the right and lower edges.
    Block("img_photoShadow", at, {146, 138}, {276, 300}, kShadow);
    Block("img_photoPaper", at, {138, 150}, {276, 300}, Color::white());
    // The photo leaves 16 units of paper at the sides, 12 above and 44 below, where the caption
    // sits. Its picture is not set here.
    auto* photo =
        Placed("rawImg_photo", at, {138, 166}, {244, 244})->gameObject()->AddComponent<RawImage>();
    photo->SetColor(Color::white());
    photo->SetRaycastTarget(false);
    entry.rawImg_photo = photo;
    Label("txt_photoCaption", at, {138, 24}, {240, 36}, "finished!", 26, kSoftInk);
    // Centred 8 units below the paper's top edge at 300, so the pin overlaps that edge.
    entry.img_Pin = Picture("img_Pin", at, {138, 292}, {34, 34}, ContentPaths::kButtonRound, kPin);
}

void BuildLabel(GalleryLevel& entry, Transform* card, int id) {
    RectTransform* label = Placed("levelTextBase", card, {158, 214}, {290, 330});
    entry.levelTextBase = label->gameObject();
    Transform* at = label->transform();
    // The target picture, so the player sees what the level's rug will be; the entry gives it
    // its picture once it is in view.
    UiImage* preview = Block("img_preview", at, {145, 190}, {230, 230}, Color::white());
    preview->gameObject()->SetActive(false);
    entry.img_preview = preview;
    Label("txt_level", at, {145, 44}, {280, 50}, ("Rug " + std::to_string(id)).c_str(), 36, kInk);
}

void BuildBadges(GalleryLevel& entry, Transform* card) {
    // The coin and video badges share the same place at the card's foot, so showing both at once
    // would stack them. Each has its own base object, which switches its pill, icon and text
    // together.
    RectTransform* coins = Placed("coinBase", card, {158, 40}, {200, 64});
    entry.coinBase = coins->gameObject();
    RoundedPanel("img_coinPill", coins->transform(), {100, 32}, {200, 64},
                 ContentPaths::kButtonPill, kCoinPill);
    Picture("img_coin", coins->transform(), {40, 32}, {48, 48}, ContentPaths::kCoin);
    entry.txt_coinCount =
        Label("txt_coinCount", coins->transform(), {118, 32}, {130, 56}, "0", 36, Color::white());

    RectTransform* video = Placed("adBase", card, {158, 40}, {200, 64});
    entry.adBase = video->gameObject();
    RoundedPanel("img_videoPill", video->transform(), {100, 32}, {200, 64},
                 ContentPaths::kButtonPill, kVideoPill);
    Picture("img_video", video->transform(), {42, 32}, {50, 50}, ContentPaths::kVideoBadge);
    Label("txt_free", video->transform(), {118, 32}, {130, 56}, "Free", 34, Color::white());

    // Sits in the card's top-left corner, 8 units from the left edge and 6 from the top.
    RectTransform* number = Placed("levelIDBase", card, {40, 350}, {64, 64});
    entry.levelIDBase = number->gameObject();
    Picture("img_idBadge", number->transform(), {32, 32}, {64, 64}, ContentPaths::kButtonRound,
            kBadge);
    entry.txt_ID = Label("txt_ID", number->transform(), {32, 32}, {60, 50}, "1", 30, kCream);
}

void BuildLock(GalleryLevel& entry, Transform* card) {
    // Covers the card: a quiet, rounded face with the lock on it.
    UiImage* veil =
        RoundedPanel("img_locked", card, {158, 194}, kCardSize, ContentPaths::kPanel, kLockedCard);
    entry.img_locked = veil;
    Picture("img_lockIcon", veil->transform(), {158, 220}, {110, 110}, ContentPaths::kLock);
    Label("txt_locked", veil->transform(), {158, 110}, {280, 50}, "Locked", 36, kSoftInk);
}

// Makes one card, with its middle at `offset` from the group's centre. The click target is the
// card image and not the outer rectangle, so the button is added there.
GalleryLevel* BuildEntry(Transform* group, int id, glm::vec2 offset, ScrollRect* list) {
    RectTransform* rect =
        FromCentre(("GalleryLevel" + std::to_string(id)).c_str(), group, offset, kCardSize);
    rect->SetPivot({0.5f, 0.5f});
    GameObject* object = rect->gameObject();
    // The id first: the entry loads its record as it wakes.
    auto* entry = object->AddComponent<GalleryLevel>();
    entry->ID = id;
    entry->scroll = list;

    UiImage* card = RoundedPanel("img_card", rect->transform(), {158, 194}, kCardSize,
                                 ContentPaths::kPanel, kCard);
    card->SetRaycastTarget(true);
    auto* button = card->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(card);
    entry->btn_galleryLevell = button;
    Transform* at = card->transform();
    // The order sets what covers what: the photo goes over the label, the lock over both, and the
    // badges come last so that they stay readable on a locked card.
    BuildLabel(*entry, at, id);
    BuildPhotoFrame(*entry, at);
    BuildLock(*entry, at);
    BuildBadges(*entry, at);
    return entry;
}

/// The group's rectangle hangs from the content's top by its bottom edge, at `top` below it.
GalleryLevelGroup* BuildGroup(Transform* content, int index, int firstId, int count, float top,
                              ScrollRect* list, float& height) {
    // Rounds up so that a part-filled last row gets its full height: 10 cards make (10 + 2) / 3 =
    // 4 rows, and the group is 170 + 4 * 420 + 40 = 1890 high.
    int rows = (count + kColumns - 1) / kColumns;
    height = kGroupHeader + rows * kRowStep + kGroupFooter;
    RectTransform* rect = RectTransform::Create("group" + std::to_string(index), content);
    // Anchored to the content's top with the pivot at the bottom, the group needs a negative y of
    // `top` plus its own height: 20 and 1890 give -1910, which puts its upper edge 20 below the
    // content's top.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, -(top + height)});
    rect->SetSizeDelta({1040, height});
    auto* group = rect->gameObject()->AddComponent<GalleryLevelGroup>();
    Transform* at = rect->transform();

    float headerY = height / 2 - kGroupHeader / 2 + 10;
    // Label, Picture and RoundedPanel place a widget from the parent's corner, so header widgets
    // are made at a dummy position and then placed again from the group's centre.
    auto atCentre = [](auto* widget, glm::vec2 offset, glm::vec2 size) {
        widget->rectTransform()->Place({0.5f, 0.5f}, offset, size);
    };
    atCentre(
        RoundedPanel("img_groupBand", at, {0, 0}, {980, 110}, ContentPaths::kPanel, kHeaderBand),
        {0, headerY}, {980, 110});
    Text* title = Label("txt_groupTitle", at, {0, 0}, {560, 80}, kGroupTitles[index], 52, kCream);
    // The first group has no lock or counter, so its title takes the middle and its txt_Num is
    // left unset. In the others the title moves left to make room for both.
    if (index == 0) {
        atCentre(title, {0, headerY}, {560, 80});
    } else {
        title->SetAlignment(TextAnchor::MiddleLeft);
        atCentre(title, {-170, headerY}, {560, 80});
        atCentre(Picture("img_groupLock", at, {0, 0}, {60, 60}, ContentPaths::kLock),
                 {290, headerY}, {60, 60});
        Text* counter = Label("txt_Num", at, {0, 0}, {150, 70}, "0/0", 46, kCream);
        atCentre(counter, {400, headerY}, {150, 70});
        group->txt_Num = counter;
    }
    for (int i = 0; i < count; ++i) {
        int column = i % kColumns;
        int row = i / kColumns;
        // Columns fall at -340, 0 and 340. In a group 1890 high the first row is at 945 - 170 -
        // 210 = 565 and the fourth at -695, which leaves the 40-unit footer under the last row's
        // slot.
        glm::vec2 offset{(column - 1) * kColumnStep,
                         height / 2 - kGroupHeader - kRowStep / 2 - row * kRowStep};
        group->galleryLevels.push_back(BuildEntry(at, firstId + i, offset, list));
    }
    return group;
}

void BuildList(GalleryPanel& panel, Transform* parent) {
    RectTransform* viewport = Placed("scroll_gallery", parent, kViewportCentre, kViewportSize);
    // Takes the drags that start between the cards.
    viewport->gameObject()->AddComponent<UiImage>()->SetColor(kBackdrop.WithAlpha(0));
    auto* list = viewport->gameObject()->AddComponent<ScrollRect>();
    // The viewport's middle lies 645 units below its top edge, hence the negative sign.
    panel.viewPortTopToCenterOffset = -kViewportSize.y / 2;

    RectTransform* content = RectTransform::Create("contentRect", viewport);
    // Stretched across the viewport and fixed to its top, so the size delta set at the end is 0 in
    // width and the full height in y, and the content grows downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    list->SetContent(content);
    panel.contentRect = content;

    // These sizes stand when the setting can't be loaded; otherwise its first two counts replace
    // them.
    std::vector<int> sizes{10, 10};
    if (auto setting = ResourcesManager::Load<GallerySetting>(GallerySetting::kPath)) {
        sizes = {setting->groupLevelCount[0], setting->groupLevelCount[1]};
    }
    // The last group takes what remains of the 32 levels: 10 and 10 leave 12. If the first two
    // already use them up, the clamp gives 0 and the loop skips the group.
    sizes.push_back(std::max(0, kLevelCount - sizes[0] - sizes[1]));
    float top = 20;
    int firstId = 1;
    for (int index = 0; index < 3; ++index) {
        // An empty group gets no header and no entry in panel.groups, so an index in that list
        // need not match the group number.
        if (sizes[static_cast<size_t>(index)] <= 0) {
            continue;
        }
        float height = 0;
        panel.groups.push_back(BuildGroup(content->transform(), index, firstId,
                                          sizes[static_cast<size_t>(index)], top, list, height));
        // Both running values move on only after a group is built: with sizes 10, 10 and 12 the
        // first ids are 1, 11 and 21, and the tops 20, 1910 and 3800.
        firstId += sizes[static_cast<size_t>(index)];
        top += height;
    }
    content->SetSizeDelta({0, top + 20});
}

void BuildHeader(Transform* parent) {
    // Left of the coin counter, which sits in the top-right corner over every panel.
    Label("txt_title", parent, {340, 1790}, {600, 110}, "My Rug Gallery", 72, kInk);
    Label("txt_subtitle", parent, {340, 1712}, {600, 50}, "Tap a rug to tuft it", 38, kSoftInk);
    // Nine stitches, 50 wide on a step of 90, run from 180 to 900 and so are centred on 540.
    for (int i = 0; i < 9; ++i) {
        Block("img_stitch", parent, {180 + i * 90.0f, 1664}, {50, 8}, kStitch);
    }
}

void BuildDressUpButton(GalleryPanel& panel, Transform* parent) {
    UiImage* image =
        Picture("btn_oepnDressUp", parent, {540, 250}, {460, 130}, ContentPaths::kButtonGreen);
    image->SetRaycastTarget(true);
    Label("txt_dressUp", image->transform(), {230, 70}, {420, 100}, "Dress Up", 56, Color::white());
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    panel.btn_oepnDressUp = button;
}

void BuildGalleryPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<GalleryPanel>();
    panel->panelType = PanelType::Normal;
    // Made before the other children so that it lies behind them.
    UiImage* backdrop =
        Stretched("img_bg", root.transform())->gameObject()->AddComponent<UiImage>();
    backdrop->SetColor(kBackdrop);
    BuildHeader(root.transform());
    BuildList(*panel, root.transform());
    BuildDressUpButton(*panel, root.transform());
}

} // namespace

void RegisterGalleryPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kGalleryPanelTemplatePath, Template("GalleryPanel", BuildGalleryPanel));
}

} // namespace pc
