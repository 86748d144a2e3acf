/*
 * Checks that a photo card built from a generated template is an independent copy that shows the
 * template's picture and colour. The fixture puts a panel on a canvas, and each test loads the
 * template through the resource cache and instantiates cards under that panel. Colours are changed
 * on a card's own image, then compared with the template loaded again.
 */
#include "game/exhibit/PhotoCard.h"

#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/GeneratedContentFixture.h"
#include "game/flow/PhotoCase.h"

namespace pc::test {
namespace {

class PhotoCardTest : public GeneratedContentFixture {
protected:
    void SetUp() override {
        GeneratedContentFixture::SetUp();
        RectTransform* canvas = RectTransform::Create("UI_Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        panel = RectTransform::Create("photoUIPanel", canvas);
        panel->Place({0, 0}, {540, 960}, {600, 700});
    }

    // Each call goes through the loader again, so a later call shows whether a change to a card
    // has leaked into the cached template.
    static std::shared_ptr<PhotoCase> Card() {
        return ResourcesManager::Load<PhotoCase>(PhotoCase::PathOf(ExhibitItemType::heiban, 3));
    }

    RectTransform* panel = nullptr;
};

// Every photograph colours its own copy: the cached template, and the cards made from it before
// and after, keep the template's colour.
TEST_F(PhotoCardTest, ColouringACardLeavesTheSharedTemplateAlone) {
    std::shared_ptr<PhotoCase> photoCase = Card();
    ASSERT_TRUE(photoCase);
    const Color start = photoCase->img_bg;

    PhotoCard* first = PhotoCard::Instantiate(*photoCase, panel->transform());
    first->img_bg->SetColor(Color(0.2f, 0.6f, 0.9f, 1));
    // Made after the first card was recoloured, so a colour written through to the template would
    // show up here.
    PhotoCard* second = PhotoCard::Instantiate(*Card(), panel->transform());

    EXPECT_EQ(Card()->img_bg, start);
    EXPECT_EQ(second->img_bg->color(), start);
    EXPECT_EQ(first->img_bg->color(), Color(0.2f, 0.6f, 0.9f, 1));
    EXPECT_NE(first->img_bg.Get(), second->img_bg.Get());
}

TEST_F(PhotoCardTest, TheCardShowsItsFrameOverItsBackgroundNamedAfterItsTemplate) {
    PhotoCard* card = PhotoCard::Instantiate(*Card(), panel->transform());
    Frames(1);
    EXPECT_EQ(card->gameObject()->name(), "PhotoCase_heiban_3");
    EXPECT_EQ(card->exhibitItemType, ExhibitItemType::heiban);
    EXPECT_EQ(card->ID, 3);
    EXPECT_TRUE(OnScreen(card->img_bg));
    EXPECT_TRUE(OnScreen(card->rawImage));
    EXPECT_EQ(card->rawImage->texture(), Card()->rawImage);
    // Siblings in a canvas are drawn in order, so the higher index puts the picture on top of the
    // background.
    EXPECT_GT(card->rawImage->transform()->GetSiblingIndex(),
              card->img_bg->transform()->GetSiblingIndex());
}

} // namespace
} // namespace pc::test
