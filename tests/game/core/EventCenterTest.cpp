/*
 * Exercises the event bus: adding, removing and invoking handlers, passing payloads, and the
 * record of raised events. A handler is identified by its event, its method and its component
 * together, so the tests vary one of these at a time. Payloads remember the type they were raised
 * with, and reading another type logs an error and gives a default. Several tests compare the
 * captured log, since a silent no-op and a reported mistake otherwise look the same.
 */
#include "game/core/EventCenter.h"

#include <algorithm>
#include <functional>

#include "common/GameTest.h"

namespace pc::test {
namespace {

class Listener : public Component {
public:
    int calls = 0;
    float lastFloat = 0;
    Component* lastComponent = nullptr;
    bool removeSelf = false;

    void OnEvent() {
        ++calls;
        if (removeSelf) {
            // The removal happens while the bus is still invoking this handler. It names
            // OnPaintStageEnd, so removeSelf has an effect for that event alone.
            EventCenter::Instance().RemoveListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd,
                                                                       this);
        }
    }
    // Counts into the same field as OnEvent; it exists so that a removal can name the right
    // component with the wrong method.
    void OnOther() { ++calls; }
    void OnRadius(const EventPayload& payload) { lastFloat = payload.AsFloat(); }
    // Reads the payload as the base class, so it accepts a component of any derived class.
    void OnChoose(const EventPayload& payload) { lastComponent = payload.As<Component>(); }
};

class EventCenterTest : public GameTest {
protected:
    void SetUp() override {
        a = GameObject::Create("a")->AddComponent<Listener>();
        b = GameObject::Create("b")->AddComponent<Listener>();
    }
    static EventCenter& bus() { return EventCenter::Instance(); }

    Listener* a = nullptr;
    Listener* b = nullptr;
};

TEST_F(EventCenterTest, TheSameHandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    bus().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(a->calls, 2);
    // Removal takes away one registration, not all equal ones: two calls so far plus the one that
    // is left make 3.
    bus().RemoveListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    bus().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(a->calls, 3);
}

TEST_F(EventCenterTest, RemovingTheLastHandlerRemovesTheEntry) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnKnifeCutEnd, a);
    bus().RemoveListener<&Listener::OnEvent>(MyEventType::OnKnifeCutEnd, a);
    EXPECT_FALSE(bus().HasEntry(MyEventType::OnKnifeCutEnd));
    // Invoking an event without an entry calls nobody and is logged as an error.
    bus().Invoke(MyEventType::OnKnifeCutEnd);
    EXPECT_EQ(a->calls, 0);
    EXPECT_TRUE(
        Log::Contains(fmt::format(EventCenter::kNoListenersLog, "OnKnifeCutEnd"), LogLevel::Error));
}

TEST_F(EventCenterTest, RemovingWhatWasNeverAddedChangesNothingAndSaysNothing) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnKnifeCutEnd, a);
    // First the right method on the wrong component, then the right component with the wrong
    // method. Neither matches, and because the event does have an entry, neither is logged.
    bus().RemoveListener<&Listener::OnEvent>(MyEventType::OnKnifeCutEnd, b);
    bus().RemoveListener<&Listener::OnOther>(MyEventType::OnKnifeCutEnd, a);
    EXPECT_TRUE(Log::Lines().empty());
    bus().Invoke(MyEventType::OnKnifeCutEnd);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 0);
}

TEST_F(EventCenterTest, AHandlerRemovingItselfRunsOnceNowAndNeverAgain) {
    a->removeSelf = true;
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, b);
    // A runs first and removes itself in the middle of the round. B must still get its turn, which
    // is why its count is 2 after two rounds.
    bus().Invoke(MyEventType::OnPaintStageEnd);
    bus().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 2);
}

TEST_F(EventCenterTest, PayloadsArriveAsRaised) {
    bus().AddListener<&Listener::OnRadius>(MyEventType::OnPaintDecalRadiusChange, a);
    bus().AddListener<&Listener::OnChoose>(MyEventType::OnGalleryLevelChoose, b);
    bus().Invoke(MyEventType::OnPaintDecalRadiusChange, 0.35f);
    // A component payload is passed on as the same object, and the record below writes it down as
    // the name of its game object.
    bus().Invoke(MyEventType::OnGalleryLevelChoose, a);
    EXPECT_FLOAT_EQ(a->lastFloat, 0.35f);
    EXPECT_EQ(b->lastComponent, a);
    EXPECT_EQ(EventPayload(7).AsInt(), 7);
    EXPECT_TRUE(Log::Lines().empty()) << "reads of the type carried are quiet";

    ASSERT_EQ(bus().raised().size(), 2u);
    EXPECT_EQ(bus().raised()[0].payload, "0.35");
    EXPECT_EQ(bus().raised()[1].payload, "a");
}

// Runs a function supplied by the test inside a real handler, so that the error about a wrong read
// can name the event being raised.
class Reader : public Component {
public:
    std::function<void(const EventPayload&)> read;
    void OnEvent(const EventPayload& payload) { read(payload); }
};

// Pairs a payload with a read of another type. The function returns true if the read gave that
// type's default: 0, white or null.
struct WrongRead {
    const char* name;
    EventPayload raised;
    std::function<bool(const EventPayload&)> readsDefault;
    const char* logged;
};

void PrintTo(const WrongRead& c, std::ostream* os) {
    *os << c.name;
}

class EventPayloadWrongReadTest : public EventCenterTest,
                                  public ::testing::WithParamInterface<WrongRead> {};

