/*
 * Drives the gallery panel through the UI manager, event centre and player preferences, and checks
 * what its entries show, load, release and hand on when pressed. A test first sets progress:
 * Complete and CompleteAll store photos under the level ids and put the ids into the game data
 * model. Open then shows the panel and runs the frames its entries need, Show scrolls one into
 * view, and Press taps it. Tests that change progress or photos later close and reopen the panel,
 * because they check what an opening makes of the new state.
 */
#include <cmath>
#include <memory>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "common/GameTest.h"
#include "common/OnScreen.h"
#include "engine/base/Log.h"
#include "engine/image/PngBase64.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/GalleryLevelGroup.h"
#include "game/flow/GalleryPanel.h"
#include "game/flow/LevelCase.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/PanelTemplates.h"
#include "game/services/AdMediation.h"
#include "sdk/AdNetwork.h"

namespace pc::test {
namespace {

/// The real gallery over the generated content (groups of 10, 10 and 12 levels opening at 0,
/// 5 and 12 completions; level 8 costs 100 coins, level 10 a video).
class GalleryTest : public GameSceneFixture {
protected:
    void SetUp() override {
        UseGeneratedContent();
        // Tests change coins and completed levels by writing through this pointer, so it has to be
        // the model registered with the manager, not a copy.
        data = ModelManager::GetModel<GameDataModel>();
        StartSdk();
    }

    /// A small picture of one colour, stored as the exhibit stage stores a photo.
    static std::string Photo(uint8_t red, int side = 4) {
        Image image{side, side, {}};
        // Four bytes go in per pixel, so the default side of 4 gives 16 pixels and 64 bytes.
        for (int i = 0; i < side * side; ++i) {
            image.rgba.insert(image.rgba.end(), {red, 90, 60, 255});
        }
        return PngBase64::Encode(image);
    }

    /// A photo of the exhibit stage's size, its columns alternately black and white (a filter
    /// shrinks it to grey, picking pixels to black or white), encoded once.
    static const std::string& FullSizePhoto() {
        // The function-local static is built on the first call and reused by later callers in the
        // same process, which spares repeated encoding of a large picture.
        static const std::string text = [] {
            Image image{540, 960, {}};
            // Reserves 2,073,600 bytes up front, so the half million small inserts below never
            // make the vector grow.
            image.rgba.reserve(540 * 960 * 4);
            for (int y = 0; y < 960; ++y) {
                for (int x = 0; x < 540; ++x) {
                    uint8_t shade = x % 2 == 0 ? 0 : 255;
                    image.rgba.insert(image.rgba.end(), {shade, shade, shade, 255});
                }
            }
            return PngBase64::Encode(image);
        }();
        return text;
    }

    // Stores a photo for each id and then replaces the whole list of completed levels. Nothing is
    // merged with an earlier list, so a test that adds level 4 passes 1, 2, 3 and 4. A photo a
    // test stored itself under one of these ids is overwritten.
    void Complete(std::vector<int32_t> ids) {
        for (int id : ids) {
            // The red value tells the photos apart and wraps in a byte: level 3 gets 60, while
            // level 13 gets 260 - 256 = 4.
            PlayerPrefs::SetString(std::to_string(id), Photo(static_cast<uint8_t>(id * 20)));
        }
        data->CompeleteLevelIndexArray = std::move(ids);
    }

    /// Every level completed: the entries in view need no level record, so the gallery opens
    /// fast.
    void CompleteAll() {
        std::vector<int32_t> ids;
        // The 32 ids cover the three groups of 10, 10 and 12 levels, so a change in the number of
        // levels has to be followed here.
        for (int id = 1; id <= 32; ++id) {
            ids.push_back(id);
        }
        Complete(ids);
    }

    // Tests read the entries straight after this returns, so the two frames must be enough for
    // those in view to load their pictures.
    GalleryPanel* Open() {
        UIManager::Instance().OpenUI(PanelName::GalleryPanel);
        Frames(2);
        return GalleryPanel::Instance();
    }
    // The panel object outlives a close: several tests go on using the pointer from their first
    // Open after closing and opening again.
    void Close() {
        UIManager::Instance().CloseNormalUI(PanelName::GalleryPanel);
        Frames(1);
    }

