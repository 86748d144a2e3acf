/*
 * Checks the animator's state machine and its clips by stepping frames of known length and reading
 * back the state, the normalised time, the callbacks and the log. AnimatorTest loads a small stage
 * controller and journals states as they are entered and finished, while AnimatorClipTest watches
 * a gun and its needle being moved by curves and events. Parameters are set first and acted on in
 * the next frame, so the frame counts include the one that makes a transition. The last test feeds
 * broken definitions to a controller without any animator.
 */
#include "engine/anim/Animator.h"
#include "common/EngineTest.h"

namespace pc::test {
namespace {

// Steps of 1/8 s are exact in binary, so clip ends fall on known frames.
constexpr double kStep = 0.125;

using Condition = AnimatorCondition;

/// A wipe that plays once on a trigger, a gun that paints while a bool is set, and a pop that
/// any state can restart.
std::shared_ptr<const AnimatorController> StageController() {
    // Order matters for the first state added: that is the one the animator starts in.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Idle", .duration = 1.0f, .loop = true});
    controller->AddState({.name = "StageCut", .duration = 1.0f, .next = "Idle"});
    controller->AddState({.name = "Painting", .duration = 0.5f, .loop = true});
    controller->AddState({.name = "Pop", .duration = 0.5f, .next = "Idle"});
    controller->AddTrigger("StageCut");
    controller->AddTrigger("Pop");
    controller->AddBool("Painting");
    controller->AddTransition(
        {.from = "Idle", .to = "StageCut", .conditions = {Condition::Trigger("StageCut")}});
    controller->AddTransition({.from = "Idle",
                               .to = "Painting",
                               .conditions = {Condition::BoolEquals("Painting", true)}});
    controller->AddTransition({.from = "Painting",
                               .to = "Idle",
                               .conditions = {Condition::BoolEquals("Painting", false)}});
    // With no from state this transition applies whatever state is current, and
    // canTransitionToSelf lets it restart Pop while Pop is already playing.
    controller->AddTransition(
        {.to = "Pop", .conditions = {Condition::Trigger("Pop")}, .canTransitionToSelf = true});
    return controller;
}

// Starts each test with the stage controller loaded and records its callbacks in call order. The
// start state is not reported: the journals expected below begin with the first change after it,
// even when a test swaps the controller while the callbacks are already installed.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() { Use(StageController()); }

    void Use(std::shared_ptr<const AnimatorController> controller) {
        animator->SetController(std::move(controller));
        animator->onStateEntered = [this](const std::string& state) {
            journal.push_back("enter " + state);
        };
        animator->onStateFinished = [this](const std::string& state) {
            journal.push_back("finish " + state);
        };
    }

    // Member initialisers run before the constructor body, so the animator exists by the time Use
    // gives it a controller.
    Animator* animator = GameObject::Create("anim")->AddComponent<Animator>();
    std::vector<std::string> journal;
};

// Setting a trigger twice before a frame leaves one pending trigger, not two. The StageCut clip
// lasts 1 s, or eight steps, after which its next state takes over without any condition.
TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndTheClipEndsIntoItsNextState) {
    constexpr int32_t stageCutHash = StringToHash("StageCut");
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "starts in the first state";
    animator->SetTrigger(stageCutHash);
    animator->SetTrigger(stageCutHash);
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "StageCut");

    // The frame that entered the state added no clip time, so seven more steps give 7 x 0.125 =
    // 0.875 of the 1 s clip, and the eighth ends it.
    Frames(7, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "StageCut");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.875f);
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    // A second queued trigger would start StageCut again within these frames.
    Frames(3, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "the trigger was used up";
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter StageCut", "finish StageCut", "enter Idle"}));
}

// A trigger is used up by the transition that tests it, not by the passing of frames. The one for
// StageCut leads out of Idle, so while Painting is current it stays pending.
TEST_F(AnimatorTest, UnusedTriggerWaitsForATransitionThatTestsIt) {
    animator->SetBool("Painting", true);
    EXPECT_TRUE(animator->GetBool("Painting"));
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Painting");

    animator->SetTrigger("StageCut");
    Frames(3, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Painting") << "no StageCut way out of Painting";
    // Going back to Idle takes one frame and the waiting trigger fires in the next, so the two
    // moves do not collapse into a single frame.
    animator->SetBool("Painting", false);
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "StageCut");
}

