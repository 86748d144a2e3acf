/*
 * Checks the model registry and the JSON files in which models can keep their data. A probe model
 * logs the calls made on it, so the tests can compare them in order, and a notes model sends a
 * small struct through DataToJson and JsonToData. The file tests first open the preferences in a
 * temporary folder, because the data files go into a ConfigFolder beside the preferences file.
 */
#include "game/core/ModelManager.h"

#include <fstream>
#include <sstream>

#include "common/GameTest.h"
#include "common/ProgramRun.h"
#include "game/core/GameDataModel.h"

namespace pc::test {
namespace {

/// Records the steps the registry calls, in order.
class ProbeModel : public ModelBase {
public:
    // The duplicate-model message is expected to carry this same text.
    static constexpr const char* kTypeName = "ProbeModel";
    explicit ProbeModel(std::vector<std::string>& steps, std::string label = "probe")
        : steps_(steps), label_(std::move(label)) {}

    void Load() override { steps_.push_back(label_ + " Load"); }
    void UnLoad() override { steps_.push_back(label_ + " UnLoad"); }
    void SaveModelData() override { steps_.push_back(label_ + " Save"); }
    void LoadModelData() override { steps_.push_back(label_ + " LoadData"); }

    const std::string& label() const { return label_; }

private:
    // Held by reference, so the vector has to outlive the model.
    std::vector<std::string>& steps_;
    std::string label_;
};

/// What the probes did. A base of its own, so that it outlives the models, which go with the
/// game context of the fixture (members of a derived fixture would go first).
struct ProbeSteps {
    std::vector<std::string> steps;
};

// The order of the bases matters: they are destroyed in reverse, so GameTest goes down while the
// steps vector still exists.
class ModelManagerTest : protected ProbeSteps, public GameTest {};

TEST_F(ModelManagerTest, RegisteringLoadsTheModelAndTheDataStepsReachEveryModel) {
    ModelManager::Register(std::make_unique<ProbeModel>(steps));
    // Register has already called Load on the probe. RegisterAll adds the game's own models and
    // then has the registered ones read their data, which is where the probe's LoadData step comes
    // from.
    ModelManager::RegisterAll();
    EXPECT_NE(ModelManager::GetModel<GameDataModel>(), nullptr);
    ModelManager::SaveModelData();
    EXPECT_EQ(steps, (std::vector<std::string>{"probe Load", "probe LoadData", "probe Save"}));
}

TEST_F(ModelManagerTest, ASecondModelOfATypeIsRefusedAndTheFirstStays) {
    ModelManager::Register(std::make_unique<ProbeModel>(steps, "first"));
    ModelManager::Register(std::make_unique<ProbeModel>(steps, "second"));
    EXPECT_TRUE(Log::Contains(fmt::format(ModelManager::kDuplicateModelLog, "ProbeModel"),
                              LogLevel::Error));
    ASSERT_NE(ModelManager::GetModel<ProbeModel>(), nullptr);
    EXPECT_EQ(ModelManager::GetModel<ProbeModel>()->label(), "first");
    EXPECT_EQ(steps, (std::vector<std::string>{"first Load"})) << "the refused one never loads";

    ModelManager::RegisterAll();
    // The first call adds GameDataModel, and the second one meets it again and logs the duplicate.
    ModelManager::RegisterAll();
    EXPECT_TRUE(Log::Contains(fmt::format(ModelManager::kDuplicateModelLog, "GameDataModel"),
                              LogLevel::Error));
}

TEST_F(ModelManagerTest, AskingForAnUnregisteredModelNamesItAndGivesNothing) {
    EXPECT_EQ(ModelManager::GetModel<GameDataModel>(), nullptr);
    EXPECT_TRUE(Log::Contains(fmt::format(ModelManager::kMissingModelLog, "GameDataModel"),
                              LogLevel::Error));
}

struct Notes {
    std::string title;
    std::vector<int> marks;
};
// Generates the to_json and from_json functions for Notes. The generated reader throws when a key
// is missing or a value has the wrong type, and JsonToData has to turn that into an empty result.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Notes, title, marks)

/// A model that keeps its data in a JSON file under the given name.
class NotesModel : public ModelBase {
public:
    explicit NotesModel(std::string fileName) : fileName(std::move(fileName)) {}

