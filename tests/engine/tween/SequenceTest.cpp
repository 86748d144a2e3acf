/*
 * Builds timelines from tweens, callbacks, pauses and other timelines, steps the engine and checks
 * what has run by a given moment. Two kinds of evidence are used: floats driven by linear tweens,
 * whose value shows how far each has come, and a journal in which callbacks leave their tag and
 * time, which also proves their order. Later tests cover killing, completing, looping and freezing
 * a timeline, and the calls it refuses.
 */
#include "engine/tween/Sequence.h"
#include "common/EngineTest.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace pc::test {
namespace {

// An eighth is exact in binary, so frame times add up without rounding and the times in the
// journal can be compared as text.
constexpr double kEighth = 0.125;

class SequenceTest : public EngineTest {
protected:
    /// A linear tween of `value` from its current value to `to`.
    static Tween Linear(float& value, float to, float duration) {
        // Both lambdas hold a reference to the float, which therefore has to outlive the tween.
        return TweenValue([&value] { return value; }, [&value](float v) { value = v; }, to,
                          duration)
            .SetEase(Ease::Linear);
    }
    /// A callback that notes the time of the timeline when it runs.
    std::function<void()> Note(std::string tag) {
        // The time comes from the engine clock when the callback runs, not from a position inside
        // the timeline, and std::to_string prints it with six decimals. The tag is copied because
        // the callback outlives this call.
        return [this, tag] { journal.push_back(tag + "@" + std::to_string(Time::time())); };
    }

    std::vector<std::string> journal;
};

TEST_F(SequenceTest, InsertedTweensAndCallbacksRunAtTheirTimes) {
    float main = 0, inserted = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Linear(main, 1, 1));
    // Insert times count from the start of the timeline and need not be given in order. The
    // inserted tween ends at 0.25 + 0.5 = 0.75 s, before the main one, so the appended callback
    // still falls at 1 s.
    seq.InsertCallback(0.5f, Note("half"));
    seq.Insert(0.25f, Linear(inserted, 1, 0.5f));
    seq.AppendCallback(Note("end"));

    Frames(1, kEighth);
    EXPECT_EQ(inserted, 0.0f);
    Frames(3, kEighth); // 0.5 s
    EXPECT_FLOAT_EQ(main, 0.5f);
    // It began at 0.25 s and lasts 0.5 s, so at 0.5 s it is half done.
    EXPECT_FLOAT_EQ(inserted, 0.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"half@0.500000"});
    Frames(2, kEighth); // 0.75 s
    EXPECT_EQ(inserted, 1.0f);
    Frames(2, kEighth);
    EXPECT_EQ(journal, (std::vector<std::string>{"half@0.500000", "end@1.000000"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinRunsWithThePreviousItem) {
    float first = 0, second = 0, joined = 0, afterPause = 0;
    Sequence seq = Sequence::Create();
    // Resulting plan: first 0 to 1 s, second 1 to 1.5 s, joined 1 to 1.25 s, the interval 1.5 to 2
    // s, afterPause 1.5 to 1.75 s. A join after an interval starts with the interval, not after
    // it.
    seq.Append(Linear(first, 1, 1))
        .Append(Linear(second, 1, 0.5f))
        .Join(Linear(joined, 1, 0.25f))
        .AppendInterval(0.5f)
        .Join(Linear(afterPause, 1, 0.25f));
    Frames(9, kEighth); // 1.125 s
    EXPECT_EQ(first, 1.0f);
    // Both began at 1 s, so 0.125 s later the half-second tween is at 0.25 and the quarter-second
    // one at 0.5.
    EXPECT_FLOAT_EQ(second, 0.25f);
    EXPECT_FLOAT_EQ(joined, 0.5f);
    Frames(4, kEighth); // 1.625 s: the interval began at 1.5 s
    EXPECT_EQ(joined, 1.0f);
    EXPECT_FLOAT_EQ(afterPause, 0.5f);
    EXPECT_TRUE(seq.IsActive()) << "the interval runs until 2 s";
    Frames(3, kEighth);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, MovesInARowStartWhereThePreviousOneEnded) {
    Transform* plane = GameObject::Create("plane")->transform();
    Transform* frame = GameObject::Create("frame")->transform();
    glm::vec3 p0(0, 2, 0);
    plane->SetPosition(p0);
    bool ended = false;
    Sequence seq = Sequence::Create();
    seq.Append(TweenPosition(plane, p0 + glm::vec3(0, 1, 0), 0.5f));
    // The target is computed here, while building, but the starting position is read when the move
    // begins.
    seq.Append(TweenPosition(frame, frame->position() - glm::vec3(0, 0, 50), 1)
                   .SetEase(Ease::InBack, 0.3f));
    // The plane is still at p0 at this point, so a start value read now would make this a move
    // from p0 to p0. It has to be read at 1.5 s, when the plane is raised.
    seq.Append(TweenPosition(plane, p0, 0.5f));
    seq.AppendCallback([&] { ended = true; });

    Frames(4, kEighth);
    EXPECT_EQ(plane->position(), p0 + glm::vec3(0, 1, 0));
    Frames(11, kEighth);
    EXPECT_FALSE(ended);
    // At 1.875 s the last move is three quarters through; out-quad gives 1 - 0.25 * 0.25 = 0.9375,
    // which leaves y at 2.0625.
    EXPECT_GT(plane->position().y, p0.y) << "the move back starts from the raised position";
    Frames(1, kEighth); // 2 s
    EXPECT_TRUE(ended);
    EXPECT_EQ(plane->position(), p0);
    EXPECT_EQ(frame->position(), glm::vec3(0, 0, -50));
}

TEST_F(SequenceTest, NestedTimelinePlaysInsideItsParent) {
    float inner = 0;
    Sequence child = Sequence::Create();
    child.AppendCallback(Note("child starts")).Append(Linear(inner, 1, 0.5f));
    Sequence parent = Sequence::Create();
    // The child takes up its own length of 0.5 s in the parent, so it plays from 0.25 to 0.75 s
    // and the parent's callback follows at its end.
    parent.AppendInterval(0.25f).Append(child).AppendCallback(Note("parent ends"));
    Frames(4, kEighth);
    EXPECT_FLOAT_EQ(inner, 0.5f);
    Frames(2, kEighth);
    EXPECT_EQ(journal, (std::vector<std::string>{"child starts@0.250000", "parent ends@0.750000"}));
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, KillingATimelineKillsWhatItHolds) {
    float a = 0, b = 0;
    // Separate handles are kept because the kill must reach both the tween that is running and the
    // one that has not begun.
    Tween first = Linear(a, 1, 1);
    Tween second = Linear(b, 1, 1);
    Sequence seq = Sequence::Create().Append(first).Append(second).AppendCallback(Note("end"));
    Frames(2, kEighth);
    seq.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    // 2.5 s is longer than the whole timeline, so a survivor would have changed a or b or written
    // to the journal.
    Frames(20, kEighth);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, KillWithCompletePlaysEverythingToTheEndInOrder) {
    float a = 0, b = 0;
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 1, 1).OnComplete(Note("a done")))
        .AppendCallback(Note("between"))
        .Append(Linear(b, 1, 1))
        .OnComplete(Note("timeline done"));
    Frames(1, kEighth);
    // Everything left is played inside this call, including the second tween that had not started,
    // so the notes share the time 0.125. The first tween's own completion comes before the
    // callback placed at its end.
    seq.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a done@0.125000", "between@0.125000",
                                                 "timeline done@0.125000"}));
}

