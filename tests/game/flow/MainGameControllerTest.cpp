/*
 * Runs the main game controller and its camera rig on a stage built by hand, with empty level
 * records in a temporary folder. A test sets the saved completions and the scene switch, starts
 * the controller, then sends stage events and steps frames to see which level, stage, panels and
 * cameras result. The stage flow tests drive level 1 to a chosen point and compare snapshots taken
 * before and after an event that does not belong there. Order matters throughout: completions,
 * switch values and panel templates have to be in place before the controller's first frame.
 */
#include "common/GameTest.h"
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "engine/base/Log.h"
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
    // Holds one entry per frame in which the watch was active, oldest first.
    std::vector<bool> openAtLateUpdate;

protected:
    void LateUpdate() override {
        std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
        openAtLateUpdate.push_back(std::find(open.begin(), open.end(), "DressUpPanel") !=
                                   open.end());
    }
};

// Adds nothing to the base class; it lets the gallery and dress-up panels open and close without
// their real contents.
class StubPanel : public UIBase {};

/// Asking after one panel says what the list of open panels says, for every panel.
void ExpectPanelQueriesAgree() {
    const std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
    // Covers the values from 0 up to NextLevelPanel, so that has to remain the last panel name;
    // one added after it would not be checked.
    for (int value = 0; value <= static_cast<int>(PanelName::NextLevelPanel); ++value) {
        auto name = static_cast<PanelName>(value);
        bool listed = std::find(open.begin(), open.end(), PanelNameText(name)) != open.end();
        EXPECT_EQ(UIManager::Instance().IsPanelOpen(name), listed) << PanelNameText(name);
    }
}

/// A controller on a bare stage: level records 01, 07 and 100 (no 42), a rig of nine cameras,
/// the tufting root and controller, and saved data with a chosen number of completions.
class MainGameControllerTest : public GameTest {
protected:
    // The files have to be written before the store is used to load them. Each stream is a
    // temporary that closes at the end of its statement, so the text is complete by then.
    void SetUp() override {
        StartSdk();
        sdk->analytics().Initialize();

        std::filesystem::create_directories(content.path() / "LevelCase");
        for (const char* name : {"LevelCase01", "LevelCase07", "LevelCase100"}) {
            std::ofstream(content / ("LevelCase/" + std::string(name) + ".json"))
                << R"({"type": "LevelCase"})";
        }
        engine.resources().SetContentFolder(content.path());
        // The reader is ignored and each record is a default LevelCase. Records can therefore be
        // told apart only by identity, which is what the comparisons with Record() do.
        engine.resources().RegisterRecord<LevelCase>(
            "LevelCase", [](RecordReader&) { return std::make_shared<LevelCase>(); });

        // Start() writes the completions into this model, so it has to be registered first.
        ModelManager::Register(std::make_unique<GameDataModel>());
    }

    // A camera's place in the list is the index that SwitchCamera takes, and its name carries the
    // same number. The cameras are children of the rig's object.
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
        // The completions have to be set before the controller's first frame, because its start
        // decides by them between level 1, a carried-over level and the gallery.
        ModelManager::GetModel<GameDataModel>()->LevelCount = completions;
        BuildRig(9);
        GameObject* object = GameObject::Create("MainGameController");
        auto* controller = object->AddComponent<MainGameController>();
        GameObject* paintBase = GameObject::Create("paintStageBase");
        controller->paintStageBase = paintBase;
        controller->paintStageController = paintBase->AddComponent<PaintStageController>();
        controller->falldownRoot = GameObject::Create("falldownRoot")->transform();
        // Everything above is wired up before this frame, the one in which the controller starts.
        // It also counts towards the times measured by later tests.
        Frames(1);
        return controller;
    }

    /// Plain panels for the gallery and the dress-up panel, on the real canvas.
    void RegisterGalleryPanels() {
        // Call this before Start() when the gallery is to open, since the controller opens its
        // panels within its first frame.
        RegisterPanelTemplates(engine.templates());
        for (const char* name : {"GalleryPanel", "DressUpPanel"}) {
            engine.templates().Register(std::string("UI/Panel/") + name,
                                        Template(name, [](GameObject& root) {
                                            root.AddComponent<RectTransform>()->Stretch();
                                            root.AddComponent<StubPanel>();
                                        }));
        }
    }

    // Counts the creation of the review manager in the journal of SDK calls, so a prompt asked for
    // twice would show as 2.
    int ReviewRequests() const {
        int requests = 0;
        for (const SdkCall& call : sdk->journal().calls()) {
            requests += call.service == "review" && call.call == "CreateManager" ? 1 : 0;
        }
        return requests;
    }

    // Loading a path again gives the same object, so a test can compare this pointer with the
    // controller's current case to see which record was entered.
    std::shared_ptr<LevelCase> Record(const std::string& path) {
        return ResourcesManager::Load<LevelCase>(path);
    }

    // Holds the level records that the store reads during the test, so it has to stay in place as
    // long as anything may be loaded.
    TempDir content;
};

