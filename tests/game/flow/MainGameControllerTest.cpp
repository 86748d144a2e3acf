#include "common/GameTest.h"
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "engine/input/Input.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/flow/VcamController.h"
#include "game/scenes/PanelTemplates.h"
#include "game/tufting/PaintStageController.h"
#include "sdk/AnalyticsService.h"

namespace pc::test {
namespace {

/// Notes at each LateUpdate whether the dress-up panel is open.
class DressUpWatch : public Component {
public:
    std::vector<bool> openAtLateUpdate;

protected:
    void LateUpdate() override {
        std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
        openAtLateUpdate.push_back(std::find(open.begin(), open.end(), "DressUpPanel") !=
                                   open.end());
    }
};

class StubPanel : public UIBase {};

/// A controller on a bare stage: level records 01, 07 and 100 (no 42), a rig of nine cameras,
/// the tufting root and controller, and saved data with a chosen number of completions.
class MainGameControllerTest : public GameTest {
protected:
    void SetUp() override {
        StartSdk();
        sdk->analytics().Initialize();

        std::filesystem::create_directories(content.path() / "LevelCase");
        for (const char* name : {"LevelCase01", "LevelCase07", "LevelCase100"}) {
            std::ofstream(content / ("LevelCase/" + std::string(name) + ".json"))
                << R"({"type": "LevelCase"})";
        }
        engine.resources().SetContentFolder(content.path());
        engine.resources().RegisterRecord<LevelCase>(
            "LevelCase", [](RecordReader&) { return std::make_shared<LevelCase>(); });

        ModelManager::Register(std::make_unique<GameDataModel>());
    }

    VcamController* BuildRig(int cameraCount) {
        GameObject* rig = GameObject::Create("VcamController");
        auto* vcams = rig->AddComponent<VcamController>();
        vcams->vcamBrain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
        for (int i = 0; i < cameraCount; ++i) {
            GameObject* camera = GameObject::Create("Vcam" + std::to_string(i), rig->transform());
            vcams->allVcams.push_back(camera->AddComponent<VirtualCamera>());
        }
        return vcams;
    }

    /// The controller after its scene start, with `completions` levels completed so far.
    MainGameController* Start(int completions) {
        ModelManager::GetModel<GameDataModel>()->LevelCount = completions;
        BuildRig(9);
        GameObject* object = GameObject::Create("MainGameController");
        auto* controller = object->AddComponent<MainGameController>();
        GameObject* paintBase = GameObject::Create("paintStageBase");
        controller->paintStageBase = paintBase;
        controller->paintStageController = paintBase->AddComponent<PaintStageController>();
        controller->falldownRoot = GameObject::Create("falldownRoot")->transform();
        Frames(1);
        return controller;
    }

    /// Plain panels for the gallery and the dress-up panel, on the real canvas.
    void RegisterGalleryPanels() {
        RegisterPanelTemplates(engine.templates());
        for (const char* name : {"GalleryPanel", "DressUpPanel"}) {
            engine.templates().Register(std::string("UI/Panel/") + name,
                                        Template(name, [](GameObject& root) {
                                            root.AddComponent<RectTransform>()->Stretch();
                                            root.AddComponent<StubPanel>();
                                        }));
        }
    }

    int ReviewRequests() const {
        int requests = 0;
        for (const SdkCall& call : sdk->journal().calls()) {
            requests += call.service == "review" && call.call == "CreateManager" ? 1 : 0;
        }
        return requests;
    }

    std::shared_ptr<LevelCase> Record(const std::string& path) {
        return ResourcesManager::Load<LevelCase>(path);
    }

    TempDir content;
};

TEST_F(MainGameControllerTest, FirstStartEntersLevelOneWhateverTheSwitchCarriesAndClearsIt) {
    SceneSwitchInfo::Instance().nextLevelCaseID = 7;
    SceneSwitchInfo::Instance().openDressUp = true;
    MainGameController* controller = Start(0);

    EXPECT_EQ(controller->curLevelId, 1);
    EXPECT_EQ(controller->CurCase(), Record("LevelCase/LevelCase01"));
    EXPECT_TRUE(controller->isGameStart());
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 0);
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
}

TEST_F(MainGameControllerTest, NextLevelCarriedOverIsEnteredAtOnce) {
    SceneSwitchInfo::Instance().nextLevelCaseID = 7;
    MainGameController* controller = Start(3);

    EXPECT_EQ(controller->curLevelId, 7);
    EXPECT_EQ(controller->CurCase(), Record("LevelCase/LevelCase07"));
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 0);
}

