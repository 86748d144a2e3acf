/*
 * Plays game levels against a store whose disk operations can be made to fail, then compares the
 * file with the states the store held. A level yields three snapshots with the result of each
 * save, and HoldsACompletedSave judges from these which contents the file may have. The first test
 * measures how many writes and syncs a level takes, then replays it once for each of them with
 * that one failing. The others fill the disk or remove the data folder under an open store.
 * Results are read through a second store on the same path, so they come from the file and not
 * from memory.
 */
#include "engine/storage/PreferencesStore.h"

#include <fmt/format.h>

#include "FaultyVfs.h"
#include "StorageFixture.h"
#include "engine/base/Log.h"

namespace pc::test {
namespace {

// What the store held at each save of a level, and whether that save said it wrote it.
struct LevelSaves {
    // Runs parallel to saved: attempts[i] is what the store held just before the Save whose result
    // is saved[i].
    std::vector<PrefMap> attempts;
    std::vector<bool> saved;
};

// The saves the game makes over a level: its photograph with the settings, then the counters,
// then a reward claimed.
LevelSaves PlayLevel(PreferencesStore& store, int level) {
    LevelSaves saves;
    // The snapshot comes before Save, so a failed save still leaves a record of what it tried to
    // write.
    auto save = [&] {
        saves.attempts.push_back(StorageFixture::Contents(store));
        saves.saved.push_back(store.Save());
    };
    // The level number is both key and seed, so level 2 adds a second text under "2" and leaves
    // the one under "1" as it was.
    store.SetString(std::to_string(level), RandomText(24 * 1024, static_cast<uint32_t>(level)));
    store.SetInt("IsShowAD", 1);
    save();
    store.SetInt("CoinCount", 80 * level);
    store.SetInt("LevelCount", level);
    store.SetString("CompeleteLevelIndexArray", fmt::format("{}", level));
    save();
    // The key is new for each level, which gives the third save a change of its own to write.
    store.SetInt(fmt::format("Reward_{}", level), 1);
    save();
    return saves;
}

class PreferencesStoreIoFaultTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        Log::SetEcho(false);
    }
    void RemoveStore() {
        // SQLite keeps recent writes in the -wal file and its index in -shm, so leaving them
        // behind could carry old state over to the next store. A name that does not exist is no
        // error for remove. No store may be open on the path here.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path file = PrefsPath();
            file += suffix;
            std::filesystem::remove(file);
        }
    }

    // Connections opened while it lives go through it, so every store is made after it.
    FaultyVfs vfs;
};