    // Searches the groups in order, so the gallery must have been opened before. An id no group
    // holds records a failure and gives null, which most callers use unchecked; ask for ids of the
    // catalogue.
    GalleryLevel* Entry(int id) {
        for (const auto& group : GalleryPanel::Instance()->groups) {
            for (const auto& entry : group->GalleryLevels()) {
                if (entry->ID == id) {
                    return entry.Get();
                }
            }
        }
        ADD_FAILURE() << "no entry " << id;
        return nullptr;
    }
    /// Scrolls the entry to the middle of the list and lets it come into view.
    GalleryLevel* Show(int id) {
        GalleryPanel::Instance()->JumpToGalleryLevel(id);
        Frames(1);
        return Entry(id);
    }
    // Taps at the button's scene path, so the press travels through input handling rather than
    // straight into the click handler.
    void Press(int id) { Tap(Entry(id)->btn_galleryLevell->gameObject()->path()); }
    // The count of vibrations is the sign that a press was answered: one for a press that enters a
    // level or is refused for lack of coins, none for a closed level.
    int Haptics() const { return static_cast<int>(sdk->haptics().plays().size()); }
    // Searches the whole record of raised events, so it tells whether a type was raised at least
    // once, not how often or when. A check that something has not happened must come before the
    // step that raises it.
    bool Raised(MyEventType type) const {
        for (const auto& event : EventCenter::Instance().raised()) {
            if (event.type == type) {
                return true;
            }
        }
        return false;
    }
    // Zero is the top of the list, and the value grows as the list scrolls down.
    float ContentY() const { return GalleryPanel::Instance()->contentRect->anchoredPosition().y; }

    /// What the latest choice of a level handed on: the entry and its record as the level's
    /// controller takes them.
    struct Choice {
        GalleryLevel* entry = nullptr;
        // Shares ownership, so the record can still be examined after the entry has dropped its
        // own reference.
        std::shared_ptr<LevelCase> record;
    };
    /// Listens for the choice of a level from now on.
    const Choice& ListenForChoice() {
        // The record has to be taken while the event is being delivered: once the press is over,
        // the entry's levelCase is null again.
        struct Listener : Component {
            Choice* out = nullptr;
            void OnChoose(const EventPayload& payload) {
                out->entry = payload.As<GalleryLevel>();
                out->record = out->entry ? out->entry->levelCase : nullptr;
            }
        };
        auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
        // The listener writes into a fixture member, which lasts as long as the test. The returned
        // reference therefore starts out empty and shows the choice once a level has been pressed.
        listener->out = &choice;
        EventCenter::Instance().AddListener<&Listener::OnChoose>(MyEventType::OnGalleryLevelChoose,
                                                                 listener);
        return choice;
    }