TEST_F(MainGameControllerTest, WithoutANextLevelTheGalleryWaits) {
    RegisterGalleryPanels();
    MainGameController* controller = Start(3);

    EXPECT_FALSE(controller->isGameStart());
    EXPECT_EQ(controller->CurCase(), nullptr);
    EXPECT_EQ(controller->curStage(), Stage::Gallery);
    EXPECT_EQ(UIManager::Instance().OpenPanelNames(), std::vector<std::string>{"GalleryPanel"});
}

TEST_F(MainGameControllerTest, WithoutTheGalleryTheFirstLevelNotCompletedIsEntered) {
    ModelManager::GetModel<GameDataModel>()->CompeleteLevelIndexArray = {1, 3, 2, 5, 4, 6, 8};
    MainGameController* controller = Start(7);

    EXPECT_TRUE(controller->isGameStart());
    EXPECT_EQ(controller->curLevelId, 7);
    EXPECT_EQ(controller->CurCase(), Record("LevelCase/LevelCase07"));
    EXPECT_TRUE(Log::Contains("entering level 7", LogLevel::Warning));
}

TEST_F(MainGameControllerTest, DressUpOpensOverTheGalleryAtTheEndOfTheFrame) {
    RegisterGalleryPanels();
    auto* watch = GameObject::Create("watch")->AddComponent<DressUpWatch>();
    SceneSwitchInfo::Instance().openDressUp = true;
    Start(3);

    std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
    EXPECT_NE(std::find(open.begin(), open.end(), "GalleryPanel"), open.end());
    EXPECT_NE(std::find(open.begin(), open.end(), "DressUpPanel"), open.end());
    EXPECT_EQ(watch->openAtLateUpdate, std::vector<bool>{false});
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
}

class ReviewPromptTest : public MainGameControllerTest,
                         public ::testing::WithParamInterface<int> {};