// Whether the file holds the state of the last save that said it wrote it, or of a later one
// that failed late (at a sync, say) with its writes on disk all the same.
::testing::AssertionResult HoldsACompletedSave(const PrefMap& onDisk, const PrefMap& before,
                                               const LevelSaves& saves) {
    // If no save of the level succeeded, the state from before the level is the one that must
    // still be there.
    PrefMap lastSaved = before;
    std::vector<const PrefMap*> failedSince;
    for (size_t i = 0; i < saves.attempts.size(); ++i) {
        if (saves.saved[i]) {
            lastSaved = saves.attempts[i];
            // A successful save replaces the failed ones before it. With saved = {false, true,
            // false} the file may hold attempts[1] or attempts[2], but no longer attempts[0] or
            // the state before the level.
            failedSince.clear();
        } else {
            failedSince.push_back(&saves.attempts[i]);
        }
    }
    if (onDisk == lastSaved) {
        return ::testing::AssertionSuccess();
    }
    for (const PrefMap* failed : failedSince) {
        if (onDisk == *failed) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(StorageFixture::Describe(onDisk))
           << " is no completed save; the last was "
           << ::testing::PrintToString(StorageFixture::Describe(lastSaved));
}

TEST_F(PreferencesStoreIoFaultTest, EachFailedWriteOrSyncOfALevelIsLoggedAndLosesNothing) {
    int64_t writes = 0;
    int64_t syncs = 0;
    {
        PreferencesStore store(PrefsPath());
        PlayLevel(store, 1);
        // Level 1 is played before arming, as in the loop below, so the counts cover the same
        // stretch of work in which the faults are placed later.
        vfs.Arm(FaultyVfs::Fault::None, 0);
        PlayLevel(store, 2);
        // Read while the store is still open, so that what closing it writes is not counted.
        writes = vfs.writes();
        syncs = vfs.syncs();
    }
    // With a count of zero the loop below would run no rounds for that fault and the test would
    // pass without checking anything.
    ASSERT_GT(writes, 0);
    ASSERT_GT(syncs, 0);
    for (const auto& [fault, count] :
         {std::pair{FaultyVfs::Fault::Write, writes}, std::pair{FaultyVfs::Fault::Sync, syncs}}) {
        for (int64_t n = 1; n <= count; ++n) {
            SCOPED_TRACE(fmt::format(
                "{} {} of {}", fault == FaultyVfs::Fault::Write ? "write" : "sync", n, count));
            // Each round starts from no file, so that operation n falls at the same point as in
            // the measured run.
            RemoveStore();
            PrefMap expected;
            {
                PreferencesStore store(PrefsPath());
                PlayLevel(store, 1);
                // The state after level 1 is what must survive if the first save of level 2 is the
                // one that fails.
                const PrefMap before = Contents(store);
                Log::ClearCapture();
                vfs.Arm(fault, n);
                const LevelSaves saves = PlayLevel(store, 2);
                vfs.Disarm();
                // Shows that the armed fault was reached, and just once. Without it the checks
                // below would say nothing about failures.
                ASSERT_EQ(vfs.failures(), 1);
                EXPECT_TRUE(Log::Contains("Could not save preferences", LogLevel::Error));
                EXPECT_TRUE(
                    HoldsACompletedSave(Contents(PreferencesStore(PrefsPath())), before, saves));
                // The game goes on, and its next save writes what the failed one could not.
                EXPECT_TRUE(store.Save());
                EXPECT_EQ(Describe(Contents(PreferencesStore(PrefsPath()))),
                          Describe(Contents(store)));
                expected = Contents(store);
                // A further level without faults shows that the store's own record of what is on
                // disk was not upset by the failure.
                PlayLevel(store, 3);
                expected = Contents(store);
            }
            PreferencesStore reopened(PrefsPath());
            EXPECT_EQ(Describe(Contents(reopened)), Describe(expected));
            EXPECT_TRUE(DamagedFiles().empty());
            // Ends at the first n that fails, since the following rounds would probably repeat the
            // same messages.
            if (HasFatalFailure() || HasNonfatalFailure()) {
                return;
            }
        }
    }
}

TEST_F(PreferencesStoreIoFaultTest, AFullDiskFailsEachSaveUntilThereIsRoomAgain) {
    // With 1 the very first write of level 2 fails; with 6 the disk fills up partway through the
    // level's writes.
    for (int64_t from : {1, 6}) {
        SCOPED_TRACE(fmt::format("full from write {}", from));
        RemoveStore();
        PrefMap expected;
        {
            PreferencesStore store(PrefsPath());
            PlayLevel(store, 1);
            const PrefMap before = Contents(store);
            Log::ClearCapture();
            vfs.Arm(FaultyVfs::Fault::DiskFull, from);
            const LevelSaves saves = PlayLevel(store, 2);
            EXPECT_GT(vfs.failures(), 0);
            // Just the last save has to fail, because with a later start an earlier save may still
            // have found room.
            EXPECT_FALSE(saves.saved.back());
            EXPECT_TRUE(Log::Contains("Could not save preferences", LogLevel::Error));
            EXPECT_TRUE(
                HoldsACompletedSave(Contents(PreferencesStore(PrefsPath())), before, saves));
            // The fault lasts until it is disarmed, so the Save that follows is the first with
            // room again.
            vfs.Disarm();
            EXPECT_TRUE(store.Save());
            expected = Contents(store);
        }
        PreferencesStore reopened(PrefsPath());
        EXPECT_EQ(Describe(Contents(reopened)), Describe(expected));
        EXPECT_TRUE(DamagedFiles().empty());
    }
}

TEST_F(PreferencesStoreIoFaultTest, ADataFolderRemovedWhileRunningIsLoggedAndRefilledOnceBack) {
    PrefMap expected;
    {
        PreferencesStore store(PrefsPath());
        PlayLevel(store, 1);
        Log::ClearCapture();
        // On POSIX systems an open file can still be written after its name is gone, so writes
        // alone would not reveal the loss. The three saves of level 2 must report failure
        // nonetheless.
        std::filesystem::remove_all(Dir());
        const LevelSaves saves = PlayLevel(store, 2);
        EXPECT_EQ(saves.saved, std::vector<bool>(3, false)) << "nobody would read those writes";
        EXPECT_TRUE(Log::Contains(PrefsPath().string() + " was removed while the game ran",
                                  LogLevel::Error));
        // The failing saves must not recreate the folder themselves.
        EXPECT_FALSE(std::filesystem::exists(Dir()));

        std::filesystem::create_directory(Dir());
        EXPECT_TRUE(store.Save()) << "the folder is back: a new file gets every value";
        expected = Contents(store);
        // Level 1's values have not changed since they were saved, yet they must be in the new
        // file too, not just the changes of level 2.
        EXPECT_EQ(Describe(Contents(PreferencesStore(PrefsPath()))), Describe(expected));
        PlayLevel(store, 3);
        expected = Contents(store);
    }
    PreferencesStore reopened(PrefsPath());
    EXPECT_EQ(Describe(Contents(reopened)), Describe(expected));
}

TEST_F(PreferencesStoreIoFaultTest, AGameClosedWithoutItsDataFolderStartsFreshWhenItIsBack) {
    {
        PreferencesStore store(PrefsPath());
        PlayLevel(store, 1);
        std::filesystem::remove_all(Dir());
        PlayLevel(store, 2);
    }
    // The folder returns after the store is destroyed, so closing had nowhere to write and both
    // levels are lost.
    std::filesystem::create_directory(Dir());
    // Drops what the first store logged, so the check below covers the reopening alone. Its
    // message is evaluated only on failure, when there is a first line to show.
    Log::ClearCapture();
    PreferencesStore reopened(PrefsPath());
    EXPECT_TRUE(Contents(reopened).empty());
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;
}

} // namespace
} // namespace pc::test