    void SaveModelData() override { saved = DataToJson(notes, fileName); }
    void LoadModelData() override {
        std::optional<Notes> read = JsonToData<Notes>(fileName);
        loaded = read.has_value();
        // A failed read clears the notes instead of leaving the earlier ones, and the loaded flag
        // tells that apart from a file with empty notes.
        notes = read.value_or(Notes{});
    }

    std::string fileName;
    Notes notes;
    bool saved = false;
    bool loaded = false;
};

class ModelFileTest : public GameTest {
protected:
    // Opening the preferences on disk is what gives the models a data folder.
    void SetUp() override { PlayerPrefs::Open(dir.path() / "prefs.sqlite"); }
    std::filesystem::path FileOf(const std::string& name) const {
        return dir.path() / "ConfigFolder" / (name + ".json");
    }

    TempDir dir;
};

TEST_F(ModelFileTest, DataWrittenAsIndentedJsonReadsBack) {
    NotesModel model("Notes");
    model.notes = Notes{"rug", {3, 1}};
    model.SaveModelData();
    ASSERT_TRUE(model.saved);
    std::stringstream text;
    text << std::ifstream(FileOf("Notes")).rdbuf();
    // A line break and four spaces before a key show that the file is indented.
    EXPECT_NE(text.str().find("\n    \"marks\""), std::string::npos) << text.str();

    // A second model starts with empty notes, so what it holds afterwards can only come from the
    // file.
    NotesModel reader("Notes");
    reader.LoadModelData();
    EXPECT_TRUE(reader.loaded);
    EXPECT_EQ(reader.notes.title, "rug");
    EXPECT_EQ(reader.notes.marks, (std::vector<int>{3, 1}));
}

TEST_F(ModelFileTest, MissingDamagedOrMisshapenFilesReadAsNothing) {
    std::filesystem::create_directories(dir.path() / "ConfigFolder");
    // This text stops after a colon and does not parse. The next one is valid JSON, but has a
    // number where Notes needs a string.
    std::ofstream(FileOf("Damaged")) << "{\"title\": ";
    std::ofstream(FileOf("Misshapen")) << "{\"title\": 4, \"marks\": []}";
    for (const char* name : {"Absent", "Damaged", "Misshapen"}) {
        // Cleared for each name, so an error logged for an earlier one cannot satisfy the check.
        Log::ClearCapture();
        NotesModel model(name);
        model.LoadModelData();
        EXPECT_FALSE(model.loaded) << name;
        EXPECT_TRUE(Log::Contains(name, LogLevel::Error)) << name;
    }
}

TEST_F(ModelFileTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // The first name would resolve to prefs.json beside the preferences file and the second to a
    // subfolder, the two places checked after the loop. The backslash is a path separator on
    // Windows.
    for (const char* name : {"../prefs", "sub/notes", "..", "", "a\\b"}) {
        Log::ClearCapture();
        NotesModel model(name);
        model.SaveModelData();
        EXPECT_FALSE(model.saved) << name;
        EXPECT_TRUE(Log::Contains(fmt::format(ModelBase::kNotAFileNameLog, name), LogLevel::Error))
            << name;
        model.LoadModelData();
        EXPECT_FALSE(model.loaded) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ConfigFolder" / "sub"));
}

// Uses the registry fixture since, unlike ModelFileTest, it does not open preferences in a folder.
TEST_F(ModelManagerTest, WithoutADataFolderNothingIsWritten) {
    NotesModel model("Notes");
    model.SaveModelData();
    EXPECT_FALSE(model.saved);
    EXPECT_TRUE(Log::Contains(fmt::format(ModelBase::kNoDataFolderLog, "Notes"), LogLevel::Error));
}

} // namespace
} // namespace pc::test
