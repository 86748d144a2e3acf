/*
 * Plays the exhibit stage in the full game scene, from the event that starts it to the stored
 * photograph and the payment. Choosing a display object moves the rug's root onto that object and
 * makes the rug's print out of date; the print is made again only when a frame is drawn or the
 * photograph is taken. Ending the stage takes the photograph, pays, records the level and closes
 * the panel, and must do so only once. Some tests tap the panel's buttons, others raise the events
 * directly to get past locks or the panel itself.
 */
#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/image/PngBase64.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiImage.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/economy/RewardManager.h"
#include "game/exhibit/ExhibitPhotoStore.h"
#include "game/exhibit/ExhibitRugPrint.h"
#include "game/exhibit/ExhibitStageController.h"
#include "game/exhibit/ExhibitStagePanel.h"
#include "game/exhibit/ExhibitStencilBtn.h"
#include "game/exhibit/ExhibitStencilItem.h"
#include "game/exhibit/ExihibitStencilBGColor.h"
#include "game/exhibit/PhotoCard.h"
#include "game/flow/RewardItem.h"
#include "game/flow/VcamController.h"
#include "game/scenes/GameSceneFixture.h"

namespace pc::test {
namespace {

/// The game scene with its exhibit started (as the grass stage starts it) and the panel slid in.
class ExhibitStageTest : public GameSceneFixture {
protected:
    void SetUp() override {
        StartSdk();
        // An assert inside LoadGameScene returns only from that function; the wrapper stops SetUp
        // too, before the controller is looked up in a half-loaded scene.
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
        exhibit = ExhibitStageController::Instance();
        ASSERT_NE(exhibit, nullptr);
        // The stages before have closed their panels by the time the exhibit starts.
        UIManager::Instance().CloseNormalUI(PanelName::PaintStagePanel);
        EventCenter::Instance().Invoke(MyEventType::OnExhibitStageStart);
        // Gives the panel time to finish sliding in, since taps aim at where its buttons are on
        // screen.
        Frames(30);
        GameObject* panelObject = GameObject::Find("ExhibitStagePanel");
        ASSERT_NE(panelObject, nullptr);
        panel = panelObject->GetComponent<ExhibitStagePanel>();
    }

    ExhibitStencilItem* Item(int id) { return exhibit->allStencilItems[id].Get(); }
    ExhibitStencilBtn* Button(int id) { return panel->allStencilBtns[id].Get(); }
    ParticleSystem* Smoke() { return exhibit->vfx_smoke.Get(); }
    std::string ButtonPath(int id) { return fmt::format("choosePanelBase/StencilBtn_{}", id); }
    GameDataModel& Data() { return *ModelManager::GetModel<GameDataModel>(); }
    // Counts the events of one type raised so far, including those from SetUp.
    int Raised(MyEventType type) {
        const auto& raised = EventCenter::Instance().raised();
        return static_cast<int>(std::ranges::count_if(
            raised, [type](const EventCenter::RaisedEvent& event) { return event.type == type; }));
    }
    // Ends the stage by its event, without the Done button. The button's own guard against a
    // second tap is therefore not involved, and confirming twice tests the controller alone.
    void Confirm() {
        EventCenter::Instance().Invoke(MyEventType::OnExhibitStageEnd, 0);
        Frames(3);
    }
    /// The stored photograph of the current level, decoded.
    PngDecoded StoredPhoto() {
        // Reads the picture back from the preferences under the current level's key, so it covers
        // the encoding and the storing as well as the camera.
        return PngBase64::Decode(PlayerPrefs::GetString(ExhibitPhotoStore::Key(main->curLevelId)));
    }
    /// What the display object shown looks like to its shown-object test: active, with the rug's
    /// root on its anchor.
    void ExpectShown(int id) {
        // Every object is checked, not just the chosen one, so a previous object left active is
        // caught.
        for (int other = 0; other < static_cast<int>(exhibit->allStencilItems.size()); ++other) {
            EXPECT_EQ(Item(other)->gameObject()->activeSelf(), other == id) << other;
        }
        // The anchor must belong to the same object as the index below, or the rug would lie on an
        // object that is hidden.
        EXPECT_EQ(exhibit->grassPlaneRoot->parent(), Item(id)->grassPlaneOrinPos.Get());
        EXPECT_EQ(exhibit->curChooseId(), id);
    }

