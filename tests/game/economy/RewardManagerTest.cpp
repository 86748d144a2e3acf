/*
 * Checks which rewards the reward manager offers for a level count, which it queues as missed, and
 * how it lists and looks them up. A test describes a small catalogue as Reward values; the fixture
 * writes it out as JSON with one shared image, stores the owned flags, and only then asks for the
 * manager. The choice rules run as a table of cases, each comparing the offered stack and the
 * waiting queue after the last of its calls. The remaining tests cover items bought while they
 * wait, null and unknown items, and a missing catalogue.
 */
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "common/GameTest.h"
#include "common/ProgramRun.h"
#include "engine/assets/ResourceStore.h"
#include "engine/image/Png.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/RewardManager.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/DressUpItem.h"
#include "game/flow/RewardItem.h"

namespace pc::test {
namespace {

using ::testing::ElementsAreArray;

// How the player comes to own a reward: FromStart is written into the catalogue as its default,
// Stored is a flag in the preferences, and No leaves the item locked.
enum class Owned { No, FromStart, Stored };

/// One reward of a made-up catalogue: a stencil, or a dress-up item of `slot`.
struct Reward {
    std::string name;
    // Level count at which the reward falls due. A call with exactly this count offers it; a call
    // with a higher count finds it passed and, if it is still locked, queues it as missed.
    int condition = 0;
    Owned owned = Owned::No;
    // Null makes the reward a stencil; otherwise the text is written as the item's dress-up class,
    // such as "Hair" or "Top".
    const char* slot = nullptr;
};

/// A catalogue written as content, read by a fresh RewardManager.
class RewardManagerTest : public GameTest {
protected:
    void SetUp() override {
        engine.resources().SetContentFolder(dir.path());
        RegisterContentRecords(engine.resources());
        // 4 x 4 pixels of 4 bytes each take the 64 bytes. Every icon and texture the catalogue
        // names is this one file, referred to without its extension.
        Write("Art/a.png", Png::Encode(Image{4, 4, std::vector<uint8_t>(64, 255)}));
    }

    // Makes the parent folders first, because an output stream does not create them. The stream is
    // a temporary, so the file is closed and complete when the statement ends.
    void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
        std::ofstream(dir / path, std::ios::binary) << bytes;
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        Write(path, std::string(bytes.begin(), bytes.end()));
    }

    /// Writes the catalogue, stencils and dress-up items in the order given (each list keeps
    /// it), and stores the owned flags of the Stored ones.
    RewardManager& Catalogue(const std::vector<Reward>& rewards) {
        // Two lists, because the catalogue keeps stencils and dress-up items apart. The order
        // between a stencil and a dress-up item in the argument is therefore lost; only the order
        // within each kind survives.
        nlohmann::json stencils = nlohmann::json::array();
        nlohmann::json dressUps = nlohmann::json::array();
        for (const Reward& r : rewards) {
            nlohmann::json item{{"itemIcon", "Art/a"},
                                {"itemIcon_white", "Art/a"},
                                {"condition_levelCount", r.condition},
                                {"itemName", r.name},
                                {"defaultUnlock", r.owned == Owned::FromStart},
                                {"itemType", r.slot ? "DressUpItem" : "ExhibitStencil"}};
            // The flag's key is "Reward_" followed by the item's name. It goes into the
            // preferences rather than the JSON, so the same catalogue entry can be owned or
            // locked.
            if (r.owned == Owned::Stored) {
                PlayerPrefs::SetInt("Reward_" + r.name, 1);
            }
            if (r.slot == nullptr) {
                stencils.push_back(item);
                continue;
            }
            item["dressUpItemClass"] = r.slot;
            nlohmann::json material{{"color", {1, 1, 1, 1}}, {"mainTexture", "Art/a"}};
            // The same plain white material twice, so each dress-up item carries a list of two.
            item["materials"] = nlohmann::json::array({material, material});
            dressUps.push_back(item);
        }
        Write("RewardCase/RewardCase.json", nlohmann::json{{"type", "RewardCase"},
                                                           {"exhibitItemList", stencils},
                                                           {"dressUpItems", dressUps}}
                                                .dump());
        // Reached only after the flags and the file are in place, so a manager that is created
        // here finds both.
        return RewardManager::Instance();
    }

