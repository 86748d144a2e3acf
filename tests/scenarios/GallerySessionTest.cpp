/*
 * Plays whole sessions of the program through script files and judges them by the JSON dumps they
 * write and by the preferences store they leave behind. One test prepares a store, then follows a
 * purchase from the gallery into the level; the other starts the program twice on one data folder
 * to see that settings persist. The data folder is the link between preparation, runs and checks,
 * so it must stay the same within a test.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "engine/image/Base64.h"
#include "engine/storage/PreferencesStore.h"

namespace pc::test {
namespace {

/// Base64 of a rug picture the build generated: a real PNG, as the exhibit stage stores.
std::string StoredPhoto(int levelId) {
    // Level 1 gives `Art01`, five characters and the terminator, so the buffer has room for ids of
    // up to four digits.
    char folder[8];
    std::snprintf(folder, sizeof folder, "Art%02d", levelId);
    std::ifstream file(std::filesystem::path(PILECRAFT_CONTENT_DIR) / "LevelCase" / folder /
                           "target.png",
                       std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read. Binary mode
    // keeps the PNG's bytes unchanged.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return Base64::Encode(bytes);
}

/// A returning player's store: levels 1 to 3 completed with their photos, 150 coins.
void WriteReturningPlayer(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    PreferencesStore store(data / "prefs.sqlite");
    store.SetString("VersionCode", "1.0.1");
    // Kept in step with the three ids in the completed list below.
    store.SetInt("LevelCount", 3);
    store.SetInt("CoinCount", 150);
    store.SetString("CompeleteLevelIndexArray", "1|2|3");
    for (int id = 1; id <= 3; ++id) {
        // A photo is stored under the bare level id, so level 2 has the key `2`.
        store.SetString(std::to_string(id), StoredPhoto(id));
    }
    // The store is a local object, gone by the time the program opens the same file.
    ASSERT_TRUE(store.Save());
}

// Searches the groups in order and returns the first match, or null when no group has the id. The
// pointer refers into the JSON passed in, so that object must outlive it and stay unmodified.
const nlohmann::json* Level(const nlohmann::json& gallery, int id) {
    for (const nlohmann::json& group : gallery["groups"]) {
        for (const nlohmann::json& level : group["levels"]) {
            if (level["id"] == id) {
                return &level;
            }
        }
    }
    return nullptr;
}

// A returning player lands in the gallery with the photos of the rugs they finished; buying
// level 8 (100 coins) enters it and keeps the lower count in the store.
TEST(GallerySessionTest, AReturningPlayerSeesTheirPhotosAndBuysALevelWithCoins) {
    TempDir dir;
    WriteReturningPlayer(dir.path() / "data");
    // The unnamed stream is destroyed at the end of this statement, which closes the script before
    // the program reads it. The two dumps capture the state before and after the purchase.
    std::ofstream(dir / "session.txt") << "until openPanels~GalleryPanel 30\n"
                                       << "wait 1.5\n"
                                       << "dump " << (dir / "gallery.json") << "\n"
                                       << "press GalleryLevel8/img_card\n"
                                       << "until stage=Paint 5\n"
                                       << "dump " << (dir / "bought.json") << "\n";
    ProgramResult run =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "session.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    nlohmann::json gallery = ReadJson(dir / "gallery.json")["gallery"];
    ASSERT_TRUE(gallery.is_object());
    EXPECT_EQ(gallery["open"], true);
    for (int id = 1; id <= 3; ++id) {
        const nlohmann::json* level = Level(gallery, id);
        ASSERT_NE(level, nullptr) << id;
        EXPECT_EQ((*level)["state"], "completed") << id;
        EXPECT_EQ((*level)["photo"], true) << id;
    }
    // One level for each state other than completed, so a gallery that showed the rest all alike
    // would fail.
    EXPECT_EQ((*Level(gallery, 4))["state"], "open");
    EXPECT_EQ((*Level(gallery, 8))["state"], "forSale");
    EXPECT_EQ((*Level(gallery, 11))["state"], "locked");

    nlohmann::json bought = ReadJson(dir / "bought.json");
    EXPECT_EQ(bought["levelId"], 8);
    EXPECT_EQ(bought["openPanels"].dump().find("GalleryPanel"), std::string::npos);
    // 150 coins less the price of 100 leaves 50, and the level's own key records the purchase.
    EXPECT_EQ(bought["prefs"]["CoinCount"], 50);
    EXPECT_EQ(bought["prefs"]["LevelCase08"], 1);
    // Read after the program has exited, this shows that the new count reached the disk and not
    // just the running game's memory.
    PreferencesStore stored(dir.path() / "data" / "prefs.sqlite");
    EXPECT_EQ(stored.GetInt("CoinCount"), 50);
}

// Sound and haptics switched off in the settings pop-up are off again after a restart, before
// the pop-up is ever opened.
TEST(GallerySessionTest, SettingsSwitchedOffSurviveARestart) {
    TempDir dir;
    std::ofstream(dir / "off.txt") << "until stage=Paint 30\n"
                                   << "wait 0.6\n"
                                   << "press btn_setting\n"
                                   << "wait 0.4\n"
                                   << "press btn_Volumn\n"
                                   << "press btn_haptic\n"
                                   << "dump " << (dir / "switched.json") << "\n"
                                   << "press btn_close\n"
                                   << "wait 0.4\n";
    ProgramResult first =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "off.txt"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    nlohmann::json switched = ReadJson(dir / "switched.json");
    // This dump was taken with the pop-up still open, so it shows the switches acting at once,
    // before closing could apply them.
    EXPECT_EQ(switched["settings"], (nlohmann::json{{"sound", false}, {"haptics", false}}));

    // This script presses nothing, so the values dumped can come only from start-up.
    std::ofstream(dir / "again.txt") << "until stage=Gallery 30\n"
                                     << "dump " << (dir / "restarted.json") << "\n";
    // Passing the same data folder as the first run is what makes this a restart.
    ProgramResult second =
        RunProgram({"--headless", "--data-dir", dir / "data", "--script", dir / "again.txt"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    nlohmann::json restarted = ReadJson(dir / "restarted.json");
    EXPECT_EQ(restarted["settings"], (nlohmann::json{{"sound", false}, {"haptics", false}}));
    // The stored values run against their names: 1 goes with sound and haptics being off, as the
    // settings above show.
    EXPECT_EQ(restarted["prefs"]["VolumnOn"], 1);
    EXPECT_EQ(restarted["prefs"]["HapticOn"], 1);
}

} // namespace
} // namespace pc::test