    // Both pointers belong to the scene and are looked up again for each test.
    ExhibitStageController* exhibit = nullptr;
    ExhibitStagePanel* panel = nullptr;
};

TEST_F(ExhibitStageTest, TheStageOpensOnTheCushionWithTheRugPrintedOnItUnderCameraEight) {
    ExpectShown(0);
    EXPECT_TRUE(exhibit->isOnExhibitStage);
    EXPECT_TRUE(main->exhibitStageBase->activeInHierarchy());
    EXPECT_FALSE(main->grassStageBase->activeSelf());
    EXPECT_EQ(VcamController::Instance()->allVcams[8]->priority(), 11);
    // Zero offset and unit scale relative to the anchor: the rug takes its place and size from the
    // object it is hung on, with nothing left over from the grass stage.
    EXPECT_EQ(exhibit->grassPlaneRoot->localPosition(), glm::vec3(0));
    EXPECT_EQ(exhibit->grassPlaneRoot->localScale(), glm::vec3(1));
    // The print is the object's size and stands where the object does.
    const std::shared_ptr<Sprite>& print =
        exhibit->grassPlaneRoot->gameObject()->GetComponent<SpriteRenderer>()->sprite();
    ASSERT_NE(print, nullptr);
    // Equal sizes let the print lie over the object's picture without any scaling of its own.
    EXPECT_EQ(print->size(), Item(0)->objectSprite->size());
    // ... and the live camera draws it.
    DrawList list;
    WorldRenderer().Render(*Camera::main(), list);
    EXPECT_TRUE(std::ranges::any_of(list.items, [&print](const DrawItem& item) {
        const auto* triangles = std::get_if<DrawTriangles>(&item);
        return triangles != nullptr && triangles->texture == print->texture();
    }));
    // The pose is picked at random from 0 to 5, so tests use randIdx and never a fixed pose.
    EXPECT_GE(exhibit->randIdx, 0);
    EXPECT_LT(exhibit->randIdx, 6);
    EXPECT_EQ(exhibit->sp_bg->color(), exhibit->bgColor);
    EXPECT_TRUE(OnScreen(panel->gameObject()));
    EXPECT_EQ(Button(0)->img_frame->color(), panel->choosenColor);
}

TEST_F(ExhibitStageTest, ChoosingTheShownObjectChangesNothingAndAnotherMovesTheRugInASmokePuff) {
    std::shared_ptr<Sprite> before =
        exhibit->grassPlaneRoot->gameObject()->GetComponent<SpriteRenderer>()->sprite();
    // Object 0 is already shown. The tap must cause no smoke, and the sprite must stay the same
    // instance, not merely look alike.
    Tap(ButtonPath(0));
    Frames(2);
    ExpectShown(0);
    EXPECT_FALSE(Smoke()->isPlaying());
    EXPECT_EQ(Button(0)->img_frame->color(), panel->choosenColor);
    EXPECT_EQ(exhibit->grassPlaneRoot->gameObject()->GetComponent<SpriteRenderer>()->sprite(),
              before);

    // Raised directly because stencil 3 starts locked and a tap on its button would not switch to
    // it.
    EventCenter::Instance().Invoke(MyEventType::ChangeExhibitStencil, 3);
    ExpectShown(3);
    EXPECT_TRUE(Smoke()->isPlaying());
    EXPECT_EQ(Button(3)->img_frame->color(), panel->choosenColor);
    EXPECT_EQ(Button(0)->img_frame->color(), Color::white());
    EXPECT_NE(exhibit->grassPlaneRoot->gameObject()->GetComponent<SpriteRenderer>()->sprite(),
              before);
}

// The print is made for what is seen: when a frame draws it or the photograph takes it, and
// not for a display object tried and left while nothing was drawn.
TEST_F(ExhibitStageTest, TheRugIsPrintedWhenDrawnOrPhotographedNotForEachObjectTried) {
    auto* print = exhibit->grassPlaneRoot->gameObject()->GetComponent<ExhibitRugPrint>();
    ASSERT_NE(print, nullptr);
    // Starting the stage may already have made prints, so the checks below count from here.
    const int before = print->printsMade();
    EventCenter::Instance().Invoke(MyEventType::ChangeExhibitStencil, 3);
    Frames(2);
    EventCenter::Instance().Invoke(MyEventType::ChangeExhibitStencil, 5);
    Frames(2);
    // Objects 3 and 5 were both shown for two frames and neither was printed: Frames advances the
    // game without building a draw list.
    EXPECT_EQ(print->printsMade(), before);

    // A drawn frame shows the print of the object shown, made once however often it is drawn.
    auto drawnPrint = [] {
        DrawList list;
        WorldRenderer().Render(*Camera::main(), list);
        return list;
    };
    // The first drawing makes the print and the second reuses it, so the count rises by one. It is
    // object 5's print; object 3 never got one.
    DrawList first = drawnPrint();
    drawnPrint();
    EXPECT_EQ(print->printsMade(), before + 1);
    const std::shared_ptr<Sprite>& shown =
        exhibit->grassPlaneRoot->gameObject()->GetComponent<SpriteRenderer>()->sprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), Item(5)->objectSprite->size());
    EXPECT_TRUE(std::ranges::any_of(first.items, [&shown](const DrawItem& item) {
        const auto* triangles = std::get_if<DrawTriangles>(&item);
        return triangles != nullptr && triangles->texture == shown->texture();
    }));

