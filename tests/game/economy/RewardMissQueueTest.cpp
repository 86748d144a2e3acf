/*
 * Checks that the queue of declined and passed rewards survives the end of a run. The queue is
 * kept in the preferences as item names joined by "|", and a new run turns those names back into
 * the catalogue's items. The fixture holds one game context at a time and replaces it to restart,
 * while the preferences carry over. These tests read the game's own content folder, so their level
 * counts and names depend on that catalogue.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/EngineTest.h"
#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameContext.h"
#include "game/economy/RewardManager.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/RewardItem.h"

namespace pc::test {
namespace {

/// Runs of the game over one preferences store: each Restart ends the run and begins a new one,
/// as quitting and launching again does.
class RewardMissQueueTest : public EngineTest {
protected:
    // The content folder and the record types are set before the game context is built, so the
    // catalogue can be read from the run's start.
    RewardMissQueueTest() {
        PlayerPrefs::Close();
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine.resources());
        game.emplace();
    }
    // Ends the run before the preferences are closed, so the store is still open while the context
    // is destroyed.
    void TearDown() override {
        EngineTest::TearDown();
        game.reset();
        PlayerPrefs::Close();
    }

    // The old context is destroyed before the new one is built, and the preferences are not closed
    // in between: what the first run stored is what the second reads.
    void Restart() {
        game.reset();
        game.emplace();
    }

    // Asked for anew on each use, because a reference kept across Restart would belong to the run
    // that ended.
    static RewardManager& Rewards() { return RewardManager::Instance(); }
    // Calling front() on an empty queue is undefined, so an empty one gives a marker text that a
    // failed comparison can show.
    static std::string Front() {
        return Rewards().lockedRewardItem_miss().empty()
                   ? "<empty>"
                   : Rewards().lockedRewardItem_miss().front()->itemName;
    }

    // Optional, so that a run can be ended and another begun within one test.
    std::optional<GameContext> game;
};

// Level counts of the catalogue: one free reward falls due at 0 (the first level's end), another
// at 1; nothing at 9.
constexpr int kFirstDue = 0;
constexpr int kNothingDue = 9;

TEST_F(RewardMissQueueTest, ADeclinedRewardKeepsItsPlaceInTheQueueAcrossARestart) {
    auto first = Rewards().GetConditionsMeetRewardItem(kFirstDue);
    ASSERT_EQ(first.size(), 1u);
    auto declined = first.top();
    Rewards().MissRewardEnqueue(declined);
    // Nothing has passed at level count 0, so the queue holds this one item and the stored text is
    // its bare name, without a separator.
    EXPECT_EQ(PlayerPrefs::GetString(RewardManager::kMissQueueKey), declined->itemName);

    // Offered again at a level with nothing due, and declined again: it goes to the back,
    // behind the rewards whose turn passed meanwhile.
    auto again = Rewards().GetConditionsMeetRewardItem(kNothingDue);
    // The declined item was alone at the front, so it is the one offered, while the rewards passed
    // by level count 9 line up behind it. Declining it again therefore puts it last.
    ASSERT_EQ(again.top(), declined);
    Rewards().MissRewardEnqueue(declined);
    ASSERT_GE(Rewards().lockedRewardItem_miss().size(), 2u);
    std::string front = Front();
    ASSERT_NE(front, declined->itemName);

    Restart();
    ASSERT_EQ(Front(), front) << "the queue is read back at construction, in its order";
    EXPECT_EQ(Rewards().lockedRewardItem_miss().back()->itemName, declined->itemName);
    // Compared as pointers within the new run; across the restart only names are compared, since
    // the items are built anew.
    EXPECT_EQ(Rewards().lockedRewardItem_miss().back(), Rewards().GetRewardItem(declined->itemName))
        << "the items are the catalogue's own";
    size_t queued = Rewards().lockedRewardItem_miss().size();
    auto offered = Rewards().GetConditionsMeetRewardItem(kNothingDue);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.top()->itemName, front);
    // The call takes the front item out, and the other passed rewards are already waiting, so the
    // size falls by exactly one.
    EXPECT_EQ(Rewards().lockedRewardItem_miss().size(), queued - 1)
        << "the walk adds no second copy of a queued item";
}

TEST_F(RewardMissQueueTest, TheDeclinedRewardComesBackAfterARestartAtALevelWithNothingDue) {
    auto declined = Rewards().GetConditionsMeetRewardItem(kFirstDue).top();
    Rewards().MissRewardEnqueue(declined);
    Restart();
    // Only the declined item was stored, since nothing had passed at level count 0.
    ASSERT_EQ(Rewards().lockedRewardItem_miss().size(), 1u);
    auto offered = Rewards().GetConditionsMeetRewardItem(kNothingDue);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.top()->itemName, declined->itemName);
}

TEST_F(RewardMissQueueTest, StoredNamesTheCatalogueNoLongerHasAreDroppedWithALogLine) {
    // The unknown name stands between two known ones, so the test also shows that dropping it
    // keeps the order of the others.
    PlayerPrefs::SetString(RewardManager::kMissQueueKey, "t-shirt|retired scarf|hair curls");
    Restart();
    ASSERT_EQ(Rewards().lockedRewardItem_miss().size(), 2u);
    EXPECT_EQ(Front(), "t-shirt");
    EXPECT_EQ(Rewards().lockedRewardItem_miss().back()->itemName, "hair curls");
    EXPECT_TRUE(Log::Contains(fmt::format(RewardManager::kDroppedMissLog, "retired scarf"),
                              LogLevel::Warning));
    // The stored text is rewritten without the dropped name during the restart, before any reward
    // is asked for or declined.
    EXPECT_EQ(PlayerPrefs::GetString(RewardManager::kMissQueueKey), "t-shirt|hair curls");
}

} // namespace
} // namespace pc::test