// Both calls come before the first frame, so no transition gets to see the trigger.
TEST_F(AnimatorTest, ResetTriggerDropsAPendingTrigger) {
    animator->SetTrigger("StageCut");
    animator->ResetTrigger("StageCut");
    Frames(2, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// Play changes the state within the call, with no frame needed. Starting a 1 s clip at 0.5 leaves
// four steps: three reach 0.875 and the fourth ends it.
TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTime) {
    animator->Play("StageCut", 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "StageCut");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.5f);
    Frames(3, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "StageCut");
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter StageCut", "finish StageCut", "enter Idle"}));

    // A name that no state has is logged as an error and leaves the current state as it was.
    animator->Play("RewardAnimPop");
    EXPECT_TRUE(Log::Contains(fmt::format(Animator::kNoStateLog, "anim", "RewardAnimPop"),
                              LogLevel::Error));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// Clip time grows by frame time x time scale x speed. At speed 2, four steps cover 4 x 0.125 x 2 =
// 1 s, the whole StageCut clip.
TEST_F(AnimatorTest, ClipTimeFollowsScaledTimeTimesSpeed) {
    animator->SetSpeed(2.0f);
    animator->Play("StageCut");
    Frames(4, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "1 s clip in 0.5 s at double speed";

    // At time scale zero the frames still run but add no clip time, so the position can be
    // compared with exactly 0.
    Time::SetTimeScale(0);
    animator->Play("StageCut");
    Frames(10, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "StageCut");
    EXPECT_EQ(animator->GetNormalizedTime(), 0.0f);
}

// Two steps bring the 0.5 s Pop clip to its middle before the trigger sends it back to 0. The
// journal holds two enters and no finish, because the first pass was cut short.
TEST_F(AnimatorTest, AnyStateTriggerRestartsTheStateItLeadsTo) {
    animator->Play("Pop");
    Frames(2, kStep);
    animator->SetTrigger("Pop");
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pop");
    EXPECT_EQ(animator->GetNormalizedTime(), 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Pop", "enter Pop"}));
}

// A name that does not exist and a parameter of another type get the same warning. It carries the
// parameter's hash instead of its name, so the expected text is built with StringToHash.
TEST_F(AnimatorTest, MisusedParametersAreSkippedWithAWarning) {
    animator->SetBool("Missing", true);
    EXPECT_TRUE(Log::Contains(
        fmt::format(Animator::kNoParameterLog, "SetBool", "anim", "bool", StringToHash("Missing")),
        LogLevel::Warning));
    // Painting exists, but as a bool. The integer write is refused, reading it as an integer gives
    // 0, and the bool keeps its value.
    animator->SetInteger("Painting", 3);
    EXPECT_TRUE(Log::Contains(fmt::format(Animator::kNoParameterLog, "SetInteger", "anim",
                                          "integer", StringToHash("Painting")),
                              LogLevel::Warning));
    EXPECT_EQ(animator->GetInteger("Painting"), 0);
    EXPECT_FALSE(animator->GetBool("Painting"));

    // With no controller the setter warns, the state name is empty, and a frame must still run
    // through without trouble.
    animator->SetController(nullptr);
    animator->SetTrigger("StageCut");
    EXPECT_TRUE(Log::Contains(fmt::format(Animator::kNoControllerLog, "SetTrigger", "anim"),
                              LogLevel::Warning));
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    Frames(1, kStep);
}

// One comparison against poseID, the value to set, and whether the animator should leave Stand for
// Pose.
struct IntConditionCase {
    const char* name;
    Condition condition;
    int value;
    bool moves;
};

// GoogleTest calls this to show the case in its messages; without it the struct would be printed
// as raw bytes.
void PrintTo(const IntConditionCase& c, std::ostream* os) {
    *os << c.name;
}

class IntConditionTest : public AnimatorTest,
                         public ::testing::WithParamInterface<IntConditionCase> {};

// Replaces the fixture's controller with two looping states, so that the condition under test is
// the one way to move. The value is set before the single frame, so the parameter's initial -1 is
// not what gets compared.
TEST_P(IntConditionTest, TransitionFollowsTheComparison) {
    const IntConditionCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Stand", .loop = true});
    controller->AddState({.name = "Pose", .loop = true});
    controller->AddInteger("poseID", -1);
    controller->AddTransition({.from = "Stand", .to = "Pose", .conditions = {c.condition}});
    Use(controller);

    animator->SetInteger("poseID", c.value);
    EXPECT_EQ(animator->GetInteger("poseID"), c.value);
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), c.moves ? "Pose" : "Stand");
}

// The values lie on the bound 3 or right beside it. Greater and less are both strict: 4 passes the
// first and 2 the second, while 3 passes neither. The lambda's names become part of the test
// names, so they have to be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Animator, IntConditionTest,
    ::testing::Values(IntConditionCase{"EqualsSame", Condition::IntEquals("poseID", 3), 3, true},
                      IntConditionCase{"EqualsOther", Condition::IntEquals("poseID", 3), 2, false},
                      IntConditionCase{"GreaterAbove", Condition::IntGreater("poseID", 3), 4, true},
                      IntConditionCase{"GreaterAtBound", Condition::IntGreater("poseID", 3), 3,
                                       false},
                      IntConditionCase{"LessBelow", Condition::IntLess("poseID", 3), 2, true},
                      IntConditionCase{"LessAtBound", Condition::IntLess("poseID", 3), 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers two limits on transitions: an exit time that delays a condition already met, and an
// any-state transition that may not lead back into its own target.
TEST_F(AnimatorTest, ExitTimeHoldsATransitionBackAndAnyStateDoesNotReenterItself) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Open", .loop = true});
    controller->AddState({.name = "Closed", .loop = true});
    controller->AddTrigger("Close");
    controller->AddBool("Shut");
    controller->AddTransition({.from = "Open",
                               .to = "Closed",
                               .conditions = {Condition::Trigger("Close")},
                               .hasExitTime = true,
                               .exitTime = 0.5f});
    controller->AddTransition(
        {.to = "Closed", .conditions = {Condition::BoolEquals("Shut", true)}});
    Use(controller);

    // The trigger is pending from the start, yet three steps only reach 0.375. The fourth reaches
    // the exit time of 0.5 and the transition goes through.
    animator->SetTrigger("Close");
    Frames(3, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Open");
    Frames(1, kStep);
    EXPECT_EQ(animator->GetCurrentStateName(), "Closed");

    // Shut stays true and its transition leads to Closed, which is already current. Without
    // canTransitionToSelf it is not entered again, so the journal has one entry and the time runs
    // on to 3 x 0.125 = 0.375.
    animator->SetBool("Shut", true);
    Frames(3, kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Closed"}));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.375f);
}

/// A gun whose "Tufting" clip (0.5 s, looping) lifts the gun and stabs its needle out, and asks
/// for a tick halfway through each pass.
class AnimatorClipTest : public EngineTest {
protected:
    AnimatorClipTest() {
        // The rest pose is neither zero nor unit scale, so the tests can tell a clip that builds
        // on the pose from one that overwrites it. Position keys are added to the rest position
        // and scale keys multiply the rest scale.
        animator->transform()->SetLocalPosition({1, 2, 3});
        needle->SetParent(animator->transform(), false);
        needle->SetLocalScale({2, 2, 2});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState({.name = "Idle", .loop = true});
        // The first curve names no path and moves the gun itself; the second finds its target by
        // the child's name. The second curve's keys are out of time order, and the expected values
        // are those of the sorted keys.
        controller->AddState(
            {.name = "Tufting",
             .duration = 0.5f,
             .loop = true,
             .curves = {{.keys = {{0, {0, 0, 0}}, {0.25f, {0, 1, 0}}, {0.5f, {0, 0, 0}}}},
                        {.path = "needle",
                         .property = AnimatedProperty::LocalScale,
                         .keys = {{0.25f, {3, 1, 1}}, {0, {1, 1, 1}}, {0.5f, {1, 1, 1}}}}},
             .events = {{0.25f, "Tick"}}});
        controller->AddBool("Painting");
        controller->AddTransition({.from = "Idle",
                                   .to = "Tufting",
                                   .conditions = {Condition::BoolEquals("Painting", true)}});
        controller->AddTransition({.from = "Tufting",
                                   .to = "Idle",
                                   .conditions = {Condition::BoolEquals("Painting", false)}});
        animator->SetController(controller);
        animator->onEvent = [this](const std::string& function) { events.push_back(function); };
    }

    glm::vec3 Position() const { return animator->transform()->localPosition(); }

    Animator* animator = GameObject::Create("gun")->AddComponent<Animator>();
    // The name has to match the curve's path, which is also what the missing target message
    // reports.
    Transform* needle = GameObject::Create("needle")->transform();
    std::vector<std::string> events;
};

// The clip moves its targets from the pose they had when the animator took them, through its
// keys (given in any order), each pass of the loop; leaving the state puts them back.
TEST_F(AnimatorClipTest, ClipMovesItsTargetsFromTheirPoseAndLeavingPutsThemBack) {
    Frames(1, kStep);
    EXPECT_EQ(Position(), glm::vec3(1, 2, 3)) << "idle: at rest";
    animator->SetBool("Painting", true);
    Frames(1, kStep); // enters Tufting at time 0
    EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
    // At 0.125 s the clip is halfway to its middle keys. The offset is 0.5, giving y = 2 + 0.5,
    // and the scale factor is 2, giving x = 2 x 2 = 4.
    Frames(1, kStep);
    EXPECT_EQ(Position(), glm::vec3(1, 2.5f, 3));
    EXPECT_EQ(needle->localScale(), glm::vec3(4, 2, 2));
    // At 0.25 s the middle keys apply in full: y = 2 + 1 = 3 and x = 2 x 3 = 6.
    Frames(1, kStep);
    EXPECT_EQ(Position(), glm::vec3(1, 3, 3));
    EXPECT_EQ(needle->localScale(), glm::vec3(6, 2, 2));
    // Four steps are 0.5 s, one whole pass, so the clip is back at 0.25 s. An offset that added up
    // from pass to pass would show here.
    Frames(4, kStep); // once round the loop
    EXPECT_EQ(Position(), glm::vec3(1, 3, 3));

    animator->SetBool("Painting", false);
    Frames(1, kStep);
    EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(needle->localScale(), glm::vec3(2, 2, 2));
}

// An event fires each time the clip's time passes it, however the frames fall; not while the
// time stands still.
TEST_F(AnimatorClipTest, EventsFireOncePerPassOfTheLoop) {
    // The first frame only enters Tufting at time 0, so the spans noted below count from there.
    animator->SetBool("Painting", true);
    Frames(1, kStep);
    Frames(1, 0.2); // 0 .. 0.2
    EXPECT_TRUE(events.empty());
    Frames(1, 0.1); // passes 0.25
    EXPECT_EQ(events, std::vector<std::string>{"Tick"});
    engine.time().timeScale = 0;
    Frames(10, kStep);
    EXPECT_EQ(events.size(), 1u);
    engine.time().timeScale = 1;
    Frames(1, 0.3); // 0.3 .. 0.6: no tick at 0.75 yet
    EXPECT_EQ(events.size(), 1u);
    Frames(1, 0.3); // 0.6 .. 0.9
    EXPECT_EQ(events.size(), 2u);
    // Eight steps add 1 s, from 0.9 to 1.9, and pass the ticks at 1.25 and 1.75.
    Frames(8, kStep); // two more passes
    EXPECT_EQ(events.size(), 4u);
}

// A curve naming a child that is not there is an error; the rest of the clip plays.
TEST_F(AnimatorClipTest, MissingTargetIsLoggedAndSkipped) {
    // Once detached, the needle can no longer be found under the gun by its path.
    needle->SetParent(nullptr, false);
    animator->SetBool("Painting", true);
    Frames(3, kStep);
    EXPECT_TRUE(Log::Contains(fmt::format(Animator::kMissingTargetLog, "gun", "Tufting", "needle"),
                              LogLevel::Error));
    // After the entering frame, two steps reach 0.25 s, where the gun's own curve is at its peak.
    // The needle keeps its rest scale.
    EXPECT_EQ(Position(), glm::vec3(1, 3, 3));
    EXPECT_EQ(needle->localScale(), glm::vec3(2, 2, 2));
}

// Each broken definition is left out and the good ones before it stay: one state, one parameter
// and no transitions.
TEST(AnimatorController, RejectsBrokenDefinitions) {
    // There is no fixture here, so the test empties the log capture itself; older lines could
    // otherwise satisfy the checks below.
    Log::SetEcho(false);
    Log::ClearCapture();
    AnimatorController controller;
    controller.AddState({.name = "Idle"});
    controller.AddState({.name = "Idle"});
    controller.AddBool("Painting");
    // The name is already taken by the bool, which stays. That is why the trigger condition on
    // Painting further down does not fit its parameter and its transition is rejected.
    controller.AddTrigger("Painting");
    controller.AddTransition({.from = "Idle", .to = "Nowhere"});
    controller.AddTransition({.from = "Gone", .to = "Idle"});
    controller.AddTransition(
        {.from = "Idle", .to = "Idle", .conditions = {Condition::Trigger("Painting")}});

    EXPECT_EQ(controller.states().size(), 1u);
    EXPECT_EQ(controller.parameters().size(), 1u);
    EXPECT_TRUE(controller.transitions().empty());
    EXPECT_TRUE(Log::Contains(fmt::format(AnimatorController::kNoTargetStateLog, "Nowhere"),
                              LogLevel::Error));
    EXPECT_TRUE(
        Log::Contains(fmt::format(AnimatorController::kBadConditionLog, "Idle", "Idle", "Painting"),
                      LogLevel::Error));
}

} // namespace
} // namespace pc::test