    // Another object tried and confirmed with no frame drawn: the photograph prints it first.
    EventCenter::Instance().Invoke(MyEventType::ChangeExhibitStencil, 0);
    // Going back to object 0 only marks the print as out of date, so the count has not moved yet.
    EXPECT_EQ(print->printsMade(), before + 1);
    Confirm();
    // One more than before Confirm: the photograph had to print object 0 itself, because no frame
    // was drawn in between. Without that step it would show object 5's print.
    EXPECT_EQ(print->printsMade(), before + 2);
    EXPECT_TRUE(StoredPhoto().ok());
}

TEST_F(ExhibitStageTest, ConfirmingTwiceStoresOnePhotographAndPaysOnce) {
    int levels = Data().LevelCount;
    int coins = Data().CoinCount;
    Confirm();
    EXPECT_FALSE(exhibit->isOnExhibitStage);
    PngDecoded photo = StoredPhoto();
    ASSERT_TRUE(photo.ok()) << photo.error;
    // The picture has the render texture's full size; nothing is cropped or scaled on the way to
    // storage.
    EXPECT_EQ(photo.image.width, exhibit->photoRt->width());
    EXPECT_EQ(photo.image.height, exhibit->photoRt->height());
    // Replaces the photograph with a marker, which a second photograph would overwrite.
    PlayerPrefs::SetString(ExhibitPhotoStore::Key(main->curLevelId), "kept");

    Confirm();
    EXPECT_EQ(PlayerPrefs::GetString(ExhibitPhotoStore::Key(main->curLevelId)), "kept");
    // Measured from before the first Confirm, so these are totals for both: one level and 80
    // coins, not two and 160.
    EXPECT_EQ(Data().LevelCount, levels + 1);
    EXPECT_EQ(Data().CoinCount, coins + 80);
    EXPECT_EQ(std::ranges::count(Data().CompeleteLevelIndexArray, main->curLevelId), 1);

    // The card of the shown object and the pose, in the backdrop's colour; the panel is gone.
    GameObject* card = GameObject::Find(fmt::format("PhotoCase_baozhen_{}", exhibit->randIdx));
    // The card's name joins the object and the pose, so finding it shows that both were used to
    // pick it.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetComponent<PhotoCard>()->img_bg->color(), exhibit->bgColor);
    // The panel slides out before it is switched off, so it is still active right after Confirm.
    Frames(30);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(ExhibitStageTest, ThePhotographShowsTheExhibitInTheCardOverTheBackdropColour) {
    Confirm();
    PngDecoded photo = StoredPhoto();
    ASSERT_TRUE(photo.ok()) << photo.error;
    const Image& image = photo.image;
    auto pixel = [&image](int x, int y) {
        // Rows follow one another from the top, four bytes to a pixel. In a picture 200 wide,
        // pixel (4, 4) starts at byte (4 * 200 + 4) * 4 = 3216.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    };
    auto near = [](const Color& a, const Color& b) {
        // Allows about five steps of 255 on each channel, for colours rounded on their way into
        // bytes.
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
               std::abs(a.b - b.b) < 0.02f;
    };
    // Top row: the backdrop colour around the card; the window's middle: the display object,
    // which is neither the backdrop colour nor the card's white.
    EXPECT_TRUE(near(pixel(4, 4), exhibit->bgColor));
    // Given as shares of the picture, 33% across and 45% down, so the point stays on the display
    // object when the photograph's size changes but has to move if the card's layout does.
    int displayX = image.width * 33 / 100;
    int displayY = image.height * 45 / 100;
    EXPECT_FALSE(near(pixel(displayX, displayY), exhibit->bgColor));
    EXPECT_FALSE(near(pixel(displayX, displayY), Color::white()));
}

TEST_F(ExhibitStageTest, AReplayOverwritesThePhotographKeepsTheCompletionListAndPaysAgain) {
    // Marks the level as completed before it is played, which makes this run a replay.
    Data().CompeleteLevelIndexArray = {main->curLevelId};
    PlayerPrefs::SetString(ExhibitPhotoStore::Key(main->curLevelId), "old");
    int levels = Data().LevelCount;
    int coins = Data().CoinCount;
    Confirm();
    // The marker "old" is not a PNG, so a picture that decodes proves it was overwritten.
    EXPECT_TRUE(StoredPhoto().ok());
    // The whole list is compared, so a second entry for the same level fails. The level count and
    // the coins still go up, as on a first play.
    EXPECT_EQ(Data().CompeleteLevelIndexArray, std::vector<int32_t>{main->curLevelId});
    EXPECT_EQ(Data().LevelCount, levels + 1);
    EXPECT_EQ(Data().CoinCount, coins + 80);
}

TEST_F(ExhibitStageTest, AMissingPhotoCardIsLoggedAndEverythingElseStillHappens) {
    // Poses end at 5, so the card's name leads to nothing. The photograph, the coins, the
    // completed level and the settle panel must not depend on finding it.
    exhibit->randIdx = 9; // no card of that pose
    int coins = Data().CoinCount;
    Confirm();
    EXPECT_TRUE(Log::Contains(ExhibitStageController::kNoPhotoCaseLog, LogLevel::Error));
    EXPECT_TRUE(StoredPhoto().ok());
    EXPECT_EQ(Data().CoinCount, coins + 80);
    EXPECT_EQ(std::ranges::count(Data().CompeleteLevelIndexArray, main->curLevelId), 1);
    const std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
    EXPECT_NE(std::ranges::find(open, "GameSettlePanel"), open.end());
}

TEST_F(ExhibitStageTest, ALockedStencilWithoutAVideoStaysLockedAndStencilZeroIsNeverLocked) {
    ASSERT_FALSE(Button(3)->isUnlock);
    EXPECT_TRUE(OnScreen(Button(3)->videoImage));
    // With no reward earned, the tap must leave three things alone: the object shown, the button's
    // flag and the stored record.
    Tap(ButtonPath(3));
    Frames(5);
    ExpectShown(0);
    EXPECT_FALSE(Button(3)->isUnlock);
    EXPECT_FALSE(Button(3)->rewardItem->isUnlock());

    // Stencil 0 carries no badge whatever its record says.
    Button(0)->rewardItem = Button(3)->rewardItem;
    // Button 0 now holds a record known to be locked, so being unlocked can only come from its id.
    Button(0)->Refresh();
    EXPECT_TRUE(Button(0)->isUnlock);
    EXPECT_FALSE(Button(0)->videoImage->activeSelf());
}

TEST_F(ExhibitStageTest, ARewardedUnlockShowsTheStencilAndKeepsItUnlocked) {
    PlayerPrefs::SetInt("IsShowAD", 0); // no video to earn it by: the reward is paid at once
    Tap(ButtonPath(3));
    Frames(2);
    ExpectShown(3);
    EXPECT_TRUE(Button(3)->isUnlock);
    EXPECT_FALSE(Button(3)->videoImage->activeSelf());
    // The unlock is stored under the record's own key, not just held in the button's flag, and so
    // outlasts the panel.
    EXPECT_EQ(PlayerPrefs::GetInt(Button(3)->rewardItem->PrefsKey()), 1);
    // The next entry re-reads the record and keeps it unlocked.
    panel->OnExit();
    // Lets the panel finish leaving before it is entered again.
    Frames(30);
    panel->OnEnter();
    EXPECT_TRUE(Button(3)->isUnlock);
}

TEST_F(ExhibitStageTest, ButtonsBeyondTheExhibitRecordsAreHidden) {
    size_t records = RewardManager::Instance().GetAllExhibitItems().size();
    GameObject* root = GameObject::Create("SparePanel");
    // Kept inactive while the buttons are added, so the panel starts up at SetActive(true) with
    // its list complete; started earlier, it would find no buttons to set up.
    root->SetActive(false);
    auto* spare = root->AddComponent<ExhibitStagePanel>();
    // Two buttons more than there are records: ids up to records - 1 must stay visible and the
    // last two must be hidden.
    for (int id = 0; id < static_cast<int>(records) + 2; ++id) {
        auto* button =
            GameObject::Create("Btn", root->transform())->AddComponent<ExhibitStencilBtn>();
        button->id = id;
        spare->allStencilBtns.push_back(button);
    }
    root->SetActive(true);
    for (size_t k = 0; k < spare->allStencilBtns.size(); ++k) {
        EXPECT_EQ(spare->allStencilBtns[k]->gameObject()->activeSelf(), k < records) << k;
    }
    EXPECT_EQ(spare->allStencilBtns[1]->rewardItem,
              RewardManager::Instance().GetAllExhibitItems()[1]);
}

TEST_F(ExhibitStageTest, DoneEndsTheStageOnceAndFeelItOnlyRaisesItsEvent) {
    Tap("btn_feel");
    EXPECT_EQ(Raised(MyEventType::CloseRewardPanel), 1);
    EXPECT_TRUE(exhibit->isOnExhibitStage);

    // Once Done has been tapped the panel must ignore further taps: the second Done raises no
    // second end event, and the stencil tap cannot change the object while the photograph is being
    // taken.
    Tap("btn_done");
    Tap("btn_done");
    Tap(ButtonPath(2));
    Frames(3);
    EXPECT_EQ(Raised(MyEventType::OnExhibitStageEnd), 1);
    EXPECT_EQ(Raised(MyEventType::ChangeExhibitStencil), 0);
}

} // namespace
} // namespace pc::test
