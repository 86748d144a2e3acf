/*
 * Drives the panel manager through the fixture's ui() and reads the outcome from the probe panels'
 * counters, the list of open panels and the log. A panel is made from its template on first use
 * and is then shown and hidden, so the tests compare pointers and counters across closes and scene
 * loads. Pop-ups sit on a stack, and while it holds an entry the normal panels are paused. The
 * misuse table runs its cases through one test body, and the last test builds a bare engine of its
 * own.
 */
#include "PanelFixture.h"
#include "common/DebugLogFile.h"
#include "common/OnScreen.h"
#include "engine/scene/SceneManager.h"

namespace pc::test {
namespace {

using ::testing::ElementsAre;
using UIManagerTest = PanelTest;

TEST_F(UIManagerTest, PanelsAreMadeOnceOnTheirLayerAndSurviveSceneLoads) {
    ui().OpenUI(PanelName::GameSettingPanel);
    ProbePanel* setting = Panel(PanelName::GameSettingPanel);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->gameObject()->path(), "UI_Canvas/UIManagerCanvas/Normal/GameSettingPanel");
    EXPECT_TRUE(OnScreen(setting->gameObject()));

    ui().CloseNormalUI(PanelName::GameSettingPanel);
    EXPECT_FALSE(OnScreen(setting->gameObject()));
    // The scene changes while the panel is closed, so reopening it shows that the manager kept the
    // object itself and not just what was on screen.
    SceneManager::RegisterScene("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    Frames(1);
    ui().OpenUI(PanelName::GameSettingPanel);
    EXPECT_EQ(Panel(PanelName::GameSettingPanel), setting) << "the same object, after a reload";
    EXPECT_EQ(setting->created, 1);
    // One enter from the first opening and one from the reopening; closing adds to exits instead.
    EXPECT_EQ(setting->enters, 2);
    ui().OpenUI(PanelName::GameSettingPanel);
    EXPECT_EQ(setting->enters, 3) << "opening an open normal panel enters it again";

    ui().OpenUI(PanelName::SettingSystemPanel);
    EXPECT_EQ(LayerOf(Panel(PanelName::SettingSystemPanel)), "Pop");
    ui().OpenLoadingPanel();
    EXPECT_EQ(LayerOf(ui().LoadUIBase(PanelName::LoadingPanel)), "Overlay");
    // The loading panel was opened last but is listed first, so the list is not in opening order.
    // ElementsAre checks the order as well as the names.
    EXPECT_THAT(ui().OpenPanelNames(),
                ElementsAre("LoadingPanel", "GameSettingPanel", "SettingSystemPanel"));
}

TEST_F(UIManagerTest, EachPanelMadeIsLoggedOnceWithItsTemplate) {
    DebugLogFile log;
    std::string made = fmt::format(UIManager::kPanelMadeLog, "UI/Panel/GameSettingPanel");
    // Reads the log again at each call, so the same lambda gives the count before and after the
    // reopening.
    auto madeLines = [&made, &log] { return std::ranges::count(log.Lines(), made); };
    ui().OpenUI(PanelName::GameSettingPanel);
    EXPECT_EQ(madeLines(), 1);
    ui().CloseNormalUI(PanelName::GameSettingPanel);
    ui().OpenUI(PanelName::GameSettingPanel);
    EXPECT_EQ(madeLines(), 1) << "a panel opened again is the one made before";
}

TEST_F(UIManagerTest, APanelMadeWithoutOpeningStaysClosed) {
    // The close comes before any opening. No exit may be counted for it, since the panel was never
    // entered.
    ui().CloseNormalUI(PanelName::GalleryPanel);
    ProbePanel* gallery = Panel(PanelName::GalleryPanel);
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(OnScreen(gallery->gameObject()));
    EXPECT_EQ(gallery->created, 1) << "its creation step ran when it was made";
    EXPECT_EQ(gallery->exits, 0);
    EXPECT_EQ(LayerOf(gallery), "Normal");
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));
    EXPECT_TRUE(ui().OpenPanelNames().empty());
}

