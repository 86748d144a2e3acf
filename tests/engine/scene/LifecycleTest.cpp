/*
 * Pins down the order in which components receive their callbacks, from creation through frames to
 * destruction. Recorder components append tagged entries to a journal owned by the test, which
 * drives the engine with explicit steps and compares the journal with the expected sequence. Step
 * sizes matter: they decide whether a frame contains a fixed step. The later tests use handles as
 * well, checking when a Ref stops resolving after its object, or the whole engine, is gone.
 */
#include "common/EngineTest.h"

namespace pc::test {
namespace {

/// Writes every callback it receives, tagged with its name, into a shared journal.
class Recorder : public Component {
public:
    // The journal is held by reference, so recorders on different objects write into one sequence
    // and their relative order can be compared.
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

    std::vector<std::string>& journal_;
    std::string tag_;

protected:
    void Note(const std::string& what) { journal_.push_back(tag_ + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

/// Starts routines on Start that note each wait point of the frame.
class FrameProbe : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // Each routine runs at once up to its first wait, so all three are already waiting when the
    // frame moves on from Start to its fixed step. The base call keeps the Start entry in the
    // journal.
    void Start() override {
        Recorder::Start();
        StartCoroutine(Waits(WaitKind::FixedStep));
        StartCoroutine(Waits(WaitKind::NextFrame));
        StartCoroutine(Waits(WaitKind::EndOfFrame));
    }

private:
    // Notes a single entry after its wait and then ends, so a probe contributes each of these
    // entries once, however many frames follow.
    Routine Waits(WaitKind kind) {
        switch (kind) {
        case WaitKind::FixedStep:
            co_await FixedStep();
            Note("AfterFixedStep");
            break;
        case WaitKind::NextFrame:
            co_await NextFrame();
            Note("NextFrame");
            break;
        default:
            co_await EndOfFrame();
            Note("EndOfFrame");
            break;
        }
    }
};

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CallbacksRunInFrameOrder) {
    GameObject* object = GameObject::Create("probe");
    object->AddComponent<FrameProbe>(journal, "p");
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));

    journal.clear();
    engine.Step(0.02); // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.AfterFixedStep",
                                                 "p.Update", "p.LateUpdate", "p.EndOfFrame"}))
        << "a fixed-step wait awaited in Start resumes after that frame's fixed step";
    journal.clear();
    engine.Step(0.02);
    // The next-frame wait began in the previous frame's Start and resumes here, between Update and
    // LateUpdate. The other two routines ended in the first frame and add nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.NextFrame",
                                                 "p.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeOfObjectCreatedInactiveRunsAtFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    // The child itself was never deactivated; its parent alone keeps it inactive, and that is
    // enough to hold back Awake as well as OnEnable.
    child->AddComponent<Recorder>(journal, "c");
    Frames(3);
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // A second round of deactivation and activation repeats OnDisable and OnEnable but not Awake.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject* object = GameObject::Create("o");
    auto* recorder = object->AddComponent<Recorder>(journal, "r");
    engine.Step(0.01);
    // Start has already run in the step above. Toggling first the component and then its object
    // covers both ways of being enabled again, neither of which may bring a second Start.
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    object->SetActive(false);
    object->SetActive(true);
    engine.Step(0.01);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 1);
    // The count above has established that Start is in the journal, so comparing iterators
    // compares the positions of the two entries.
    auto start = std::find(journal.begin(), journal.end(), "r.Start");
    auto update = std::find(journal.begin(), journal.end(), "r.Update");
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        void Update() override {
            // Without this flag the spawner would add another recorder in every Update.
            if (!spawned) {
                spawned = true;
                gameObject()->AddComponent<Recorder>(*journal, "late");
            }
        }
        bool spawned = false;
    };
    GameObject* object = GameObject::Create("o");
    // The pointer is set after AddComponent returns, which is early enough because the spawner
    // first reads it in Update, during the step below.
    object->AddComponent<Spawner>()->journal = &journal;
    engine.Step(0.01); // the spawner starts, and its first Update adds the recorder
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}))
        << "no passes for a component before its Start";
    // Two steps of 0.01 s add up to one fixed step of 0.02 s, which is why FixedUpdate appears in
    // this frame.
    engine.Step(0.01);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                        "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

/// Classes that take one pass each; the others are the base's.
struct PassNoter : Component {
    // Null until the test fills it in. Note dereferences it unchecked, so it must be set before
    // the component's first pass.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Note(const char* pass) { journal->push_back(tag + pass); }
};
struct FixedOnly : PassNoter {
    void FixedUpdate() override { Note(".FixedUpdate"); }
};
struct UpdateOnly : PassNoter {
    void Update() override { Note(".Update"); }
};
struct LateOnly : PassNoter {
    void LateUpdate() override { Note(".LateUpdate"); }
};

