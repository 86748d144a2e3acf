/*
 * Drives the wardrobe panel by taps and checks what follows on three sides: the grid's own look,
 * the outfit the controller records, and the materials on both copies of the model. SetUp stores
 * the extra unlock, builds the model and only then opens the panel, so each test starts from
 * outfit 0, 0, 0, 0 on the hair tab. The helpers read the panel's own fields, but taps go through
 * screen positions.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/OnScreen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
#include "game/economy/RewardManager.h"
#include "game/exhibit/DressUpClassButton.h"
#include "game/exhibit/DressUpItemButton.h"
#include "game/exhibit/DressUpPanel.h"
#include "game/exhibit/DressupFixture.h"
#include "sdk/SdkServices.h"

namespace pc::test {
namespace {

/// The wardrobe over the model, with "hair curls" won besides the items owned from the start.
class DressUpPanelTest : public DressupFixture {
protected:
    void SetUp() override {
        DressupFixture::SetUp();
        StartSdk();
        PlayerPrefs::SetInt("Reward_hair curls", 1);
        Build();
        Open();
    }

    // Shows the panel, then fetches the same panel by name to get at its fields. The cast gives
    // null for a panel of another type. When that happens inside SetUp, the fatal assert makes
    // GoogleTest skip the test body, so no test runs on a null panel.
    void Open() {
        UIManager::Instance().OpenUI(PanelName::DressUpPanel);
        panel =
            dynamic_cast<DressUpPanel*>(UIManager::Instance().LoadUIBase(PanelName::DressUpPanel));
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }

    DressUpItemButton& Cell(int k) { return *panel->dressUpItemButtons.at(k); }
    DressUpClassButton& Tab(int id) { return *panel->dressUpClassButtons.at(id); }
    // Taps the centre of the widget's screen rectangle, so the widget needs a RectTransform on its
    // own object.
    void TapWidget(Component& widget) {
        Tap(widget.gameObject()->GetComponent<RectTransform>()->screenRect().center());
    }
    bool IsLight(DressUpClassButton& tab) { return tab.img_bg->color() == tab.lightColor; }
    /// The names the grid shows, in cell order.
    std::vector<std::string> ShownNames() {
        // Cells that are off screen are skipped, so comparing this list with Names(slot) checks
        // the names, their order and that no spare cell shows.
        std::vector<std::string> names;
        for (const Ref<DressUpItemButton>& cell : panel->dressUpItemButtons) {
            if (OnScreen(cell)) {
                names.push_back(cell->txt_itemName->text());
            }
        }
        return names;
    }
    static std::vector<std::string> Names(int slot) {
        std::vector<std::string> names;
        for (const auto& item : Items(slot)) {
            names.push_back(item->itemName);
        }
        return names;
    }
    // Returns every framed cell rather than the first one, so a comparison with {1} also fails
    // when the old cell 0 keeps its frame.
    std::vector<int> FramedCells() {
        std::vector<int> framed;
        for (int k = 0; k < static_cast<int>(panel->dressUpItemButtons.size()); ++k) {
            if (OnScreen(Cell(k).img_frame_green)) {
                framed.push_back(k);
            }
        }
        return framed;
    }
    size_t Haptics(HapticKind kind) const {
        return std::ranges::count_if(sdk->haptics().plays(),
                                     [kind](const HapticPlay& play) { return play.kind == kind; });
    }
    bool Smoking() const { return objects.controller->dressUpVFX->isEmitting(); }
    const Material* WornHair() const {
        return objects.woman.dressup->mr_Hair->sharedMaterial().get();
    }

    // Set by Open and not owned here.
    DressUpPanel* panel = nullptr;
};

TEST_F(DressUpPanelTest, EachTabShowsItsItemsWithLocksAndHidesTheSpareCells) {
    ASSERT_GT(panel->dressUpItemButtons.size(), Items(DressupController::kHair).size())
        << "the grid has spare cells";
    for (int id : {0, 1, 2, 3}) {
        // Tab 0 is already open on the first pass, so that tap leaves the grid as it was; the
        // other three passes switch class.
        TapWidget(Tab(id));
        EXPECT_EQ(ShownNames(), Names(id)) << "tab " << id;
        for (int other : {0, 1, 2, 3}) {
            EXPECT_EQ(IsLight(Tab(other)), other == id) << "tab " << id;
        }
        auto items = Items(id);
        for (size_t k = 0; k < items.size(); ++k) {
            // The lock must show exactly when the item is locked. In the hair class cell 1 has
            // none, because of the unlock stored in SetUp.
            EXPECT_EQ(OnScreen(Cell(static_cast<int>(k)).img_lock), !items[k]->isUnlock())
                << items[k]->itemName;
        }
        EXPECT_EQ(FramedCells(), std::vector<int>{0}) << "item 0 is worn in every class";
    }
}

TEST_F(DressUpPanelTest, OpeningAgainStartsAtTheHairTab) {
    // Leaves the hair tab first; without this the reset to tab 0 could not be told from a panel
    // that keeps its last tab.
    TapWidget(Tab(2));
    UIManager::Instance().CloseNormalUI(PanelName::DressUpPanel);
    Frames(1);
    Open();
    EXPECT_TRUE(IsLight(Tab(0)));
    EXPECT_FALSE(IsLight(Tab(2)));
    EXPECT_EQ(ShownNames(), Names(DressupController::kHair));
}

TEST_F(DressUpPanelTest, TappingTheOpenTabDoesNotRebuildTheGrid) {
    // The text is a marker: filling the grid again would write the item's name over it.
    Cell(0).txt_itemName->SetText("mark");
    TapWidget(Tab(0));
    EXPECT_EQ(Cell(0).txt_itemName->text(), "mark");
    EXPECT_TRUE(IsLight(Tab(0)));
}

TEST_F(DressUpPanelTest, AnUnlockedItemIsWornAtOnceWithSmokeAndTheFrame) {
    auto curls = Items(DressupController::kHair)[1];
    ASSERT_TRUE(curls->isUnlock());
    TapWidget(Cell(1));
    // Hair is slot 0 of the outfit and the curls are item 1 of that class, hence 1, 0, 0, 0.
    EXPECT_EQ(controller->itemsIndex, (DressupController::Outfit{1, 0, 0, 0}));
    ExpectWears({1, 0, 0, 0});
    EXPECT_TRUE(Smoking());
    EXPECT_EQ(FramedCells(), std::vector<int>{1});
    EXPECT_EQ(Haptics(HapticKind::MediumImpact), 1u);
}

TEST_F(DressUpPanelTest, TheWornItemIsAppliedAgainWithoutSmoke) {
    // DressUp changes the model but not the recorded outfit. The model now shows item 1 while item
    // 0 still counts as worn, so the tap has to bring back item 0's material, yet counts as no
    // change and gives no smoke.
    controller->DressUp(*Items(DressupController::kHair)[1]);
    TapWidget(Cell(0));
    EXPECT_EQ(WornHair(), Items(DressupController::kHair)[0]->materials[0].get());
    EXPECT_FALSE(Smoking());
    EXPECT_EQ(FramedCells(), std::vector<int>{0});
}

TEST_F(DressUpPanelTest, ALockedItemOnlyBumps) {
    ASSERT_FALSE(Items(DressupController::kHair)[2]->isUnlock());
    // Counts the events of all types, so any event raised by the tap fails the last check.
    size_t raised = EventCenter::Instance().raised().size();
    TapWidget(Cell(2));
    EXPECT_EQ(Haptics(HapticKind::MediumImpact), 1u);
    EXPECT_EQ(controller->itemsIndex, (DressupController::Outfit{0, 0, 0, 0}));
    ExpectWears({0, 0, 0, 0});
    EXPECT_FALSE(Smoking());
    EXPECT_EQ(FramedCells(), std::vector<int>{0});
    EXPECT_EQ(EventCenter::Instance().raised().size(), raised) << "nothing is announced";
}

TEST_F(DressUpPanelTest, TheBackButtonClosesThePanelAndStoresTheOutfit) {
    TapWidget(Cell(1));
    TapWidget(*panel->btn_back);
    Frames(1);
    EXPECT_FALSE(OnScreen(panel->gameObject()));
    EXPECT_EQ(PlayerPrefs::GetString(DressupController::kStoreKey), "1|0|0|0");
}

TEST_F(DressUpPanelTest, ACellLeftWithAStencilLogsAndKeepsWhatItShowed) {
    // Hands the cell an exhibit record, which is not a dress-up item. The cell must refuse it
    // before changing anything: both its text and its item stay those of hair item 0.
    Cell(0).RefreshItem(RewardManager::Instance().GetAllExhibitItems()[0]);
    EXPECT_TRUE(Log::Contains(DressUpItemButton::kNotDressUpLog, LogLevel::Error));
    EXPECT_EQ(Cell(0).txt_itemName->text(), Names(DressupController::kHair)[0]);
    EXPECT_EQ(Cell(0).dressUpItem, Items(DressupController::kHair)[0]);
}

} // namespace
} // namespace pc::test