TEST_F(SequenceTest, LoopingTimelineRestartsItsTweensAndCallbacks) {
    float value = 0;
    int calls = 0;
    Sequence seq = Sequence::Create();
    // A play lasts 0.5 s, three make 1.5 s or 12 frames. After 5 frames the second play is 0.125 s
    // in, so the value is 0.25 and its callback, due at 0.75 s, has not run.
    seq.Append(Linear(value, 1, 0.5f)).InsertCallback(0.25f, [&] { ++calls; }).SetLoops(3);
    Frames(5, kEighth); // 0.625 s: second play
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(calls, 1);
    Frames(7, kEighth);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbackThatKillsItsTimelineStopsTheRestOfIt) {
    Sequence seq = Sequence::Create();
    seq.InsertCallback(0.25f, [&] { seq.Kill(); });
    // Callbacks at the same time run in the order they were added, so this one comes after the
    // kill and must not run.
    seq.InsertCallback(0.25f, Note("after the kill"));
    seq.AppendCallback(Note("end"));
    Frames(4, kEighth);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbackThatCompletesItsTimelineFinishesItAfterTheCurrentStep) {
    float value = 0;
    Sequence seq = Sequence::Create();
    // Unlike a plain kill, completing from inside a callback lets the other callback of the same
    // time run first; then the tween, the end callback and the completion follow within the same
    // frame.
    seq.InsertCallback(0.25f, [&] { seq.Kill(true); })
        .InsertCallback(0.25f, Note("same time"))
        .Append(Linear(value, 1, 1))
        .AppendCallback(Note("end"))
        .OnComplete(Note("done"));
    Frames(2, kEighth);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"same time@0.250000", "end@0.250000", "done@0.250000"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, TimelineFreezesWithTheTimeScale) {
    Sequence seq = Sequence::Create();
    seq.AppendInterval(0.25f).AppendCallback(Note("end"));
    Time::SetTimeScale(0);
    // Frames are still stepped here, but at scale 0 they add no time to the timeline.
    Frames(10, kEighth);
    EXPECT_TRUE(journal.empty());
    Time::SetTimeScale(1);
    Frames(2, kEighth);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SequenceTest, MisuseIsLoggedAndSkipped) {
    float value = 0;
    Tween nested = Linear(value, 1, 1);
    Sequence seq = Sequence::Create().Append(nested);

    Sequence other = Sequence::Create();
    // The tween already belongs to seq, and a second owner would drive it too, so this call is
    // refused.
    other.Append(nested);
    EXPECT_TRUE(Log::Contains("already in a timeline", LogLevel::Error));
    float pulse = 0;
    Tween endless = Linear(pulse, 1, 1).SetLoops(-1);
    // An endless tween has no end at which a following item could start.
    other.Append(endless);
    EXPECT_TRUE(Log::Contains("endlessly", LogLevel::Error));
    EXPECT_TRUE(endless.IsPlaying()) << "a refused tween plays on its own";
    seq.Append(seq);
    EXPECT_TRUE(Log::Contains("cannot hold itself", LogLevel::Error));

    // A tween inside a timeline cannot be killed or delayed through its own handle; it stays
    // active and keeps its place.
    nested.Kill();
    nested.SetDelay(2);
    EXPECT_TRUE(Log::Contains("control the timeline instead", LogLevel::Error));
    EXPECT_TRUE(nested.IsActive());

    Frames(1, kEighth);
    // Items can be added only until the timeline has first been stepped.
    seq.AppendCallback([] {});
    EXPECT_TRUE(Log::Contains("already started", LogLevel::Error));
    // Nine frames in all are 1.125 s: enough for the original one-second tween, but not if the
    // delay of 2 s had been accepted.
    Frames(8, kEighth);
    EXPECT_EQ(value, 1.0f) << "the refused calls changed nothing";
    EXPECT_FALSE(seq.IsActive());
}

} // namespace
} // namespace pc::test