TEST_P(ReviewPromptTest, IsAskedForAtExactlyFourCompletions) {
    Start(GetParam());
    Frames(2);
    EXPECT_EQ(ReviewRequests(), GetParam() == 4 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Completions, ReviewPromptTest, ::testing::Values(3, 4, 5));

TEST_F(MainGameControllerTest, GalleryChoiceEntersTheEntrysLevel) {
    RegisterGalleryPanels();
    MainGameController* controller = Start(3);
    auto* entry = GameObject::Create("Level07")->AddComponent<GalleryLevel>();
    entry->ID = 7;
    entry->levelCase = Record("LevelCase/LevelCase07");

    EventCenter::Instance().Invoke(MyEventType::OnGalleryLevelChoose, entry);

    EXPECT_EQ(controller->curLevelId, 7);
    EXPECT_EQ(controller->CurCase(), entry->levelCase);
    EXPECT_TRUE(controller->isGameStart());
}

TEST_F(MainGameControllerTest, InactiveControllerHearsNoEvents) {
    RegisterGalleryPanels();
    MainGameController* controller = Start(3);
    controller->gameObject()->SetActive(false);

    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    auto* entry = GameObject::Create("Level07")->AddComponent<GalleryLevel>();
    entry->levelCase = Record("LevelCase/LevelCase07");
    EventCenter::Instance().Invoke(MyEventType::OnGalleryLevelChoose, entry);

    EXPECT_EQ(controller->curStage(), Stage::Gallery);
    EXPECT_FALSE(controller->isGameStart());
}

struct RecordCase {
    int levelId;
    const char* expectedRecord;
};

class EnterLevalCaseTest : public MainGameControllerTest,
                           public ::testing::WithParamInterface<RecordCase> {};

TEST_P(EnterLevalCaseTest, LoadsTheTwoDigitRecordOrFallsBackKeepingTheId) {
    MainGameController* controller = Start(3);
    controller->EnterLevalCase(GetParam().levelId);

    EXPECT_EQ(controller->CurCase(), Record(GetParam().expectedRecord));
    EXPECT_EQ(controller->curLevelId, GetParam().levelId);
}

INSTANTIATE_TEST_SUITE_P(Records, EnterLevalCaseTest,
                         ::testing::Values(RecordCase{7, "LevelCase/LevelCase07"},
                                           RecordCase{100, "LevelCase/LevelCase100"},
                                           RecordCase{42, "LevelCase/LevelCase01"}));

TEST_F(MainGameControllerTest, ProgressionStartIsNamedByCompletionsNotByLevel) {
    SceneSwitchInfo::Instance().nextLevelCaseID = 7;
    Start(12);

    std::vector<std::string> starts;
    for (const ServiceEvent& event : sdk->analytics().events()) {
        if (event.kind == "progression" && event.details.at("status") == "start") {
            starts.push_back(event.name);
        }
    }
    EXPECT_EQ(starts, std::vector<std::string>{"00012"});
}

TEST_F(MainGameControllerTest, TuftingOpensOnlyOnceTheFrameIsRaised) {
    MainGameController* controller = Start(0);
    controller->falldownRoot->SetLocalEulerAngles({-60, 0, 0});

    Frames(57); // 0.97 s after the level was entered
    EXPECT_EQ(controller->curStage(), Stage::Gallery);
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_FALSE(controller->paintStageBase->activeSelf());

    Frames(4);
    EXPECT_EQ(controller->curStage(), Stage::Paint);
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_TRUE(controller->paintStageBase->activeSelf());
    EXPECT_LT(Angle(controller->falldownRoot->localRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(MainGameControllerTest, NoGrassMaskIsWhiteOnlyAboveTheAlphaThreshold) {
    MainGameController* controller = Start(3);
    auto start = Texture2D::Create(2, 1);
    start->SetPixel(0, 0, Color::FromBytes(200, 40, 40, 25));
    start->SetPixel(1, 0, Color::FromBytes(200, 40, 40, 26));
    start->Apply();
    GameObject* rug = GameObject::Create("paintTexture");
    rug->SetActive(false);
    auto* paint = rug->AddComponent<PaintableTexture>();
    paint->width = 2;
    paint->height = 1;
    paint->startTexture = start;
    rug->SetActive(true);
    GameObject* grass = GameObject::Create("mr_grass");
    auto* counter = grass->AddComponent<ChangeCounter>();
    counter->SetEnabled(false);
    controller->paintTexture = paint;
    controller->mr_grass = grass->AddComponent<MeshRenderer>();
    controller->_counter = counter;

    controller->ChangeNoGrassTexture();

    auto material = controller->mr_grass->sharedMaterial();
    auto mask = material->GetTexture("_NoGrassTex");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetPixel(0, 0), Color(0, 0, 0, 1));
    EXPECT_EQ(mask->GetPixel(1, 0), Color(1, 1, 1, 1));
    auto tufted = material->mainTexture();
    ASSERT_NE(tufted, nullptr);
    EXPECT_EQ(tufted->GetPixel(1, 0), Color::FromBytes(200, 40, 40, 26));
    EXPECT_EQ(counter->maskTexture(), tufted);
    EXPECT_TRUE(counter->enabled());
}

TEST_F(MainGameControllerTest, ClampsKeepToolsOnTheRug) {
    MainGameController* controller = Start(3);
    for (glm::vec3 corner : {glm::vec3(-5, 0, -5), glm::vec3(-5, 0, -5), glm::vec3(5, 0, 5)}) {
        GameObject* marker = GameObject::Create("quadPos");
        marker->transform()->SetPosition(corner);
        controller->quadPos.push_back(marker->transform());
    }
    Transform* tool = GameObject::Create("tool")->transform();

    tool->SetPosition({9, 3, -7});
    controller->ClampMove(*tool);
    EXPECT_EQ(tool->position(), glm::vec3(5, 0, -5));

    // Turned over, the corners' x is mirrored: corner 2 is now the lower bound of x.
    controller->quadPos[1]->SetPosition({5, 0, -5});
    controller->quadPos[2]->SetPosition({-5, 0, 5});
    tool->SetPosition({-9, 3, 7});
    controller->ClampRazorMove(*tool);
    EXPECT_EQ(tool->position(), glm::vec3(-5, 3, 5));
}

class VcamControllerTest : public MainGameControllerTest {};

TEST_F(VcamControllerTest, SwitchRaisesTheCameraAndCallsBackAfterTheBlend) {
    VcamController* vcams = BuildRig(8);
    Frames(1);
    int calls = 0;
    vcams->SwitchCamera(2, BlendStyle::EaseIn, 0.5f, [&calls] { ++calls; });

    EXPECT_EQ(vcams->allVcams[2]->priority(), 11);
    EXPECT_EQ(vcams->allVcams[0]->priority(), 10);
    EXPECT_EQ(vcams->vcamBrain->defaultBlend.style, BlendStyle::EaseIn);
    Frames(27);
    EXPECT_EQ(calls, 0);
    Frames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(VcamControllerTest, IndexBeyondTheRigLogsAndNeverCallsBack) {
    VcamController* vcams = BuildRig(8);
    Frames(1);
    vcams->vcamBrain->defaultBlend = {BlendStyle::Cut, 0.1f};
    int calls = 0;
    vcams->SwitchCamera(8, BlendStyle::EaseIn, 0.5f, [&calls] { ++calls; });
    Frames(120);

    EXPECT_TRUE(Log::Contains("Vcam8 is null!!!", LogLevel::Error));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(vcams->vcamBrain->defaultBlend.style, BlendStyle::Cut);
    for (const Ref<VirtualCamera>& camera : vcams->allVcams) {
        EXPECT_EQ(camera->priority(), 10);
    }
}

} // namespace
} // namespace pc::test