TEST_F(MainGameControllerTest, FirstStartEntersLevelOneWhateverTheSwitchCarriesAndClearsIt) {
    // Both switch values are set although no level has been completed: the first start has to
    // ignore them and still clear them, or they would take effect at a later start.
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
    // The same value as in the first-start test, but with 3 completions it is obeyed.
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
    // The order counts here: the money panel is opened before the gallery.
    EXPECT_EQ(UIManager::Instance().OpenPanelNames(),
              (std::vector<std::string>{"MoneyCountPanel", "GalleryPanel"}));
}

TEST_F(MainGameControllerTest, DressUpOpensOverTheGalleryAtTheEndOfTheFrame) {
    RegisterGalleryPanels();
    // The watch is created before the controller starts so that it sees the very first frame.
    auto* watch = GameObject::Create("watch")->AddComponent<DressUpWatch>();
    SceneSwitchInfo::Instance().openDressUp = true;
    Start(3);

    std::vector<std::string> open = UIManager::Instance().OpenPanelNames();
    EXPECT_NE(std::find(open.begin(), open.end(), "GalleryPanel"), open.end());
    EXPECT_NE(std::find(open.begin(), open.end(), "DressUpPanel"), open.end());
    // Exactly one frame has run, so there is one entry, and it is false: the panel was still
    // closed at LateUpdate but is open now that the frame is over. It was therefore opened after
    // LateUpdate in the same frame.
    EXPECT_EQ(watch->openAtLateUpdate, std::vector<bool>{false});
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
    ExpectPanelQueriesAgree();
    UIManager::Instance().CloseAllNormalUI(); // made panels, now closed
    ExpectPanelQueriesAgree();
}

class ReviewPromptTest : public MainGameControllerTest,
                         public ::testing::WithParamInterface<int> {};

// The values on either side of 4 show that the count is compared for equality. A condition of at
// least 4 would fail at 5.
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

    // The entry travels as the event's argument and is handled within this call, so the
    // expectations below need no frame in between.
    EventCenter::Instance().Invoke(MyEventType::OnGalleryLevelChoose, entry);

    EXPECT_EQ(controller->curLevelId, 7);
    EXPECT_EQ(controller->CurCase(), entry->levelCase);
    EXPECT_TRUE(controller->isGameStart());
}

TEST_F(MainGameControllerTest, InactiveControllerHearsNoEvents) {
    RegisterGalleryPanels();
    MainGameController* controller = Start(3);
    controller->gameObject()->SetActive(false);

    // A paint end in the gallery would change nothing even with an active controller. The gallery
    // choice below is the telling one, as an active controller enters the level at once.
    EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
    auto* entry = GameObject::Create("Level07")->AddComponent<GalleryLevel>();
    entry->levelCase = Record("LevelCase/LevelCase07");
    EventCenter::Instance().Invoke(MyEventType::OnGalleryLevelChoose, entry);

    EXPECT_EQ(controller->curStage(), Stage::Gallery);
    EXPECT_FALSE(controller->isGameStart());
}

// Pairs a level number with the record path it has to lead to; the two differ when the level has
// no record.
struct RecordCase {
    int levelId;
    const char* expectedRecord;
};

class EnterLevalCaseTest : public MainGameControllerTest,
                           public ::testing::WithParamInterface<RecordCase> {};

// Level 7 is padded to 07 and level 100 keeps its three digits. Level 42 has no file in the
// folder, so record 01 is entered while the controller's level number stays 42.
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