    // Takes the stack by value, so emptying it leaves the caller's copy whole. The names come out
    // top first, which is the order in which the rewards are offered.
    static std::vector<std::string> Pops(RewardManager::RewardStack stack) {
        std::vector<std::string> names;
        for (; !stack.empty(); stack.pop()) {
            names.push_back(stack.top()->itemName);
        }
        return names;
    }
    // Names of the waiting items from front to back, read without taking anything out of the
    // queue.
    static std::vector<std::string> Queue(const RewardManager& rewards) {
        std::vector<std::string> names;
        for (const auto& item : rewards.lockedRewardItem_miss()) {
            names.push_back(item->itemName);
        }
        return names;
    }

    TempDir dir;
};

// One row of the choice table: a catalogue, the calls made on it, and what the last call must
// offer and leave waiting.
struct ChoiceCase {
    const char* what;
    std::vector<Reward> rewards;
    /// Declined before the last call, in order.
    std::vector<std::string> declined;
    /// The level counts asked for, in order; the checks are on the last.
    std::vector<int> levelCounts;
    // Top of the stack first, as Pops reads it; the queue below is listed from its front.
    std::vector<std::string> offered;
    std::vector<std::string> queueAfter;
    // GoogleTest finds this by its name and prints the row's description in place of the struct's
    // raw bytes.
    friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.what; }
};

class RewardChoiceTest : public RewardManagerTest,
                         public ::testing::WithParamInterface<ChoiceCase> {};

// Plays the level counts in order and keeps only the last result. Declines are made just before
// the last call, so with a single level count they come before the manager has been asked
// anything.
TEST_P(RewardChoiceTest, OffersTheDueRewardsOrTheFirstMissedOne) {
    const ChoiceCase& c = GetParam();
    RewardManager& rewards = Catalogue(c.rewards);
    RewardManager::RewardStack last;
    for (size_t call = 0; call < c.levelCounts.size(); ++call) {
        if (call + 1 == c.levelCounts.size()) {
            for (const std::string& name : c.declined) {
                // A name listed twice is declined twice, and each decline adds its own entry to
                // the queue.
                rewards.MissRewardEnqueue(rewards.GetRewardItem(name));
            }
        }
        last = rewards.GetConditionsMeetRewardItem(c.levelCounts[call]);
    }
    EXPECT_THAT(Pops(last), ElementsAreArray(c.offered)) << c.what;
    EXPECT_THAT(Queue(rewards), ElementsAreArray(c.queueAfter)) << c.what;
}

