/*
 * Checks the cache that ResourcesManager keeps in front of the engine's resource store. Tests
 * write small JSON records into a temporary content folder, load them by kind and name or by full
 * path, and compare the returned pointers to see whether an object was shared. Counters in the
 * registered decoders show how often a record was really read. RemoveObject empties the cache,
 * while UnloadUnusedAssets drops only loaded objects that nobody else holds.
 */
#include "game/core/ResourcesManager.h"

#include <fstream>

#include "common/GameTest.h"
#include "common/ProgramRun.h"

namespace pc::test {
namespace {

struct Rug : Asset {
    int size = 0;
};

// Not written to a file here; it stands for a type that the cached object does not have.
struct Palette : Asset {};

class ResourcesManagerTest : public GameTest {
protected:
    void SetUp() override {
        engine.resources().SetContentFolder(dir.path());
        // The decoder captures the fixture to count its runs, so a load answered from the cache
        // leaves the count unchanged.
        engine.resources().RegisterRecord<Rug>("Rug", [this](RecordReader& reader) {
            ++decodes;
            auto rug = std::make_shared<Rug>();
            rug->size = reader.Field<int>("size");
            return rug;
        });
        engine.resources().RegisterRecord<Palette>(
            "Palette", [](RecordReader&) { return std::make_shared<Palette>(); });
    }

    // Adds the extension and creates the folders, so a test passes the same path here as to Load.
    // Writing to the same path again replaces the file.
    void WriteRug(const std::string& path, int size = 10) {
        std::filesystem::path file = dir.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"type": "Rug", "size": )" << size << "}";
    }

    TempDir dir;
    int decodes = 0;
};

TEST_F(ResourcesManagerTest, ARecordIsLoadedOnceAndSharedByEveryCaller) {
    WriteRug("LevelCase/LevelCase05", 12);
    auto first = ResourcesManager::Load<Rug>(ResourcesType::LevelCase, "LevelCase05");
    auto second = ResourcesManager::Load<Rug>(ResourcesType::LevelCase, "LevelCase05");
    // Kind plus name and the joined path must lead to the same cache entry, or this call would
    // decode the record a second time.
    auto byFullPath = ResourcesManager::Load<Rug>("LevelCase/LevelCase05");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 12);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, byFullPath);
    EXPECT_EQ(decodes, 1);
}

TEST_F(ResourcesManagerTest, AMissingPathIsAskedOnceAndStaysMissing) {
    EXPECT_FALSE(ResourcesManager::Load<Rug>(ResourcesType::LevelCase, "LevelCase99"));
    // The file exists from here on, so the next load can only fail because the miss itself was
    // cached.
    WriteRug("LevelCase/LevelCase99");
    EXPECT_FALSE(ResourcesManager::Load<Rug>(ResourcesType::LevelCase, "LevelCase99"))
        << "the store is not asked again";
    EXPECT_EQ(decodes, 0);

    ResourcesManager::RemoveObject();
    EXPECT_TRUE(ResourcesManager::Load<Rug>(ResourcesType::LevelCase, "LevelCase99"))
        << "an emptied cache asks again";
}

TEST_F(ResourcesManagerTest, ACachedObjectOfAnotherTypeGivesNothing) {
    WriteRug("ColorCase/ColorCase1");
    ASSERT_TRUE(ResourcesManager::Load<Rug>(ResourcesType::ColorCase, "ColorCase1"));
    // The entry is found by path and then checked against the requested type. A Rug is no Palette,
    // but it is an Asset.
    EXPECT_FALSE(ResourcesManager::Load<Palette>(ResourcesType::ColorCase, "ColorCase1"));
    EXPECT_TRUE(ResourcesManager::Load<Asset>(ResourcesType::ColorCase, "ColorCase1"))
        << "a base type still matches";
}

/// A light read of a rug record.
struct RugSize : Asset {
    int size = 0;
};

TEST_F(ResourcesManagerTest, ALightReadIsCachedApartFromTheWholeRecord) {
    int lightReads = 0;
    // A second decoder for the same record name with another C++ type. The one for Rug from SetUp
    // stays in use, as the load of the whole record below shows.
    engine.resources().RegisterRecord<RugSize>("Rug", [&lightReads](RecordReader& reader) {
        ++lightReads;
        auto rug = std::make_shared<RugSize>();
        rug->size = reader.Field<int>("size");
        return rug;
    });
    WriteRug("LevelCase/LevelCase04", 7);

    auto light = ResourcesManager::LoadPart<RugSize>("LevelCase/LevelCase04");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->size, 7);
    EXPECT_EQ(ResourcesManager::LoadPart<RugSize>("LevelCase/LevelCase04"), light);
    EXPECT_EQ(decodes, 0) << "the light read decodes no whole record";

    auto whole = ResourcesManager::Load<Rug>("LevelCase/LevelCase04");
    ASSERT_TRUE(whole) << "a light read first does not hide the whole record";
    EXPECT_EQ(decodes, 1);
    // Loading the whole record did not run the light decoder again.
    EXPECT_EQ(lightReads, 1);

    ResourcesManager::RemoveObject();
    // The old light object is still held here, so a new one cannot reuse its address and the
    // comparison of pointers is meaningful.
    EXPECT_NE(ResourcesManager::LoadPart<RugSize>("LevelCase/LevelCase04"), light);
    EXPECT_EQ(lightReads, 2);
}

