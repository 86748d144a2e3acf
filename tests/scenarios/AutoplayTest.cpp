#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "engine/image/Png.h"
#include "engine/storage/PreferencesStore.h"

namespace pc::test {
namespace {

/// The JSON lines of a run's output, in order (the log's lines are not JSON objects).
std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("{")) {
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        }
    }
    return lines;
}

/// The lines without what may differ between two runs.
std::vector<nlohmann::json> WithoutRealFigures(std::vector<nlohmann::json> lines) {
    for (nlohmann::json& line : lines) {
        line.erase("wall_s");
        line.erase("rss_kb");
    }
    return lines;
}

PngDecoded DecodeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    return Png::Decode(bytes);
}

// From a fresh store the bot plays levels 1, 2 and 3 through: a line for each with its figures
// (each rug paid 80 coins, its photograph the one written to photos/), then the summary; a second
// run with the same seed and store prints the same lines but for the real-time figures.
TEST(AutoplayTest, ThreeLevelsFromAFreshStoreArePlayedTheSameWayTwice) {
    TempDir dir;
    std::vector<std::vector<nlohmann::json>> runs;
    for (const char* data : {"first", "second"}) {
        ProgramResult run =
            RunProgram({"--headless", "--data-dir", dir / data, "--autoplay", "3", "--seed", "4"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        runs.push_back(JsonLines(run.output));
    }
    const std::vector<nlohmann::json>& lines = runs.front();
    ASSERT_EQ(lines.size(), 4u) << runs.front().size();
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& level = lines[static_cast<size_t>(i)];
        SCOPED_TRACE(level.dump());
        EXPECT_EQ(level["level"], i + 1);
        EXPECT_GT(level["frames"].get<int>(), 0);
        EXPECT_NEAR(level["game_s"].get<double>(), level["frames"].get<int>() / 60.0, 0.01);
        EXPECT_GT(level["wall_s"].get<double>(), 0);
        // Every level is tufted all over in the target yarns, the ring-shaped areas too.
        EXPECT_GT(level["covered"].get<double>(), 0.95);
        EXPECT_LE(level["covered"].get<double>(), 1.0);
        EXPECT_GT(level["shaved"].get<double>(), 0.8);
        EXPECT_LE(level["shaved"].get<double>(), 1.0);
        EXPECT_EQ(level["coins"], 80 * (i + 1));
        std::string photo = fmt::format("{}/photos/level-{}.png", dir / "first", i + 1);
        ASSERT_TRUE(DecodeFile(photo).ok()) << photo;
        EXPECT_EQ(level["photo_bytes"].get<int64_t>(),
                  static_cast<int64_t>(std::filesystem::file_size(photo)));
        EXPECT_GT(level["rss_kb"].get<int64_t>(), 0);
    }
    const nlohmann::json& summary = lines.back();
    EXPECT_EQ(summary["levels"], 3);
    EXPECT_EQ(summary["completed"], 3);
    EXPECT_TRUE(summary["failed"].is_null());
    EXPECT_EQ(WithoutRealFigures(runs[0]), WithoutRealFigures(runs[1]));
}

/// A store where the levels named are completed, with the coins given.
void WriteProgress(const std::filesystem::path& data, const std::vector<int>& completed,
                   int coins) {
    std::filesystem::create_directories(data);
    PreferencesStore store(data / "prefs.sqlite");
    store.SetString("VersionCode", "1.0.1");
    store.SetInt("LevelCount", completed.back());
    store.SetInt("CoinCount", coins);
    std::string list;
    for (int id : completed) {
        list += (list.empty() ? "" : "|") + std::to_string(id);
    }
    store.SetString("CompeleteLevelIndexArray", list);
    ASSERT_TRUE(store.Save());
}

struct GalleryChoiceCase {
    const char* name;
    std::vector<int> completed;
    int coins;
    std::vector<int> played;
};

class AutoplayGalleryTest : public ::testing::TestWithParam<GalleryChoiceCase> {};

// With no free level left the bot pays for the next one it can (level 8 for 100 coins, then level
// 10 by a video, as 9 is done); with every level done, past the content's last, it plays them
// again in turn.
TEST_P(AutoplayGalleryTest, CarriesOnWhenNoFreeLevelIsLeft) {
    const GalleryChoiceCase& c = GetParam();
    TempDir dir;
    WriteProgress(dir.path() / "data", c.completed, c.coins);
    ProgramResult run = RunProgram(
        {"--headless", "--data-dir", dir / "data", "--autoplay", std::to_string(c.played.size())});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<int> played;
    for (const nlohmann::json& line : JsonLines(run.output)) {
        if (line.contains("level")) {
            played.push_back(line["level"].get<int>());
        }
    }
    EXPECT_EQ(played, c.played);
}

std::vector<int> LevelsBut(std::vector<int> left) {
    std::vector<int> levels;
    for (int id = 1; id <= 32; ++id) {
        if (std::ranges::find(left, id) == left.end()) {
            levels.push_back(id);
        }
    }
    return levels;
}

INSTANTIATE_TEST_SUITE_P(
    Autoplay, AutoplayGalleryTest,
    ::testing::Values(GalleryChoiceCase{"OnlyLevelsForSale", LevelsBut({8, 10}), 150, {8, 10}},
                      GalleryChoiceCase{"EveryLevelDone", LevelsBut({}), 0, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayTest, ACountThatIsNotAPositiveWholeNumberIsRefused) {
    for (const char* count : {"0", "-2", "1.5", "three", "", "99999999999"}) {
        ProgramResult run = RunProgram({"--headless", "--autoplay", count});
        EXPECT_EQ(run.exitCode, 2) << count << ": " << run.output;
        EXPECT_NE(run.output.find("--autoplay"), std::string::npos) << run.output;
    }
    ProgramResult both = RunProgram({"--headless", "--autoplay", "1", "--script", "s.txt"});
    EXPECT_EQ(both.exitCode, 2) << both.output;
    EXPECT_NE(both.output.find("cannot be used together"), std::string::npos) << both.output;
}

// In a scene with no level the bot waits for a stage that never ends: after 120 s of game time
// the run fails naming it, and leaves the dump and the screenshot of that moment in the data
// folder.
struct LeftOver {
    std::string name;
    std::string completed;
    int coins;
    int level;
};

void PrintTo(const LeftOver& c, std::ostream* os) {
    *os << c.name;
}

class LeftOverTest : public ::testing::TestWithParam<LeftOver> {};

// Runs stopped between a level and its purchase offer leave rugs for sale behind, and after the
// last rug only finished ones are left: the bot still finds a rug to tuft in the gallery.
TEST_P(LeftOverTest, TheBotFindsARugToTuft) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    {
        PreferencesStore store(dir / "data/prefs.sqlite");
        const std::string& completed = GetParam().completed;
        store.SetString("CompeleteLevelIndexArray", completed);
        store.SetInt("LevelCount", static_cast<int32_t>(std::ranges::count(completed, '|') + 1));
        store.SetInt("CoinCount", GetParam().coins);
        ASSERT_TRUE(store.Save());
    }
    ProgramResult run = RunProgram({"--headless", "--data-dir", dir / "data", "--autoplay", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> lines = JsonLines(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[0]["level"], GetParam().level);
}

// Levels 8 (100 coins) and 10 (an advert) are the first for sale; 24, 27 and 30 cost more than
// the coins there.
const std::string kAllButForSale = "1|2|3|4|5|6|7|9|11|13|16|19|20|21|25|28|31";
const std::string kAllButDear =
    "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|25|26|28|29|31|32";

INSTANTIATE_TEST_SUITE_P(
    Autoplay, LeftOverTest,
    ::testing::Values(LeftOver{"BuysTheFirstItCanAfford", kAllButForSale, 1010, 8},
                      LeftOver{"OpensOneByAnAdvert", kAllButForSale, 0, 10},
                      LeftOver{"TuftsAFinishedOneAgain", kAllButDear, 120, 1}),
    [](const ::testing::TestParamInfo<LeftOver>& info) { return info.param.name; });

TEST(AutoplayTest, AStageThatDoesNotEndFailsTheRunAndLeavesItsDumpAndScreenshot) {
    TempDir dir;
    ProgramResult run = RunProgram(
        {"--headless", "--data-dir", dir / "data", "--scene", "TuftingRigs", "--autoplay", "2"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the stage TuftingRigs did not end within 120 s of game time"),
              std::string::npos)
        << run.output;
    std::vector<nlohmann::json> lines = JsonLines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_EQ(lines[0]["completed"], 0);
    EXPECT_EQ(lines[0]["failed"], "TuftingRigs");

    nlohmann::json dump = ReadJson(dir / "data/autoplay-stuck.json");
    EXPECT_EQ(dump["scene"], "TuftingRigs");
    EXPECT_NEAR(dump["realtime"].get<double>(), 120.0, 0.1);
    PngDecoded shot = DecodeFile(dir / "data/autoplay-stuck.png");
    ASSERT_TRUE(shot.ok()) << shot.error;
    EXPECT_EQ(shot.image.width, 1080);
}

} // namespace
} // namespace pc::test