// Traced for the counts 3 and 4 with X, Y and Z due at 1, 2 and 3: the first call offers Z and
// queues X and Y. At 4 nothing is due, Z has passed while still locked and joins the back, and X
// is taken from the front, leaving Y and Z. The generated test names use the row's index, because
// GoogleTest names allow no spaces and the descriptions have them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing due and nothing missed", {{"X", 9}}, {}, {5}, {}, {}},
        ChoiceCase{"three due come in content order, stencils first",
                   {{"C", 4, Owned::No, "Top"}, {"A", 4}, {"B", 4}},
                   {},
                   {4},
                   {"A", "B", "C"},
                   {}},
        ChoiceCase{"owned items are neither offered nor queued",
                   {{"O", 5, Owned::FromStart}, {"P", 3, Owned::Stored}, {"Q", 5, Owned::Stored}},
                   {},
                   {5},
                   {},
                   {}},
        ChoiceCase{"a passed item is queued while the due one is offered",
                   {{"L", 3}, {"D", 5}},
                   {},
                   {5},
                   {"D"},
                   {"L"}},
        ChoiceCase{"with none due only the front of the queue is offered",
                   {{"X", 1}, {"Y", 2}},
                   {},
                   {5},
                   {"X"},
                   {"Y"}},
        ChoiceCase{"a later call queues behind what waits",
                   {{"X", 1}, {"Y", 2}, {"Z", 3}},
                   {},
                   {3, 4},
                   {"X"},
                   {"Y", "Z"}},
        ChoiceCase{
            "the walk never queues an item a second time", {{"X", 1}}, {"X"}, {5}, {"X"}, {}},
        ChoiceCase{
            "a declined item queued twice waits twice", {{"X", 1}}, {"X", "X"}, {5}, {"X"}, {"X"}},
        ChoiceCase{"a fresh run queues by content order, not by the order missed",
                   {{"Y", 2}, {"X", 1}},
                   {},
                   {6},
                   {"Y"},
                   {"X"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// At level count 3 both items have passed: X is offered from the front and Y stays queued.
// Unlocking Y does not remove it from the queue, so the next call with nothing due still hands it
// out, and a second Unlock is answered with an error log.
TEST_F(RewardManagerTest, AMissedItemBoughtWhileItWaitsIsStillOfferedAndClaimingItOnlyLogs) {
    RewardManager& rewards = Catalogue({{"X", 1}, {"Y", 2}});
    EXPECT_THAT(Pops(rewards.GetConditionsMeetRewardItem(3)), ElementsAreArray({"X"}));
    std::shared_ptr<RewardItem> y = rewards.GetRewardItem("Y");
    y->Unlock();
    EXPECT_THAT(Pops(rewards.GetConditionsMeetRewardItem(4)), ElementsAreArray({"Y"}));
    y->Unlock();
    EXPECT_TRUE(
        Log::Contains(fmt::format(RewardItem::kAlreadyUnlockedLog, "Reward_Y"), LogLevel::Error));
}

// An unknown name gives a null item, and declining that must leave the queue empty. The last check
// shows that the manager still offers X normally afterwards.
TEST_F(RewardManagerTest, ANullDeclinedRewardIsNotQueued) {
    RewardManager& rewards = Catalogue({{"X", 1}});
    rewards.MissRewardEnqueue(rewards.GetRewardItem("no such thing"));
    EXPECT_TRUE(rewards.lockedRewardItem_miss().empty());
    EXPECT_TRUE(Log::Contains(RewardManager::kNullMissLog, LogLevel::Error));
    EXPECT_THAT(Pops(rewards.GetConditionsMeetRewardItem(1)), ElementsAreArray({"X"}));
}

// The catalogue mixes the kinds on purpose: "bob" is written first, yet the full list starts with
// "cushion" and "bag", since stencils precede dress-up items. Within a kind the written order
// holds.
TEST_F(RewardManagerTest, ListsEachKindInContentOrderAndLooksUpByName) {
    RewardManager& rewards = Catalogue({{"bob", 0, Owned::FromStart, "Hair"},
                                        {"cushion", 0},
                                        {"light", 0, Owned::No, "Skin"},
                                        {"bun", 2, Owned::No, "Hair"},
                                        {"skirt", 0, Owned::No, "Btm"},
                                        {"tee", 0, Owned::No, "Top"},
                                        {"bag", 3}});
    // Generic, so that it accepts whatever container each getter returns.
    auto names = [](const auto& items) {
        std::vector<std::string> out;
        for (const auto& item : items) {
            out.push_back(item->itemName);
        }
        return out;
    };
    EXPECT_THAT(names(rewards.allRewardItems()),
                ElementsAreArray({"cushion", "bag", "bob", "light", "bun", "skirt", "tee"}));
    EXPECT_THAT(names(rewards.GetAllHairItems()), ElementsAreArray({"bob", "bun"}));
    EXPECT_THAT(names(rewards.GetAllSkinItems()), ElementsAreArray({"light"}));
    EXPECT_THAT(names(rewards.GetAllBtmItems()), ElementsAreArray({"skirt"}));
    EXPECT_THAT(names(rewards.GetAllTopItems()), ElementsAreArray({"tee"}));
    EXPECT_THAT(names(rewards.GetAllExhibitItems()), ElementsAreArray({"cushion", "bag"}));
    EXPECT_TRUE(rewards.GetRewardItem("bob")->isUnlock());
    // Compares addresses, not names: an item unlocked through one list must show as unlocked in
    // the others.
    EXPECT_EQ(rewards.GetRewardItem("bag").get(), rewards.GetAllExhibitItems()[1].get())
        << "every list hands out the catalogue's own items";
    EXPECT_EQ(rewards.GetRewardItem("cape"), nullptr);
    EXPECT_TRUE(Log::Contains(fmt::format(RewardManager::kNoSuchItemLog, "cape"), LogLevel::Error));
}

// No file is written here, so the manager has nothing to read. It must log an error that mentions
// the catalogue and go on with empty lists, even for level count 0.
TEST_F(RewardManagerTest, WithoutACatalogueEveryListIsEmptyAndNothingIsOffered) {
    RewardManager& rewards = RewardManager::Instance();
    EXPECT_TRUE(rewards.allRewardItems().empty());
    EXPECT_TRUE(rewards.GetAllHairItems().empty());
    EXPECT_TRUE(rewards.GetConditionsMeetRewardItem(0).empty());
    EXPECT_TRUE(Log::Contains("RewardCase", LogLevel::Error));
}

} // namespace
} // namespace pc::test
