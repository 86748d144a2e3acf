/*
 * Builds a photo card's object tree from a PhotoCase: a root with the PhotoCard component and two
 * children, the background and the frame picture, all stretched over their parent. The template is
 * only read, so recolouring a card through img_bg leaves the template alone.
 */
#include "game/exhibit/PhotoCard.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/flow/PhotoCase.h"
#include "game/flow/RecordEnum.h"

namespace pc {

namespace {

RectTransform* Filling(std::string name, Transform* parent) {
    RectTransform* rect = RectTransform::Create(std::move(name), parent);
    rect->Stretch();
    return rect;
}

} // namespace

PhotoCard* PhotoCard::Instantiate(const PhotoCase& photoCase, Transform* parent) {
    std::string_view type = EnumName(photoCase.exhibitItemType, kExhibitItemTypeNames);
    RectTransform* root = Filling(fmt::format("PhotoCase_{}_{}", type, photoCase.ID), parent);
    auto* card = root->gameObject()->AddComponent<PhotoCard>();
    card->exhibitItemType = photoCase.exhibitItemType;
    card->ID = photoCase.ID;

    auto* background = Filling("img_bg", root->transform())->gameObject()->AddComponent<UiImage>();
    background->SetColor(photoCase.img_bg);
    // Neither picture takes pointer hits, so the card does not block touches meant for the UI
    // beneath it.
    background->SetRaycastTarget(false);
    card->img_bg = Ref<UiImage>(background);

    // Created after the background, because later siblings are drawn on top.
    auto* frame = Filling("rawImage", root->transform())->gameObject()->AddComponent<RawImage>();
    frame->SetTexture(photoCase.rawImage);
    frame->SetRaycastTarget(false);
    card->rawImage = Ref<RawImage>(frame);
    return card;
}

} // namespace pc