// 12 completions and level 7 differ on purpose: the event's name has to be the completions padded
// to five digits, 00012. Comparing the whole list also shows that just one start was sent.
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
    // Tilted so that the last expectation means something; an untouched root would already have
    // the identity rotation.
    controller->falldownRoot->SetLocalEulerAngles({-60, 0, 0});

    Frames(57); // 0.97 s after the level was entered
    EXPECT_EQ(controller->curStage(), Stage::Gallery);
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_FALSE(controller->paintStageBase->activeSelf());

    // With the frame run by Start() this makes 62 frames, about 1.03 seconds, so the opening has
    // to fall between 0.97 and 1.03 seconds after the level was entered.
    Frames(4);
    EXPECT_EQ(controller->curStage(), Stage::Paint);
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_TRUE(controller->paintStageBase->activeSelf());
    EXPECT_LT(Angle(controller->falldownRoot->localRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(MainGameControllerTest, NoGrassMaskIsWhiteOnlyAboveTheAlphaThreshold) {
    MainGameController* controller = Start(3);
    auto start = Texture2D::Create(2, 1);
    // Both pixels have the same colour, so only alpha can tell them apart. 25/255 is about 0.098
    // and has to give black; 26/255 is about 0.102 and has to give white.
    start->SetPixel(0, 0, Color::FromBytes(200, 40, 40, 25));
    start->SetPixel(1, 0, Color::FromBytes(200, 40, 40, 26));
    start->Apply();
    GameObject* rug = GameObject::Create("paintTexture");
    // The rug stays inactive until its size and start texture are set, so its component first
    // becomes active with them in place.
    rug->SetActive(false);
    auto* paint = rug->AddComponent<PaintableTexture>();
    paint->width = 2;
    paint->height = 1;
    paint->startTexture = start;
    rug->SetActive(true);
    GameObject* grass = GameObject::Create("mr_grass");
    auto* counter = grass->AddComponent<ChangeCounter>();
    // Switched off beforehand so that finding it enabled at the end proves that the call below
    // turned it on.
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
    // The counter has to hold the very texture object that the grass material shows, not a copy
    // with the same pixels.
    EXPECT_EQ(counter->maskTexture(), tufted);
    EXPECT_TRUE(counter->enabled());
}

TEST_F(MainGameControllerTest, ClampsKeepToolsOnTheRug) {
    MainGameController* controller = Start(3);
    // The clamp limits come from the entries at index 1 and 2, two opposite corners. The first
    // entry only repeats a corner, which keeps those indices in place.
    for (glm::vec3 corner : {glm::vec3(-5, 0, -5), glm::vec3(-5, 0, -5), glm::vec3(5, 0, 5)}) {
        GameObject* marker = GameObject::Create("quadPos");
        marker->transform()->SetPosition(corner);
        controller->quadPos.push_back(marker->transform());
    }
    Transform* tool = GameObject::Create("tool")->transform();

    tool->SetPosition({9, 3, -7});
    controller->ClampMove(*tool);
    // x goes from 9 to 5 and z from -7 to -5, and y is set to 0 although the tool was at 3.
    EXPECT_EQ(tool->position(), glm::vec3(5, 0, -5));

    // Turned over, the corners' x is mirrored: corner 2 is now the lower bound of x.
    controller->quadPos[1]->SetPosition({5, 0, -5});
    controller->quadPos[2]->SetPosition({-5, 0, 5});
    tool->SetPosition({-9, 3, 7});
    controller->ClampRazorMove(*tool);
    // x goes from -9 to -5 and z from 7 to 5 although the corners have swapped sides in x. Unlike
    // ClampMove, this one keeps the tool's height of 3.
    EXPECT_EQ(tool->position(), glm::vec3(-5, 3, 5));
}

/// How far the flow has gone when a stray end event arrives.
enum class Reached { Gallery, Paint, Transition, KnifeCut, KnifeCutEnded, GrassCut };

// One stray event: how far to drive the flow, what to send and which stages the warning has to
// name.
struct StrayEndCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    Reached reached;
    MyEventType event;
    /// The stage the event ends, and the stage it arrives in: both are named by the warning.
    Stage ends;
    // Also checked before the event is sent, so a flow that did not get as far as intended fails
    // there and not in the comparison.
    Stage arrivesIn;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// one as StrayEndCase. Failures then show the case's name instead of its bytes.
void PrintTo(const StrayEndCase& c, std::ostream* out) {
    *out << c.name;
}

/// What a stage end changes: the stages entered, the live camera, the stage roots, the
/// multi-touch switch and the grass layer's mask.
struct FlowState {
    // The stages in the order they were entered, so a stage entered twice shows even when the
    // current stage is the same.
    std::vector<Stage> stages;
    // Index of the raised camera in the rig's list; -1 means that none is raised.
    int liveCamera = -1;
    bool paintActive = false;
    bool knifeActive = false;
    bool grassActive = false;
    bool multiTouch = false;
    // Compared by pointer, so a mask built anew counts as a change even if its pixels are equal.
    std::shared_ptr<Texture2D> noGrass;
    bool operator==(const FlowState&) const = default;
};

class StageFlowTest : public MainGameControllerTest {
protected:
    /// Level 1 entered with every stage root, the rug and the grass layer, driven to `reached`.
    void Reach(Reached reached) {
        // Each return leaves the flow at the asked point, and farther points run through all the
        // nearer ones. The roots, rug and grass layer are handed over after the start, which is
        // early enough because no further frame has run and no stage has opened yet.
        controller = Start(0);
        controller->knifeCutBase = GameObject::Create("knifeCutBase");
        controller->grassStageBase = GameObject::Create("grassStageBase");
        controller->grassStageBase->SetActive(false);
        GameObject* rug = GameObject::Create("paintTexture");
        rug->SetActive(false);
        auto* paint = rug->AddComponent<PaintableTexture>();
        paint->width = 2;
        paint->height = 2;
        rug->SetActive(true);
        controller->paintTexture = paint;
        controller->mr_grass = GameObject::Create("mr_grass")->AddComponent<MeshRenderer>();
        if (reached == Reached::Gallery) {
            return;
        }
        // Together with the frame in Start() this passes the second it takes to raise the frame,
        // after which tufting opens.
        Frames(61);
        if (reached == Reached::Paint) {
            return;
        }
        EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
        if (reached == Reached::Transition) {
            return;
        }
        // Roughly 5.2 seconds, enough for the turn-over to finish and the knife cut to begin.
        Frames(310);
        if (reached == Reached::KnifeCut) {
            return;
        }
        EventCenter::Instance().Invoke(MyEventType::OnKnifeCutEnd);
        // The cut has ended here, but the stage is still KnifeCut until the frames below have run.
        // A second knife end can arrive in that gap.
        if (reached == Reached::KnifeCutEnded) {
            return;
        }
        // Just over half a second, after which the grass cut has begun.
        Frames(32);
    }

    FlowState State() const {
        FlowState state;
        for (const MainGameController::StageChange& change : controller->stageChanges()) {
            state.stages.push_back(change.stage);
        }
        const std::vector<Ref<VirtualCamera>>& cameras = VcamController::Instance()->allVcams;
        for (size_t i = 0; i < cameras.size(); ++i) {
            // A raised camera has priority 11 and the others rest at 10.
            state.liveCamera =
                cameras[i]->priority() == 11 ? static_cast<int>(i) : state.liveCamera;
        }
        state.paintActive = controller->paintStageBase->activeSelf();
        state.knifeActive = controller->knifeCutBase->activeSelf();
        state.grassActive = controller->grassStageBase->activeSelf();
        state.multiTouch = Input::multiTouchEnabled();
        // The material may be null, and then the mask stays null in the snapshot; that too is a
        // state to compare.
        if (auto material = controller->mr_grass->sharedMaterial()) {
            state.noGrass = material->GetTexture("_NoGrassTex");
        }
        return state;
    }

    MainGameController* controller = nullptr;
};

class StrayStageEndTest : public StageFlowTest,
                          public ::testing::WithParamInterface<StrayEndCase> {};

// The snapshot is compared straight after the event without running a frame, so it shows what the
// event changes at once.
TEST_P(StrayStageEndTest, ChangesNothingAndWarnsNamingBothStages) {
    const StrayEndCase& c = GetParam();
    Reach(c.reached);
    ASSERT_EQ(controller->curStage(), c.arrivesIn);
    FlowState before = State();
    // Remembers where the log ends, so that lines written while the flow was being driven are not
    // counted.
    size_t linesBefore = Log::Lines().size();

    EventCenter::Instance().Invoke(c.event);

    EXPECT_EQ(State(), before);
    int warnings = 0;
    for (size_t i = linesBefore; i < Log::Lines().size(); ++i) {
        const LogLine& line = Log::Lines()[i];
        std::string_view text = line.text;
        // All three names have to stand in one line. When a stage's end arrives in that same
        // stage, as with the second knife end, the two stage searches look for the same word.
        bool names = text.find(EventName(c.event)) != std::string_view::npos &&
                     text.find(StageName(c.ends)) != std::string_view::npos &&
                     text.find(StageName(c.arrivesIn)) != std::string_view::npos;
        warnings += line.level == LogLevel::Warning && names ? 1 : 0;
    }
    // Exactly one: a missing warning fails, and so does a repeated one.
    EXPECT_EQ(warnings, 1);
}

// The cases go through the flow in order, from the gallery to the grass cut. KnifeEndTwice is the
// special one: the stage still matches the event, so the refusal has to rest on the end having
// already been taken.
INSTANTIATE_TEST_SUITE_P(
    Ends, StrayStageEndTest,
    ::testing::Values(StrayEndCase{"PaintEndBeforeTheFrameIsUp", Reached::Gallery,
                                   MyEventType::OnPaintStageEnd, Stage::Paint, Stage::Gallery},
                      StrayEndCase{"KnifeEndBeforeTheFrameIsUp", Reached::Gallery,
                                   MyEventType::OnKnifeCutEnd, Stage::KnifeCut, Stage::Gallery},
                      StrayEndCase{"KnifeEndWhileTufting", Reached::Paint,
                                   MyEventType::OnKnifeCutEnd, Stage::KnifeCut, Stage::Paint},
                      StrayEndCase{"PaintEndTwice", Reached::Transition,
                                   MyEventType::OnPaintStageEnd, Stage::Paint, Stage::Transition},
                      StrayEndCase{"KnifeEndInTheTurnOver", Reached::Transition,
                                   MyEventType::OnKnifeCutEnd, Stage::KnifeCut, Stage::Transition},
                      StrayEndCase{"PaintEndInTheKnifeCut", Reached::KnifeCut,
                                   MyEventType::OnPaintStageEnd, Stage::Paint, Stage::KnifeCut},
                      StrayEndCase{"KnifeEndTwice", Reached::KnifeCutEnded,
                                   MyEventType::OnKnifeCutEnd, Stage::KnifeCut, Stage::KnifeCut},
                      StrayEndCase{"PaintEndInTheGrassCut", Reached::GrassCut,
                                   MyEventType::OnPaintStageEnd, Stage::Paint, Stage::GrassCut},
                      StrayEndCase{"KnifeEndInTheGrassCut", Reached::GrassCut,
                                   MyEventType::OnKnifeCutEnd, Stage::KnifeCut, Stage::GrassCut}),
    [](const ::testing::TestParamInfo<StrayEndCase>& info) { return info.param.name; });

// Complements the snapshot test by letting the time after the stray end run. Had the second end
// been taken as well, its own delayed start would put GrassCut into the list twice.
TEST_F(StageFlowTest, TheKnifeCutsSecondEndStartsTheGrassCutOnce) {
    Reach(Reached::KnifeCutEnded);
    EventCenter::Instance().Invoke(MyEventType::OnKnifeCutEnd);
    Frames(32);

    EXPECT_EQ(State().stages, (std::vector<Stage>{Stage::Gallery, Stage::Paint, Stage::Transition,
                                                  Stage::KnifeCut, Stage::GrassCut}));
}

class VcamControllerTest : public MainGameControllerTest {};

TEST_F(VcamControllerTest, SwitchRaisesTheCameraAndCallsBackAfterTheBlend) {
    VcamController* vcams = BuildRig(8);
    // One frame lets the rig start before it is asked to switch.
    Frames(1);
    int calls = 0;
    // The callback writes to a local by reference; every frame that could call it runs within this
    // test, while the local still exists.
    vcams->SwitchCamera(2, BlendStyle::EaseIn, 0.5f, [&calls] { ++calls; });

    EXPECT_EQ(vcams->allVcams[2]->priority(), 11);
    EXPECT_EQ(vcams->allVcams[0]->priority(), 10);
    EXPECT_EQ(vcams->vcamBrain->defaultBlend.style, BlendStyle::EaseIn);
    // The blend of half a second is 30 frames: after 27 the callback must not have come, after 31
    // it has to have come once.
    Frames(27);
    EXPECT_EQ(calls, 0);
    Frames(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(VcamControllerTest, IndexBeyondTheRigLogsAndNeverCallsBack) {
    VcamController* vcams = BuildRig(8);
    Frames(1);
    // Set to something other than the blend asked for, so that the check below can see whether the
    // refused switch touched it.
    vcams->vcamBrain->defaultBlend = {BlendStyle::Cut, 0.1f};
    int calls = 0;
    // Eight cameras have the indices 0 to 7, so 8 is the first one past the end.
    vcams->SwitchCamera(8, BlendStyle::EaseIn, 0.5f, [&calls] { ++calls; });
    // Two seconds, four times the blend asked for, so a callback that was merely delayed would
    // have shown up.
    Frames(120);

    EXPECT_TRUE(Log::Contains("Vcam8 is null!!!", LogLevel::Error));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(vcams->vcamBrain->defaultBlend.style, BlendStyle::Cut);
    // No camera may be raised, so the view stays where it was before the refused switch.
    for (const Ref<VirtualCamera>& camera : vcams->allVcams) {
        EXPECT_EQ(camera->priority(), 10);
    }
}

} // namespace
} // namespace pc::test