TEST_F(UIManagerTest, APopUpStopsTheNormalPanelsReceivingTouchesUntilItCloses) {
    ui().OpenUI(PanelName::GameSettingPanel);
    ProbePanel* setting = Panel(PanelName::GameSettingPanel);
    Tap(kButtonPoint);
    // The tap has to land once here, or the unchanged count under the pop-up would prove nothing.
    ASSERT_EQ(setting->clicks, 1);

    ui().OpenUI(PanelName::SettingSystemPanel);
    EXPECT_FALSE(setting->receivesTouches());
    Tap(kButtonPoint);
    EXPECT_EQ(setting->clicks, 1) << "the pop-up does not cover the button, but it is paused";

    ui().ClosePopUI();
    EXPECT_TRUE(setting->receivesTouches());
    EXPECT_FALSE(OnScreen(Panel(PanelName::SettingSystemPanel)->gameObject()));
    Tap(kButtonPoint);
    EXPECT_EQ(setting->clicks, 2);
}

TEST_F(UIManagerTest, ThePopUpStackPausesWhatItCoversAndResumesInOrder) {
    ui().OpenUI(PanelName::GameSettingPanel);
    ProbePanel* setting = Panel(PanelName::GameSettingPanel);
    ui().OpenUI(PanelName::SettingSystemPanel);
    ui().OpenUI(PanelName::NewGuiderPanel);
    ProbePanel* system = Panel(PanelName::SettingSystemPanel);
    ProbePanel* guide = Panel(PanelName::NewGuiderPanel);
    EXPECT_EQ(ui().GetPopStackCount(), 2);
    EXPECT_FALSE(system->receivesTouches());
    EXPECT_TRUE(guide->receivesTouches());
    // Sibling indexes start at 0 and later siblings are drawn over earlier ones, so of the two
    // pop-ups index 1 is the front one.
    EXPECT_EQ(guide->transform()->GetSiblingIndex(), 1) << "the top is drawn in front";

    ui().ClosePopUI();
    EXPECT_FALSE(OnScreen(guide->gameObject()));
    EXPECT_TRUE(system->receivesTouches());
    EXPECT_FALSE(setting->receivesTouches()) << "still covered by a pop-up";
    // The stack goes from 2 to 1 to 0 over the two closes, and the normal panels resume at 0, not
    // at the first close.
    ui().ClosePopUI();
    EXPECT_TRUE(setting->receivesTouches());
    EXPECT_EQ(ui().GetPopStackCount(), 0);
}

TEST_F(UIManagerTest, APopUpOpenedTwiceTakesTwoClosesAndExitsOnce) {
    ui().OpenUI(PanelName::SettingSystemPanel);
    // The stack counts openings, not distinct panels, so one panel fills two entries. The first
    // close takes an entry and exits the panel; the second takes the other entry and finds nothing
    // left to exit. The stack was not empty either time, so no warning is due.
    ui().OpenUI(PanelName::SettingSystemPanel);
    ProbePanel* system = Panel(PanelName::SettingSystemPanel);
    EXPECT_EQ(ui().GetPopStackCount(), 2);
    ui().ClosePopUI();
    EXPECT_EQ(system->exits, 1);
    ui().ClosePopUI();
    EXPECT_EQ(system->exits, 1) << "already closed";
    EXPECT_EQ(ui().GetPopStackCount(), 0);
    EXPECT_FALSE(Log::Contains(UIManager::kNoPopUpLog, LogLevel::Warning));
}

TEST_F(UIManagerTest, ClosingAllNormalPanelsLeavesPopUpsAndTheCurtain) {
    ui().OpenUI(PanelName::GameSettingPanel);
    ui().OpenUI(PanelName::GalleryPanel);
    // Leaves the gallery made but closed with one exit counted, so a second exit from the sweep
    // below would show.
    ui().CloseNormalUI(PanelName::GalleryPanel);
    ui().OpenUI(PanelName::SettingSystemPanel);
    ui().OpenLoadingPanel();
    ui().CloseAllNormalUI();
    EXPECT_EQ(Panel(PanelName::GalleryPanel)->exits, 1) << "a closed panel is not closed again";
    EXPECT_THAT(ui().OpenPanelNames(), ElementsAre("LoadingPanel", "SettingSystemPanel"));
    EXPECT_EQ(ui().GetPopStackCount(), 1);
}

/// A misuse, and what it must say and leave behind.
struct MisuseCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // manager as their argument.
    void (*act)(UIManager&);
    std::string text;
    LogLevel level;
    /// The panels open afterwards.
    std::vector<std::string> open;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