TEST_F(LifecycleTest, PassesAClassLeavesOutDropItWhileTheOthersKeepTheirOrder) {
    // Fills in the fields and returns the pointer with its concrete type, so the caller can keep
    // it, as is done for the component disabled later.
    auto add = [this]<typename T>(T* component, const char* tag) {
        component->journal = &journal;
        component->tag = tag;
        return component;
    };
    GameObject* object = GameObject::Create("o");
    add(object->AddComponent<UpdateOnly>(), "a");
    object->AddComponent<Recorder>(journal, "b");
    LateOnly* late = add(object->AddComponent<LateOnly>(), "c");
    add(object->AddComponent<FixedOnly>(), "d");
    add(object->AddComponent<UpdateOnly>(), "e");
    GameObject* other = GameObject::Create("p");
    add(other->AddComponent<LateOnly>(), "f");
    // Grouped by pass, and within a pass in the order the components were added. Only the
    // Recorder, b, takes all three passes; a and e appear under Update alone, c and f under
    // LateUpdate, d under FixedUpdate.
    const std::vector<std::string> everyFrame = {"b.FixedUpdate", "d.FixedUpdate", "a.Update",
                                                 "b.Update",      "e.Update",      "b.LateUpdate",
                                                 "c.LateUpdate",  "f.LateUpdate"};
    engine.Step(0.02); // starts, and the base passes are found out
    journal.clear();
    for (int frame = 0; frame < 2; ++frame) {
        engine.Step(0.02);
        EXPECT_EQ(journal, everyFrame) << "frame " << frame;
        journal.clear();
    }

    // Disabled or inactive components keep their passes for when they are back.
    late->SetEnabled(false);
    other->SetActive(false);
    engine.Step(0.02);
    late->SetEnabled(true);
    other->SetActive(true);
    // Drops what was noted while c and f were away. The frame that follows must show them in their
    // old places, not merely somewhere in the list.
    journal.clear();
    engine.Step(0.02);
    EXPECT_EQ(journal, everyFrame);
}

TEST_F(LifecycleTest, DestroyedObjectsRefReadsEmptyFromTheEndOfThatFrame) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>(journal, "parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>(journal, "child");
    Ref<GameObject> parentRef(parent);
    // Refers to a component on the child, to show that destroying the parent also empties
    // references further down the hierarchy.
    Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
    engine.Step(0.01);

    journal.clear();
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction is deferred to the end of the frame";
    engine.Step(0.01);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    // Disabled parent first, destroyed child first.
    std::vector<std::string> tail(journal.end() - 4, journal.end());
    // Only the last four entries are compared, since the frame's ordinary passes may be noted
    // before the deferred destruction takes place.
    EXPECT_EQ(tail, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable",
                                              "child.OnDestroy", "parent.OnDestroy"}));

    // A new object reusing the freed slot is not reachable through the stale handle.
    GameObject* reuse = GameObject::Create("reuse");
    EXPECT_FALSE(parentRef);
    // The counterpart to the stale handle: a reference made from the new object does resolve.
    EXPECT_EQ(Ref<GameObject>(reuse).Get(), reuse);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("o");
    auto* recorder = object->AddComponent<Recorder>(journal, "r");
    Ref<Recorder> ref(recorder);
    GameObject::Destroy(recorder);
    engine.Step(0.01);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "r.OnDestroy");

    // A transform cannot be destroyed apart from its object; the request is expected to log an
    // error that names the alternative.
    GameObject::Destroy(static_cast<Component*>(object->transform()));
    EXPECT_TRUE(Log::Contains("destroy its GameObject", LogLevel::Error));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("o");
    object->AddComponent<Recorder>(journal, "r");
    journal.clear();
    // The object's own active flag is untouched, yet moving it under an inactive parent disables
    // its components immediately, without waiting for a step.
    object->transform()->SetParent(hidden->transform());
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_EQ(GameObject::Find("hidden/o"), nullptr) << "Find sees only active objects";
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("hidden/o"), object);
}

} // namespace
} // namespace pc::test

namespace pc::test {
namespace {

TEST(RefAcrossEnginesTest, AHandleFromAnEarlierEngineNeverResolvesInALaterOne) {
    Log::SetEcho(false);
    // Declared outside the inner scope so that the handle outlives the engine it came from.
    Ref<GameObject> old;
    {
        Engine first;
        old = GameObject::Create("first");
    }
    Engine second;
    GameObject* fresh = GameObject::Create("second");
    // This makes the next check meaningful: the old handle points at a slot that is occupied
    // again, so it must be rejected by something other than an empty slot.
    EXPECT_EQ(fresh->handle().slot, old.handle().slot) << "the same slot, reused";
    EXPECT_FALSE(old);
}

} // namespace
} // namespace pc::test