TEST_F(ResourcesManagerTest, RemovingObjectsLoadsAFreshCopyNextTime) {
    WriteRug("RewardCase/RewardCase", 3);
    auto before = ResourcesManager::Load<Rug>(ResourcesType::RewardCase, "RewardCase");
    ResourcesManager::RemoveObject();
    auto after = ResourcesManager::Load<Rug>(ResourcesType::RewardCase, "RewardCase");
    ASSERT_TRUE(after);
    // The first copy is still alive in this test, so a different pointer proves a new object.
    EXPECT_NE(before, after);
    EXPECT_EQ(decodes, 2);
}

TEST_F(ResourcesManagerTest, UnloadingUnusedAssetsDropsOnlyWhatNothingElseHolds) {
    WriteRug("LevelCase/Held", 1);
    WriteRug("LevelCase/Dropped", 2);
    auto held = ResourcesManager::Load<Rug>("LevelCase/Held");
    // The temporary shared pointer ends with this statement, which leaves the cache as the only
    // owner.
    std::weak_ptr<Rug> dropped = ResourcesManager::Load<Rug>("LevelCase/Dropped");
    EXPECT_FALSE(ResourcesManager::Load<Rug>("LevelCase/Missing"));
    // With the file now present, a forgotten miss would show as a successful load below.
    WriteRug("LevelCase/Missing");

    ResourcesManager::UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(ResourcesManager::Load<Rug>("LevelCase/Held"), held);
    EXPECT_FALSE(ResourcesManager::Load<Rug>("LevelCase/Missing")) << "a miss stays cached";
    EXPECT_TRUE(ResourcesManager::Load<Rug>("LevelCase/Dropped")) << "loaded afresh";
    // One decode for Held and two for Dropped, before and after the unloading.
    EXPECT_EQ(decodes, 3);
}

TEST_F(ResourcesManagerTest, UnloadingUnusedAssetsDropsTheLightReadsNothingElseHolds) {
    int lightReads = 0;
    engine.resources().RegisterRecord<RugSize>("Rug", [&lightReads](RecordReader& reader) {
        ++lightReads;
        auto rug = std::make_shared<RugSize>();
        rug->size = reader.Field<int>("size");
        return rug;
    });
    WriteRug("LevelCase/Held", 1);
    WriteRug("LevelCase/Dropped", 2);
    auto held = ResourcesManager::LoadPart<RugSize>("LevelCase/Held");
    // Only a weak pointer is kept, so the cached light read has no other owner, while the one
    // above is held by the test.
    std::weak_ptr<RugSize> dropped = ResourcesManager::LoadPart<RugSize>("LevelCase/Dropped");

    ResourcesManager::UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(ResourcesManager::LoadPart<RugSize>("LevelCase/Held"), held);
    EXPECT_TRUE(ResourcesManager::LoadPart<RugSize>("LevelCase/Dropped")) << "read afresh";
    EXPECT_EQ(lightReads, 3);
}

TEST_F(ResourcesManagerTest, EachKindLoadsFromTheFolderOfItsName) {
    const std::pair<ResourcesType, const char*> kinds[] = {
        {ResourcesType::UI, "UI"},
        {ResourcesType::LevelCase, "LevelCase"},
        {ResourcesType::ColorCase, "ColorCase"},
        {ResourcesType::RewardCase, "RewardCase"},
        {ResourcesType::RewardItem, "RewardItem"},
        {ResourcesType::ExhibitItemConfig, "ExhibitItemConfig"},
        {ResourcesType::PhotoCase, "PhotoCase"},
    };
    int value = 0;
    for (auto [type, folder] : kinds) {
        // Fixes the numeric values as well: the kinds must run from 0 for UI to 6 for PhotoCase,
        // so inserting or reordering one fails here.
        EXPECT_EQ(static_cast<int>(type), value++) << folder;
        // The name holds a subfolder, so the kind's folder must be put in front of it unchanged,
        // as in UI/Sub/Probe.
        WriteRug(std::string(folder) + "/Sub/Probe");
        EXPECT_TRUE(ResourcesManager::Load<Rug>(type, "Sub/Probe")) << folder;
    }
}

} // namespace
} // namespace pc::test
