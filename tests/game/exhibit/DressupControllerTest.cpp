/*
 * Checks how the outfit travels between its stored string, the controller's four indices and the
 * materials on the two copies of the model. The stored string is read while the scene starts, so a
 * test that needs one writes it before Build. DressUp alone changes only the model; the indices
 * are what the S key writes back. The drawing test goes one step further and looks for the worn
 * colours in the draw lists and in the portrait's pixels.
 */
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameDataModel.h"
#include "game/core/ResourcesManager.h"
#include "game/exhibit/DressupFixture.h"
#include "game/exhibit/WomanControl.h"
#include "game/flow/ContentPaths.h"

namespace pc::test {
namespace {

// One stored value with the outfit it must lead to, in the order hair, bottom, top, skin.
struct StoredOutfitCase {
    const char* what;
    // nullopt leaves the key unset, which is a different start from storing a string.
    std::optional<std::string> stored;
    DressupController::Outfit worn;
    /// The error lines expected, in full; none for a sound value.
    std::vector<std::string> errors;
    // GoogleTest finds this function by argument lookup and prints the case's description instead
    // of its raw bytes.
    friend void PrintTo(const StoredOutfitCase& c, std::ostream* out) { *out << c.what; }
};

class StoredOutfitTest : public DressupFixture,
                         public ::testing::WithParamInterface<StoredOutfitCase> {};

TEST_P(StoredOutfitTest, IsPutOnBothCopiesAtTheStart) {
    const StoredOutfitCase& c = GetParam();
    if (c.stored) {
        PlayerPrefs::SetString(DressupController::kStoreKey, *c.stored);
    }
    Build();
    EXPECT_EQ(controller->itemsIndex, c.worn) << c.what;
    // The indices and the materials are checked apart: the controller could hold the right numbers
    // without having dressed both copies.
    ExpectWears(c.worn);
    for (const std::string& error : c.errors) {
        EXPECT_TRUE(Log::Contains(error, LogLevel::Error)) << c.what << ": " << error;
    }
    if (c.errors.empty()) {
        EXPECT_FALSE(Log::Contains("", LogLevel::Error)) << c.what;
    }
}

// Damage is handled at two levels. A string that does not parse, or has too few indices, gives up
// the whole outfit: "2|1" becomes 0, 0, 0, 0, not 2, 1, 0, 0. With four readable indices only the
// bad slots fall back: "3|9|0|-1" keeps hair 3, while bottom 9 and skin -1 become 0 and each logs
// its own line. Test names use the index because GoogleTest allows no spaces or punctuation in
// them.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredOutfitTest,
    ::testing::Values(
        StoredOutfitCase{"nothing stored: item 0 of each class", std::nullopt, {0, 0, 0, 0}, {}},
        StoredOutfitCase{"hair|bottom|top|skin", "3|1|0|2", {3, 1, 0, 2}, {}},
        StoredOutfitCase{"not numbers",
                         "blue|wool",
                         {0, 0, 0, 0},
                         {fmt::format(GameDataModel::kDamagedListLog, "DressUpChoose")}},
        StoredOutfitCase{"too few indices",
                         "2|1",
                         {0, 0, 0, 0},
                         {fmt::format(DressupController::kDamagedOutfitLog, "2|1")}},
        StoredOutfitCase{"items no longer in the content",
                         "3|9|0|-1",
                         {3, 0, 0, 0},
                         {fmt::format(DressupController::kMissingItemLog, "bottom", 9, 0),
                          fmt::format(DressupController::kMissingItemLog, "skin", -1, 0)}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class DressupControllerTest : public DressupFixture {};

TEST_F(DressupControllerTest, DressUpChangesTheItemsSlotOnBothCopiesAndLeavesTheOutfit) {
    Build();
    // No slot is passed: the item itself decides where it goes. Skin 2 and top 3 end up in the
    // last and third places of 0, 0, 3, 2.
    controller->DressUp(*Items(DressupController::kSkin)[2]);
    controller->DressUp(*Items(DressupController::kTop)[3]);
    ExpectWears({0, 0, 3, 2});
    EXPECT_EQ(controller->itemsIndex, (DressupController::Outfit{0, 0, 0, 0}));
}

TEST_F(DressupControllerTest, TheSKeyStoresTheOutfit) {
    Build();
    controller->itemsIndex = {2, 1, 3, 0};
    // Proves that building the scene stores nothing, so the value found below was written by the
    // key press.
    EXPECT_FALSE(PlayerPrefs::HasKey(DressupController::kStoreKey));
    Input::InjectKey(KeyCode::S, true);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString(DressupController::kStoreKey), "2|1|3|0");
}

/// The triangles drawn with `sprite`'s texture, through `camera`.
std::vector<DrawTriangles> DrawnWith(const Camera& camera, const std::string& sprite) {
    // Triangles are matched by texture identity, not by name, so they are found only if the model
    // draws with the very texture this load returns.
    auto texture = ResourcesManager::Load<Sprite>(sprite)->texture();
    DrawList list;
    WorldRenderer().Render(camera, list);
    std::vector<DrawTriangles> drawn;
    for (const DrawItem& item : list.items) {
        if (const auto* triangles = std::get_if<DrawTriangles>(&item);
            triangles != nullptr && triangles->texture == texture) {
            drawn.push_back(*triangles);
        }
    }
    return drawn;
}

// Hair, top and skin are set to items other than 0, so the colours looked for below are not those
// of the default outfit.
TEST_F(DressupControllerTest, TheModelIsDrawnInThePoseAskedForInTheWornItemsColours) {
    PlayerPrefs::SetString(DressupController::kStoreKey, "1|0|2|3");
    Build();
    GameObject* eye = GameObject::Create("camera");
    // Sixteen units back along z from the scene's copy, so that this copy is the one in view.
    eye->transform()->SetPosition(objects.woman.root->transform()->position() +
                                  glm::vec3(0, 0, -16));
    auto* camera = eye->AddComponent<Camera>();
    camera->isMain = true;

    objects.woman.control->ChangeWomanPose(4);
    Frames(1);
    auto hair = Items(DressupController::kHair)[1];
    auto skin = Items(DressupController::kSkin)[3];
    std::vector<DrawTriangles> drawnHair = DrawnWith(*camera, ContentPaths::ModelPart(4, "hair"));
    // Exactly one match also shows that the photograph's copy, which holds the same pose, is not
    // drawn by this camera.
    ASSERT_EQ(drawnHair.size(), 1u) << "the scene's copy shows pose 4's hair";
    // The item's colour reaches the draw list as vertex colour, while the texture depends on the
    // pose alone.
    EXPECT_EQ(drawnHair[0].vertices[0].color, hair->materials[0]->color());
    std::vector<DrawTriangles> drawnFace = DrawnWith(*camera, ContentPaths::ModelPart(4, "face"));
    ASSERT_EQ(drawnFace.size(), 1u);
    // A skin item carries two materials: 0 for the body and 1 for the face.
    EXPECT_EQ(drawnFace[0].vertices[0].color, skin->materials[1]->color());
    EXPECT_TRUE(DrawnWith(*camera, ContentPaths::ModelPart(0, "hair")).empty()) << "pose 0 is gone";

    // The photograph's copy took the pose too: the character camera sees her in it.
    WomanControl& control = *objects.woman.control;
    ASSERT_TRUE(control.characterCamera);
    EXPECT_EQ(DrawnWith(*control.characterCamera, ContentPaths::ModelPart(4, "hair")).size(), 1u);
    // With the scene's copy switched off, the hair found in the portrait has to come from the
    // photograph's copy.
    objects.woman.root->SetActive(false);
    control.CharacterCameraRender();
    const Texture2D& portrait = *control.characterTexture->texture();
    Color want = hair->materials[0]->color();
    int hairPixels = 0;
    // Every second pixel in both directions is read, a quarter of the picture, so more than 100
    // hits stand for roughly 400 pixels of hair.
    for (int y = 0; y < portrait.height(); y += 2) {
        for (int x = 0; x < portrait.width(); x += 2) {
            Color p = portrait.GetPixel(x, y);
            float distance =
                std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b);
            // Only nearly opaque pixels count, and the three channel differences together must
            // stay below 0.1, which leaves out soft edges blended with what lies behind.
            hairPixels += p.a > 0.9f && distance < 0.1f ? 1 : 0;
        }
    }
    EXPECT_GT(hairPixels, 100) << "the portrait shows her hair in its colour";
}

TEST_F(DressupControllerTest, APoseOutsideTheSixIsLoggedAndChangesNothing) {
    Build();
    auto before = objects.woman.dressup->mr_Hair->sprite();
    // Poses run from 0 to 5, so 6 is the first index past the end.
    objects.woman.dressup->ShowPose(6);
    EXPECT_EQ(objects.woman.dressup->mr_Hair->sprite(), before);
    EXPECT_TRUE(Log::Contains(fmt::format(DressupWomanControl::kBadPoseLog, 6), LogLevel::Error));
}

} // namespace
} // namespace pc::test