TEST_P(EventPayloadWrongReadTest, LogsTheEventAndBothTypesAndYieldsTheDefault) {
    auto* reader = GameObject::Create("reader")->AddComponent<Reader>();
    // Starts as false, so the test also fails if the handler is never called.
    bool gotDefault = false;
    reader->read = [&](const EventPayload& payload) {
        gotDefault = GetParam().readsDefault(payload);
    };
    bus().AddListener<&Reader::OnEvent>(MyEventType::OnPaintDecalRadiusChange, reader);
    bus().Invoke(MyEventType::OnPaintDecalRadiusChange, GetParam().raised);
    EXPECT_TRUE(gotDefault);
    // Exactly one line is expected: the wrong read must be reported once, and nothing else may be
    // logged along the way.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    // Compares by substring, so a case may give just the part of the message that matters to it.
    EXPECT_NE(Log::Lines()[0].text.find(GetParam().logged), std::string::npos)
        << Log::Lines()[0].text;
}

// The component case expects the full class name with its namespaces, so renaming or moving
// Listener means changing this text too.
INSTANTIATE_TEST_SUITE_P(
    Payloads, EventPayloadWrongReadTest,
    ::testing::Values(
        WrongRead{"ColourAsFloat", Color(1, 0, 0, 1),
                  [](const EventPayload& p) { return p.AsFloat() == 0.0f; },
                  "The payload of OnPaintDecalRadiusChange was read as a float but carries a "
                  "colour (rgba(1,0,0,1))"},
        WrongRead{"FloatAsColour", 0.5f,
                  [](const EventPayload& p) { return p.AsColor() == Color::white(); },
                  "read as a colour but carries a float (0.5)"},
        WrongRead{"NothingAsInteger", EventPayload(),
                  [](const EventPayload& p) { return p.AsInt() == 0; },
                  "read as an integer but carries nothing (none)"},
        WrongRead{"IntegerAsComponent", 7,
                  [](const EventPayload& p) { return p.As<Listener>() == nullptr; },
                  "read as a component pc::test::(anonymous namespace)::Listener but carries an "
                  "integer (7)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCenterTest, AComponentOfAnotherClassIsAWrongReadAndADestroyedOneIsNot) {
    // The payload is built from a base class pointer, yet the message has to name the actual
    // class, Listener.
    EventPayload carried(static_cast<Component*>(a));
    EXPECT_EQ(carried.As<Reader>(), nullptr);
    EXPECT_TRUE(Log::Contains("A payload read outside any event was read as a component "
                              "pc::test::(anonymous namespace)::Reader but carries a component "
                              "pc::test::(anonymous namespace)::Listener (a)",
                              LogLevel::Error));
    // Clears the wrong read's error so that the last check sees just what the destroyed component
    // causes.
    Log::ClearCapture();
    GameObject::Destroy(a->gameObject());
    engine.Step(0.01);
    // A destroyed component reads as null without an error, because the type asked for was the
    // right one.
    EXPECT_EQ(carried.As<Listener>(), nullptr);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(EventCenterTest, TheRecordKeepsTheFirstRaisesUpToItsLimitAndCountsTheRest) {
    bus().AddListener<&Listener::OnOther>(MyEventType::FirstPainting, a);
    // Fills the record to its limit, so that the two raises after the loop are the first to be
    // dropped.
    for (size_t i = 0; i < EventCenter::kRaisedLimit; ++i) {
        bus().Invoke(MyEventType::FirstPainting);
    }
    // Nobody listens to this event, so these raises log errors as well. They still count as
    // dropped, and the check below counts warnings alone to keep the two apart.
    bus().Invoke(MyEventType::OnPaintDecalRadiusChange, 0.5f);
    bus().Invoke(MyEventType::OnPaintDecalRadiusChange, 0.5f);
    EXPECT_EQ(bus().raised().size(), EventCenter::kRaisedLimit);
    EXPECT_EQ(bus().raised().back().type, MyEventType::FirstPainting);
    EXPECT_EQ(bus().droppedRaises(), 2);
    EXPECT_EQ(a->calls, static_cast<int>(EventCenter::kRaisedLimit)) << "listeners still run";
    // Two raises are dropped but one warning is logged, so a long run does not flood the log.
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const LogLine& line) { return line.level == LogLevel::Warning; }),
              1);
    bus().ClearRaised();
    EXPECT_EQ(bus().droppedRaises(), 0);
}

TEST_F(EventCenterTest, MissingEntriesAreReportedByTheirOwnTexts) {
    // Removing from an event without an entry is an error, unlike removing an unknown handler from
    // an event that has one.
    bus().RemoveListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    EXPECT_TRUE(Log::Contains(fmt::format(EventCenter::kNoListenerToRemoveLog, "OnPaintStageEnd"),
                              LogLevel::Error));
    // This overload names no handler and reports a missing entry with the same text as Invoke.
    bus().RemoveListener(MyEventType::FirstPainting);
    EXPECT_TRUE(
        Log::Contains(fmt::format(EventCenter::kNoListenersLog, "FirstPainting"), LogLevel::Error));
}

TEST_F(EventCenterTest, AListenerWhoseObjectIsGoneIsDroppedNotCalled) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, b);
    GameObject::Destroy(a->gameObject());
    // The step lets the destruction take effect before the event is raised.
    engine.Step(0.01);
    bus().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(b->calls, 1);
    EXPECT_TRUE(Log::Contains(fmt::format(EventCenter::kDeadListenerLog, "OnPaintStageEnd"),
                              LogLevel::Error));
    // The dead listener is dropped by itself; the entry stays because B is still registered.
    EXPECT_TRUE(bus().HasEntry(MyEventType::OnPaintStageEnd));
}

} // namespace
} // namespace pc::test
