#include "game/core/EventCenter.h"
#include "common/GameTest.h"

namespace pc::test {
namespace {

class Listener : public Component {
public:
    int calls = 0;
    float lastFloat = 0;
    Component* lastComponent = nullptr;
    bool removeSelf = false;

    void OnEvent(const EventPayload& payload) {
        ++calls;
        lastFloat = payload.AsFloat();
        lastComponent = payload.As<Component>();
        if (removeSelf) {
            EventCenter::Instance().RemoveListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd,
                                                                       this);
        }
    }
    void OnOther() { ++calls; }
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
    bus().RemoveListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    bus().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(a->calls, 3);
}

TEST_F(EventCenterTest, RemovingTheLastHandlerRemovesTheEntry) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnKnifeCutEnd, a);
    bus().RemoveListener<&Listener::OnEvent>(MyEventType::OnKnifeCutEnd, a);
    EXPECT_FALSE(bus().HasEntry(MyEventType::OnKnifeCutEnd));
    bus().Invoke(MyEventType::OnKnifeCutEnd);
    EXPECT_EQ(a->calls, 0);
    EXPECT_TRUE(Log::Contains("不存在该事件类型:OnKnifeCutEnd", LogLevel::Error));
}

TEST_F(EventCenterTest, RemovingWhatWasNeverAddedChangesNothingAndSaysNothing) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnKnifeCutEnd, a);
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
    bus().Invoke(MyEventType::OnPaintStageEnd);
    bus().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 2);
}

TEST_F(EventCenterTest, PayloadsArriveAsRaised) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintDecalRadiusChange, a);
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnGalleryLevelChoose, b);
    bus().Invoke(MyEventType::OnPaintDecalRadiusChange, 0.35f);
    bus().Invoke(MyEventType::OnGalleryLevelChoose, a);
    EXPECT_FLOAT_EQ(a->lastFloat, 0.35f);
    EXPECT_EQ(b->lastComponent, a);
    EXPECT_EQ(EventPayload(7).AsInt(), 7);
    EXPECT_EQ(EventPayload(7).As<Listener>(), nullptr);

    ASSERT_EQ(bus().raised().size(), 2u);
    EXPECT_EQ(bus().raised()[0].payload, "0.35");
    EXPECT_EQ(bus().raised()[1].payload, "a");
}

TEST_F(EventCenterTest, MissingEntriesAreReportedByTheirOwnTexts) {
    bus().RemoveListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    EXPECT_TRUE(Log::Contains("不存在该事件类型OnPaintStageEnd", LogLevel::Error));
    bus().RemoveListener(MyEventType::FirstPainting);
    EXPECT_TRUE(Log::Contains("不存在该事件类型:FirstPainting", LogLevel::Error));
}

TEST_F(EventCenterTest, AListenerWhoseObjectIsGoneIsDroppedNotCalled) {
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, a);
    bus().AddListener<&Listener::OnEvent>(MyEventType::OnPaintStageEnd, b);
    GameObject::Destroy(a->gameObject());
    engine.Step(0.01);
    bus().Invoke(MyEventType::OnPaintStageEnd);
    EXPECT_EQ(b->calls, 1);
    EXPECT_TRUE(Log::Contains("destroyed object", LogLevel::Error));
    EXPECT_TRUE(bus().HasEntry(MyEventType::OnPaintStageEnd));
}

} // namespace
} // namespace pc::test