    GameDataModel* data = nullptr;
    Choice choice;
};

// Three completions give all the states at once: photos on 1 to 3, a plain label on 4, prices on 8
// and 10, and a second group still closed because it needs five.
TEST_F(GalleryTest, CompletedLevelsShowTheirPhotosTiltedAndTheOthersTheirLabelsPricesAndLocks) {
    Complete({1, 2, 3});
    Open();
    for (int id : {1, 2, 3}) {
        GalleryLevel* entry = Entry(id);
        EXPECT_TRUE(OnScreen(entry->rawImg_photo)) << id;
        ASSERT_NE(entry->rawImg_photo->texture(), nullptr) << id;
        EXPECT_EQ(entry->rawImg_photo->texture()->width(), 4);
        // An angle may be reported as 355 instead of -5. The remainder by 360 brings it to -5, and
        // the absolute value then accepts a tilt to either side.
        float tilt = std::remainder(entry->rawImgBase->transform()->localEulerAngles().z, 360.0f);
        EXPECT_NEAR(std::abs(tilt), 5, 1e-3f) << id;
        EXPECT_FALSE(OnScreen(entry->levelIDBase)) << id;
        EXPECT_FALSE(OnScreen(entry->levelTextBase)) << id;
    }
    GalleryLevel* next = Entry(4);
    EXPECT_TRUE(OnScreen(next->levelTextBase));
    EXPECT_TRUE(OnScreen(next->img_preview));
    EXPECT_FALSE(OnScreen(next->rawImgBase));
    EXPECT_FALSE(OnScreen(next->coinBase));
    EXPECT_FALSE(OnScreen(next->adBase));

    GalleryLevel* priced = Entry(8);
    EXPECT_TRUE(OnScreen(priced->coinBase));
    EXPECT_EQ(priced->txt_coinCount->text(), "100");
    // Show leaves level 10 in view for the next line too, so the missing coin price is checked on
    // an entry that is displayed.
    EXPECT_TRUE(OnScreen(Show(10)->adBase));
    EXPECT_FALSE(OnScreen(Entry(10)->coinBase));

    GalleryLevelGroup* second = GalleryPanel::Instance()->groups[1].Get();
    EXPECT_TRUE(second->IsLocked());
    EXPECT_EQ(second->txt_Num->text(), "3/5");
    GalleryLevel* locked = Entry(12);
    // The list is moved by hand here. The entry's and its group's anchored heights are negated to
    // turn them into a distance down the list, and the 600 taken off keeps the entry below the top
    // of the view.
    GalleryPanel::Instance()->contentRect->SetAnchoredY(
        -locked->GetComponent<RectTransform>()->anchoredPosition().y -
        second->GetComponent<RectTransform>()->anchoredPosition().y -
        second->GetComponent<RectTransform>()->rect().height / 2 - 600);
    Frames(1);
    EXPECT_TRUE(OnScreen(locked->img_locked));
    EXPECT_FALSE(OnScreen(locked->coinBase)) << "a closed level shows no price";
    EXPECT_FALSE(OnScreen(locked->levelTextBase));
}

// Follows the record through its life: null while the card shows its picture or price, loaded for
// the press and handed on with the event, then null again on the entry. The priced card is not
// pressed and stays without one throughout.
TEST_F(GalleryTest, ACardShowsItsPictureAndPriceWithoutTheLevelsMasksUntilItIsEntered) {
    Complete({1, 2, 3});
    Open();
    GalleryLevel* priced = Entry(8);
    GalleryLevel* next = Entry(4);
    EXPECT_TRUE(OnScreen(priced->coinBase));
    EXPECT_TRUE(OnScreen(next->img_preview));
    for (GalleryLevel* entry : {priced, next}) {
        EXPECT_EQ(entry->levelCase, nullptr) << "card " << entry->ID << " decoded its whole record";
    }

    // Listening has to begin before the press, since the listener hears of later choices alone.
    const Choice& chosen = ListenForChoice();
    Press(4);
    ASSERT_EQ(chosen.entry, next);
    ASSERT_NE(chosen.record, nullptr) << "the entered level hands on its whole record";
    EXPECT_FALSE(chosen.record->allFillMaskTex.empty());
    EXPECT_EQ(next->levelCase, nullptr) << "the entry, kept for the run, lets the record go";
    EXPECT_EQ(priced->levelCase, nullptr);
}

TEST_F(GalleryTest, ABoughtLevelShowsNoPriceAndTheCounterOpensTheGroupWithEnoughCompletions) {
    // The purchase flag is keyed by the level's two-digit number, so level 8 uses LevelCase08 and
    // level 10 uses LevelCase10.
    PlayerPrefs::SetInt("LevelCase08", 1);
    // Five is exactly what the second group asks for, which checks that the limit itself opens it,
    // while the third still waits for 12.
    Complete({1, 2, 3, 4, 5});
    Open();
    EXPECT_FALSE(OnScreen(Show(8)->coinBase));
    EXPECT_TRUE(OnScreen(Entry(8)->levelTextBase));
    GalleryLevelGroup* second = GalleryPanel::Instance()->groups[1].Get();
    EXPECT_FALSE(second->IsLocked());
    EXPECT_EQ(second->txt_Num->text(), "5/5");
    EXPECT_TRUE(GalleryPanel::Instance()->groups[2]->IsLocked());
}

TEST_F(GalleryTest, TheListOpensWithTheFirstUnfinishedLevelInTheMiddle) {
    // The first group done and the second open: its first level is the one.
    std::vector<int32_t> done;
    for (int id = 1; id <= 10; ++id) {
        done.push_back(id);
    }
    Complete(done);
    GalleryPanel* gallery = Open();
    EXPECT_EQ(gallery->GetFirstUncompleteGalleryLevelID(), 11);
    // The content's parent is the visible window of the list. Both rectangles are taken in screen
    // space because the entry's own position is relative to its group, not to this window.
    Rect view = gallery->contentRect->transform()
                    ->parent()
                    ->gameObject()
                    ->GetComponent<RectTransform>()
                    ->screenRect();
    Rect entry = Entry(11)->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(entry.center().y, view.center().y, 1);
    EXPECT_TRUE(OnScreen(Entry(11)->levelTextBase));

    // Only level 1 unfinished: it is the first, and the list never scrolls above its top.
    CompleteAll();
    // Drops level 1 from the front of the list and leaves 2 to 32 completed; its stored photo
    // stays but does not make it count as finished.
    data->CompeleteLevelIndexArray.erase(data->CompeleteLevelIndexArray.begin());
    Close();
    Open();
    EXPECT_EQ(gallery->GetFirstUncompleteGalleryLevelID(), 1);
    // Centring the first entry would need a negative offset, so the position is held at 0.
    EXPECT_EQ(ContentY(), 0);
}

TEST_F(GalleryTest, WithEveryOpenLevelCompletedTheListOpensAtItsTopAndSaysSo) {
    CompleteAll();
    GalleryPanel* gallery = Open();
    // Leaves the list scrolled away from the top, so that the final position of 0 proves the
    // reopening moved it.
    gallery->contentRect->SetAnchoredY(900);
    Close();
    Open();
    // Level ids start at 1, so 0 is free to mean that no open level is left unfinished.
    EXPECT_EQ(gallery->GetFirstUncompleteGalleryLevelID(), 0);
    EXPECT_TRUE(Log::Contains(GalleryLevelGroup::kNotInGroupLog, LogLevel::Error));
    EXPECT_EQ(ContentY(), 0);
    EXPECT_TRUE(OnScreen(Entry(1)->rawImg_photo));
}

TEST_F(GalleryTest, TheDressUpButtonOpensTheDressUpPanelOverTheGallery) {
    // Registers a bare panel under the path the button's panel is loaded from. It needs the
    // stretched rectangle and UIBase to be opened as a panel, and it must be in place before the
    // tap.
    engine.templates().Register("UI/Panel/DressUpPanel",
                                Template("DressUpPanel", [](GameObject& root) {
                                    root.AddComponent<RectTransform>()->Stretch();
                                    root.AddComponent<UIBase>();
                                }));
    Complete({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
              17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
    GalleryPanel* gallery = Open();
    Tap(gallery->btn_oepnDressUp->gameObject()->path());
    EXPECT_EQ(Haptics(), 1);
    // The gallery stays in the list of open panels, with the new one after it.
    EXPECT_EQ(UIManager::Instance().OpenPanelNames(),
              (std::vector<std::string>{"GalleryPanel", "DressUpPanel"}));
}

TEST_F(GalleryTest, APhotoIsDecodedOnceAndAgainOnlyWhenItsStoredTextChanges) {
    CompleteAll();
    Open();
    // Holding this reference keeps the first texture alive, so a newly decoded one cannot reuse
    // its address and pass for the same photo in the comparisons below.
    std::shared_ptr<Texture2D> first = Entry(1)->photo();
    ASSERT_NE(first, nullptr);
    Close();
    Open();
    EXPECT_EQ(Entry(1)->photo(), first) << "the same decoded photo";

    // The new photo differs in size as well as colour: 8 pixels a side instead of 4, which lets
    // the last check recognise it by its width.
    PlayerPrefs::SetString("1", Photo(200, 8));
    Close();
    Open();
    ASSERT_NE(Entry(1)->photo(), first);
    EXPECT_EQ(Entry(1)->rawImg_photo->texture()->width(), 8);
}

TEST_F(GalleryTest, AMissingOrUnusablePhotoLeavesTheFrameEmptyIsLoggedOnceAndStillCounts) {
    struct BadPhoto {
        const char* name;
        /// Null: no key at all.
        const char* stored;
    };
    // The cases fail at successive stages: no text to read, text that is no Base64, bytes that are
    // no PNG, and a PNG that ends too early.
    const BadPhoto cases[] = {{"missing", nullptr},
                              {"not Base64", "a photo?"},
                              {"not a PNG", "aGVsbG8gd29ybGQ="},
                              {"a cut PNG", "iVBORw0KGgoAAAANSUhEUgAA"}};
    CompleteAll();
    for (const BadPhoto& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The counts below run over all captured lines, so lines of the previous case have to go
        // first.
        Log::ClearCapture();
        if (bad.stored == nullptr) {
            PlayerPrefs::DeleteKey("1");
        } else {
            PlayerPrefs::SetString("1", bad.stored);
        }
        // The panel is opened twice on the same stored text. A count of one afterwards shows that
        // the failure was remembered and not reported again.
        Open();
        Close();
        Open();
        GalleryLevel* entry = Entry(1);
        EXPECT_TRUE(entry->compelete);
        EXPECT_TRUE(OnScreen(entry->rawImgBase));
        EXPECT_FALSE(OnScreen(entry->levelTextBase));
        EXPECT_EQ(entry->rawImg_photo->texture(), nullptr);
        int missing = 0;
        int damaged = 0;
        for (const LogLine& line : Log::Lines()) {
            missing += line.text == GalleryLevel::kNoPhotoLog ? 1 : 0;
            damaged += line.text.starts_with("The stored photo of level 1") ? 1 : 0;
        }
        // The general line about an absent photo appears in all four cases. Stored text that
        // cannot be used adds the second line, so a cut PNG gives one of each and a missing key
        // gives 1 and 0.
        EXPECT_EQ(missing, 1);
        EXPECT_EQ(damaged, bad.stored == nullptr ? 0 : 1);
        // If the damaged photo made level 1 count as unfinished, this would return 1.
        EXPECT_EQ(GalleryPanel::Instance()->GetFirstUncompleteGalleryLevelID(), 0);
        Close();
    }
}

// The coins held before the press, and whether they cover the price of 100.
struct Purchase {
    int coins;
    bool bought;
};

class GalleryCoinTest : public GalleryTest, public ::testing::WithParamInterface<Purchase> {};

// Follows one press through all its effects. With 100 coins the balance falls to 0, the level is
// marked bought, both events are raised and the gallery closes; with 99 the press vibrates and
// changes nothing else.
TEST_P(GalleryCoinTest, ALevelOfOneHundredCoinsIsBoughtWithEnoughAndOnlyClicksWithout) {
    Complete({1});
    data->CoinCount = GetParam().coins;
    GalleryPanel* gallery = Open();
    Press(8);
    EXPECT_EQ(Haptics(), 1);
    EXPECT_EQ(data->CoinCount, GetParam().bought ? GetParam().coins - 100 : GetParam().coins);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCase08"), GetParam().bought ? 1 : 0);
    // The fallback of -1 separates an unsaved balance from a saved one of 0, which is just what
    // buying with 100 coins leaves behind.
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount", -1), GetParam().bought ? data->CoinCount : -1)
        << "a purchase is saved at once";
    EXPECT_EQ(Raised(MyEventType::RefreshCoinCount_Minus), GetParam().bought);
    EXPECT_EQ(Raised(MyEventType::OnGalleryLevelChoose), GetParam().bought);
    EXPECT_EQ(gallery->gameObject()->activeInHierarchy(), !GetParam().bought);
}

// The two values lie on either side of the price, so a comparison that is off by one fails one of
// them.
INSTANTIATE_TEST_SUITE_P(Coins, GalleryCoinTest,
                         ::testing::Values(Purchase{100, true}, Purchase{99, false}));

TEST_F(GalleryTest, ACompletedOrFreeLevelIsEnteredAndAClosedOneIgnoresThePress) {
    Complete({1});
    GalleryPanel* gallery = Open();
    // With one completion the second group is still closed, so level 12 is pressed while in view
    // but locked. This comes first because entering level 1 hides the gallery.
    Show(12);
    Press(12);
    EXPECT_EQ(Haptics(), 0);
    EXPECT_FALSE(Raised(MyEventType::OnGalleryLevelChoose));

    const Choice& chosen = ListenForChoice();
    Show(1);
    Press(1);
    EXPECT_EQ(Haptics(), 1);
    // The entry can still be looked up after the panel is hidden, and it is the same object the
    // event carried.
    ASSERT_EQ(chosen.entry, Entry(1));
    ASSERT_NE(chosen.record, nullptr) << "the main controller takes the record";
    EXPECT_FALSE(gallery->gameObject()->activeInHierarchy());
}

TEST_F(GalleryTest, AnEntryWithoutARecordSaysSoOnceItShowsAndItsPressOnlyClicks) {
    // Builds an entry outside the panel, with an id the catalogue has no record for.
    RectTransform* card = RectTransform::Create("GalleryLevel99");
    auto* entry = card->gameObject()->AddComponent<GalleryLevel>();
    entry->ID = 99;
    entry->Init(true);
    Frames(1);
    EXPECT_TRUE(Log::Contains(GalleryLevel::kNoRecordLog, LogLevel::Error));
    // The handler is called directly because Press looks entries up in the panel's groups, and
    // this one belongs to none.
    entry->OnBtnClick();
    EXPECT_EQ(Haptics(), 1);
    EXPECT_FALSE(Raised(MyEventType::OnGalleryLevelChoose));
    int lines = 0;
    for (const LogLine& line : Log::Lines()) {
        lines += line.text == GalleryLevel::kNoRecordLog ? 1 : 0;
    }
    // The count is taken after both the showing and the press, so the press must not repeat the
    // error.
    EXPECT_EQ(lines, 1);
}

TEST_F(GalleryTest, AVideoLevelIsEnteredFirstAndMarkedBoughtOnceTheVideoPays) {
    Complete({1});
    // Starts the SDK again with ads that fill, in place of the plain one from SetUp.
    StartSdk(WithAds(AdFillMode::Fill));
    sdk->analytics().Initialize();
    AdMediation::AD()->InitAdSdk({});
    // Waits for initialisation and then loading, so a video is ready when the level is pressed.
    RunSeconds(AdNetwork::kInitializeSeconds + AdNetwork::kLoadSeconds);
    Open();
    // Tells three outcomes apart: -1 while no choice has been heard, 0 if the level was entered
    // before it was marked bought, and 1 if it was marked first.
    int boughtWhenEntered = -1;
    struct Listener : Component {
        int* out = nullptr;
        void OnChoose() { *out = PlayerPrefs::GetInt("LevelCase10"); }
    };
    auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
    listener->out = &boughtWhenEntered;
    EventCenter::Instance().AddListener<&Listener::OnChoose>(MyEventType::OnGalleryLevelChoose,
                                                             listener);
    Show(10);
    Press(10);
    EXPECT_EQ(boughtWhenEntered, -1) << "nothing before the video is watched";
    // The extra half second carries the clock past the end of the video, when the reward is paid.
    RunSeconds(AdNetwork::kRewardedSeconds + 0.5);
    EXPECT_EQ(boughtWhenEntered, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCase10"), 1);
}

TEST_F(GalleryTest, TheWheelScrollsTheListWithAGlideAndADragFollowsTheFinger) {
    CompleteAll();
    Open();
    EXPECT_EQ(ContentY(), 0);
    Input::InjectWheel({540, 1000}, -2); // toward the player: down the list
    Frames(2);
    float early = ContentY();
    EXPECT_GT(early, 0);
    Frames(20);
    EXPECT_GT(ContentY(), early) << "it glides on";
    // Enough frames for the glide to die out, so the position read next is a resting one.
    Frames(300);
    float rest = ContentY();
    // One wheel step moves the list by about 240, so two steps rest near 480, and the step back
    // below leaves it near 240.
    EXPECT_NEAR(rest, 2 * 240, 30);
    Input::InjectWheel({540, 1000}, 1);
    Frames(300);
    EXPECT_NEAR(ContentY(), rest - 240, 30);

    Input::InjectWheel({540, 1850}, -3); // over the title, not the list
    Frames(60);
    EXPECT_NEAR(ContentY(), rest - 240, 30);

    Down({540, 600});
    Move({540, 800});
    Move({540, 1000});
    Up();
    // The finger rises by 400 in all, and the list has to follow by more than 300 from where the
    // wheel left it, near 240, to beyond about 540.
    EXPECT_GT(ContentY(), rest - 240 + 300);
}

} // namespace
} // namespace pc::test

namespace pc::test {
namespace {

// Gives the size the layout assigns to the widget, whatever the size of its texture. The widget's
// object must have a RectTransform.
glm::vec2 ShownSize(const Component* widget) {
    return widget->GetComponent<RectTransform>()->rect().size();
}

TEST_F(GalleryTest, ACardKeepsItsPhotoAndItsPictureAtTheSizeTheyAreShown) {
    Complete({1, 2, 3});
    // Comes after Complete, which would otherwise put the small photo back under this key.
    PlayerPrefs::SetString("1", FullSizePhoto());
    Open();
    GalleryLevel* finished = Entry(1);
    ASSERT_TRUE(OnScreen(finished->rawImg_photo));
    const Texture2D* photo = finished->rawImg_photo->texture().get();
    ASSERT_NE(photo, nullptr);
    glm::vec2 frame = ShownSize(finished->rawImg_photo.Get());
    // The frame may have a fractional size, so the texture may be rounded up to the next whole
    // pixel but no further.
    EXPECT_LE(photo->width(), std::ceil(frame.x));
    EXPECT_LE(photo->height(), std::ceil(frame.y));
    EXPECT_GT(photo->width(), frame.x / 2) << "not smaller than it is shown either";
    // Averaging the black and white columns gives about 0.5. Picking single pixels would give 0 or
    // 1, both outside the tolerance of 0.1.
    EXPECT_NEAR(photo->GetPixel(photo->width() / 2, photo->height() / 2).r, 0.5f, 0.1f)
        << "the photo is shrunk through a filter, not by picking pixels";

    GalleryLevel* next = Entry(4);
    ASSERT_TRUE(OnScreen(next->img_preview));
    const Sprite* preview = next->img_preview->sprite().get();
    ASSERT_NE(preview, nullptr);
    glm::vec2 label = ShownSize(next->img_preview.Get());
    EXPECT_LE(preview->texture()->width(), std::ceil(label.x));
    EXPECT_LE(preview->texture()->height(), std::ceil(label.y));
    EXPECT_GT(preview->texture()->width(), label.x / 2);
}

TEST_F(GalleryTest, OpeningsOverMoreAndMoreFinishedLevelsHoldBoundedTextureBytes) {
    // One opening and closing before the measurement loads what the panel keeps anyway, so the
    // difference below concerns the finished levels.
    Open();
    Close();
    const int64_t before = Texture2D::LiveBytes();
    // What the cards may hold shown at their sizes: a photo and a picture each.
    const int64_t bound = 2 * 32 * 250 * 250 * 4;
    std::vector<int32_t> finished;
    for (int id = 1; id <= 14; ++id) {
        finished.push_back(id);
        // The list is written directly because Complete would replace the full-size photos with
        // small ones.
        data->CompeleteLevelIndexArray = finished;
        PlayerPrefs::SetString(std::to_string(id), FullSizePhoto());
        Open();
        Close();
        // The bound is 16,000,000 bytes. A photo kept at 540 by 960 takes 2,073,600, so eight of
        // them, 16,588,800, would already exceed it well before the fourteenth level.
        EXPECT_LE(Texture2D::LiveBytes() - before, bound) << "after the opening over " << id;
    }
}

// With all levels completed the list opens at its top, which is what puts level 30 out of view
// after the second opening while level 1 keeps its photo.
TEST_F(GalleryTest, AnEntryOutOfViewAtAnOpeningLetsGoOfItsPicturesUntilItShowsAgain) {
    CompleteAll();
    Open();
    ASSERT_NE(Entry(1)->photo(), nullptr);
    Show(30);
    ASSERT_NE(Entry(30)->photo(), nullptr);
    Close();
    Open(); // at the top again: level 30 is out of view
    EXPECT_EQ(Entry(30)->photo(), nullptr);
    EXPECT_EQ(Entry(30)->rawImg_photo->texture(), nullptr);
    EXPECT_NE(Entry(1)->photo(), nullptr);
    EXPECT_TRUE(OnScreen(Show(30)->rawImg_photo));
    EXPECT_NE(Entry(30)->photo(), nullptr) << "decoded again once in view";
}

TEST_F(GalleryTest, ACompletedLevelsEntryLetsGoOfItsTargetPicture) {
    Complete({1, 2, 3});
    Open();
    ASSERT_NE(Entry(4)->img_preview->sprite(), nullptr);
    Close();
    // Finishing level 4 turns its card from the picture into a photo, so at the next opening the
    // picture loaded before is no longer needed.
    Complete({1, 2, 3, 4});
    Open();
    EXPECT_TRUE(OnScreen(Show(4)->rawImg_photo));
    EXPECT_EQ(Entry(4)->img_preview->sprite(), nullptr);
}

} // namespace
} // namespace pc::test