// place of the struct's raw bytes.
void PrintTo(const MisuseCase& c, std::ostream* os) {
    *os << c.name;
}

class UIManagerMisuseTest : public PanelTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(UIManagerMisuseTest, IsLoggedAndSkipped) {
    const MisuseCase& c = GetParam();
    // Each case starts with an open normal panel, so that the pause rule at the end has a panel to
    // be checked on.
    ui().OpenUI(PanelName::GameSettingPanel);
    c.act(ui());
    EXPECT_TRUE(Log::Contains(c.text, c.level));
    EXPECT_EQ(ui().OpenPanelNames(), c.open);
    EXPECT_EQ(Panel(PanelName::GameSettingPanel)->receivesTouches(), ui().GetPopStackCount() == 0)
        << "the normal panels are paused exactly while a pop-up is open";
}

// The value 99 names no panel, so the template path in that case's message ends in PanelName(?).
// Case names become part of the test names and must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIManagerMisuseTest,
    ::testing::Values(MisuseCase{"ClosingAPopUpAsNormal",
                                 [](UIManager& m) {
                                     // The refused close leaves the pop-up open and on the stack.
                                     // The count stays 1, so the normal panel has to stay paused
                                     // as well.
                                     m.OpenUI(PanelName::SettingSystemPanel);
                                     m.CloseNormalUI(PanelName::SettingSystemPanel);
                                 },
                                 fmt::format(UIManager::kNotNormalPanelLog, "SettingSystemPanel"),
                                 LogLevel::Error,
                                 {"GameSettingPanel", "SettingSystemPanel"}},
                      MisuseCase{"ClosingAPopUpWithNoneOpen",
                                 [](UIManager& m) {
                                     // Paused by hand while no pop-up is open. The stack count is
                                     // 0 at the end, so the test body expects touches to be
                                     // received, which holds only if ClosePopUI resumes the normal
                                     // panels even when it has nothing to close.
                                     m.PauseAllNormalPanel();
                                     m.ClosePopUI();
                                 },
                                 UIManager::kNoPopUpLog,
                                 LogLevel::Warning,
                                 {"GameSettingPanel"}},
                      MisuseCase{"OpeningAPanelWithoutTemplate",
                                 [](UIManager& m) { m.OpenUI(static_cast<PanelName>(99)); },
                                 fmt::format(UIManager::kNoTemplateLog, "UI/Panel/PanelName(?)"),
                                 LogLevel::Error,
                                 {"GameSettingPanel"}},
                      MisuseCase{"OpeningATemplateWithoutPanel",
                                 [](UIManager& m) { m.OpenUI(PanelName::GameRewardPanel); },
                                 fmt::format(UIManager::kNotAPanelLog, "UI/Panel/GameRewardPanel"),
                                 LogLevel::Error,
                                 {"GameSettingPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, UsesTheScenesCanvasWhenThereIsOne) {
    // Made before the manager first needs a canvas. The manager has to adopt it and move it to the
    // persistent scene, where its panels outlive scene loads.
    GameObject* own = Instantiate(*engine.templates().Find(kCanvasTemplatePath));
    ui().OpenUI(PanelName::GalleryPanel);
    EXPECT_TRUE(Panel(PanelName::GalleryPanel)->transform()->IsChildOf(own->transform()));
    EXPECT_EQ(own->scene(), &engine.scenes().persistent());
}

TEST(UIManagerWithoutCanvasTest, SaysSoAndMakesNothing) {
    // Built without the panel fixture, so neither a canvas in the scene nor a canvas template can
    // be found.
    Engine engine;
    GameContext game;
    Log::ClearCapture();
    UIManager::Instance().OpenUI(PanelName::GalleryPanel);
    EXPECT_TRUE(Log::Contains(fmt::format(UIManager::kNoCanvasLog, "UI_Canvas", "UI/UI_Canvas"),
                              LogLevel::Error));
    // Asking for the panel directly also gives null, so callers of LoadUIBase have to allow for
    // it.
    EXPECT_EQ(UIManager::Instance().LoadUIBase(PanelName::GalleryPanel), nullptr);
}

} // namespace
} // namespace pc::test
