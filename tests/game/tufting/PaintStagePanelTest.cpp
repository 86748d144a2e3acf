/*
 * Drives the tufting paint panel with taps and direct handler calls, and checks what the player
 * would see, hear and feel. SetUp installs a recording audio backend and a test palette, StartGame
 * builds the audio, controller and recorder objects, and Enter sends a chosen level through the
 * main controller until the panel is open. What the panel does is then read from three records:
 * the StageEvents lists, the started voices and the sdk's haptic and ad logs. The order matters:
 * StartAds, where a test uses it, comes before StartGame, and StartGame before Enter.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/OnScreen.h"
#include "common/ProgramRun.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
#include "game/flow/ColorCase.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/PanelTemplates.h"
#include "game/services/ServicesFixture.h"
#include "game/tufting/PaintCameraMove.h"
#include "game/tufting/PaintStageController.h"
#include "game/tufting/PaintStagePanel.h"

namespace pc::test {
namespace {

/// Counts the voices started, by clip name.
class StartedVoices : public AudioBackend {
public:
    // The list belongs to the fixture, because the backend itself is handed over to the audio
    // engine while the tests still need to read the names.
    explicit StartedVoices(std::vector<std::string>& started) : started_(started) {}
    void StartVoice(VoiceId, const Voice& voice) override {
        started_.push_back(voice.clip->name());
    }
    void StopVoice(VoiceId) override {}
    void SetVoiceVolume(VoiceId, float) override {}

private:
    std::vector<std::string>& started_;
};

/// Keeps what the panel tells the paint stage, with the praise word shown at the stage's end.
class StageEvents : public Component {
public:
    std::vector<Color> colors;
    std::vector<float> radii;
    /// The events in the order raised: "color", "radius", "undo", "redo", "end".
    std::vector<std::string> order;
    /// The praise word's text when the stage's end was raised.
    std::vector<std::string> wordAtEnd;
    Ref<Text> word;

    // Must run before a level is entered, since the panel announces its colour and radius while it
    // opens and those events would otherwise be missed.
    void Listen() {
        EventCenter& events = EventCenter::Instance();
        events.AddListener<&StageEvents::OnColor>(MyEventType::OnPaintDecalColorChange, this);
        events.AddListener<&StageEvents::OnRadius>(MyEventType::OnPaintDecalRadiusChange, this);
        events.AddListener<&StageEvents::OnUndo>(MyEventType::OnUndoButtonClick, this);
        events.AddListener<&StageEvents::OnRedo>(MyEventType::OnRedoButtonClick, this);
        events.AddListener<&StageEvents::OnEnd>(MyEventType::OnPaintStageEnd, this);
    }
    long Count(const std::string& event) const {
        return std::count(order.begin(), order.end(), event);
    }
    // Drops what entering a level has raised, so that later checks see the events of one action.
    // It leaves wordAtEnd and the word reference as they are.
    void Forget() {
        colors.clear();
        radii.clear();
        order.clear();
    }

private:
    void OnColor(const EventPayload& payload) {
        colors.push_back(payload.AsColor());
        order.push_back("color");
    }
    void OnRadius(const EventPayload& payload) {
        radii.push_back(payload.AsFloat());
        order.push_back("radius");
    }
    void OnUndo() { order.push_back("undo"); }
    void OnRedo() { order.push_back("redo"); }
    // Copies the word at the moment of the event instead of afterwards, which lets a test tell
    // whether the panel had already picked one. A missing word still adds an entry, so the list
    // keeps one entry per stage end.
    void OnEnd() {
        order.push_back("end");
        wordAtEnd.push_back(word ? word->text() : "");
    }
};

/// The real panel template on the real canvas, a palette of twelve colours in the content
/// folder, a sound player, and a main controller that hands over the levels the tests enter
/// (its own stage flow is left out: it is kept inactive, so it does not close the panel).
class PaintStagePanelTest : public ServicesTest {
protected:
    void SetUp() override {
        engine.audio().SetBackend(std::make_unique<StartedVoices>(voices));

        for (int i = 0; i < 12; ++i) {
            // The red value rises by 20 per entry, from 0 to 220, so a colour identifies its
            // palette index. A fourteenth entry would need 260 and wrap round in the byte.
            palette->colors.push_back(Color::FromBytes(static_cast<uint8_t>(20 * i), 100, 200));
        }
        std::filesystem::create_directories(content.path() / "ColorCase");
        // The file needs to name only its type: the reader registered below ignores the file's
        // content and supplies the palette.
        std::ofstream(content / "ColorCase/ColorCase1.json") << R"({"type": "ColorCase"})";
        engine.resources().SetContentFolder(content.path());
        // Returns a fresh copy of the fixture's palette on each read, so the game never shares the
        // object that the expected colours are taken from.
        engine.resources().RegisterRecord<ColorCase>(
            "ColorCase", [this](RecordReader&) { return std::make_shared<ColorCase>(*palette); });
        RegisterPanelTemplates(engine.templates());
    }

    /// The sound player, the main controller and the event recorder, over the services that
    /// StartAds started or, failing that, services whose ads are never loaded.
    void StartGame() {
        if (!sdk) {
            StartSdk();
        }
        GameObject* audioObject = GameObject::Create("AudioManager");
        auto* audio = audioObject->AddComponent<AudioManager>();
        audio->sFXPlayer = audioObject->AddComponent<AudioSource>();
        // Clicks counts voices by this clip's name, so the two must stay in step.
        audio->btnClickSFX = {AudioClip::Create("click", PcmData{std::vector<float>(800), 1, 8000}),
                              1};
        GameObject* mainObject = GameObject::Create("MainGameController");
        main = mainObject->AddComponent<MainGameController>();
        mainObject->SetActive(false);
        events = GameObject::Create("StageEvents")->AddComponent<StageEvents>();
        events->Listen();
    }

    /// A level offering the first `colours` palette entries from the back (11, 10, ...).
    static std::shared_ptr<LevelCase> Level(int colours, int colorIndex = 0) {
        auto level = std::make_shared<LevelCase>();
        for (int i = 0; i < colours; ++i) {
            // Running backwards keeps swatch positions and palette indices apart: swatch 4 shows
            // entry 7, so code that mixes up the two fails. More than 12 colours would give
            // negative indices.
            level->allColorIdx.push_back(11 - i);
        }
        level->colorIndex = colorIndex;
        level->sprite_target = Sprite::Create(Texture2D::Create(4, 4), Rect(0, 0, 4, 4));
        return level;
    }

    /// Chooses the level as the gallery does; the main controller opens the panel half a
    /// second later.
    PaintStagePanel* Enter(std::shared_ptr<LevelCase> level, int id = 7) {
        // A new gallery entry is made for each call, so a test can enter several levels one after
        // another, and a repeated id does no harm.
        auto* entry = GameObject::Create("Level")->AddComponent<GalleryLevel>();
        entry->ID = id;
        entry->levelCase = std::move(level);
        main->OnGalleryLevelChoose(EventPayload(entry));
        // Just past the half-second delay, so the panel has opened and raised its entry events by
        // the time this returns.
        RunSeconds(0.6);
        auto* panel = dynamic_cast<PaintStagePanel*>(
            UIManager::Instance().LoadUIBase(PanelName::PaintStagePanel));
        // The cast gives null when the manager has no such panel, and the null is passed on for
        // the caller to assert on.
        if (panel != nullptr) {
            events->word = panel->txt_encourageWord;
        }
        return panel;
    }

    /// Opens the picker and waits for it to take touches.
    void OpenPicker() {
        Tap("paintPanelBase/btn_color");
        RunSeconds(0.55);
    }

    // Reads the sdk's log, so it can be called only after StartGame or StartAds. Tests compare it
    // with an earlier reading instead of expecting a fixed total.
    size_t Haptics() const { return sdk->haptics().plays().size(); }
    long Clicks() const { return std::count(voices.begin(), voices.end(), "click"); }
    Color PaletteColor(int index) const { return palette->colors[static_cast<size_t>(index)]; }

    TempDir content;
    std::shared_ptr<ColorCase> palette = std::make_shared<ColorCase>();
    std::vector<std::string> voices;
    MainGameController* main = nullptr;
    StageEvents* events = nullptr;
};

// Ties the template to the panel's fields by name and then measures where its touchable graphics
// lie. A level of eight colours is entered so that all eight swatches are in use.
TEST_F(PaintStagePanelTest, TheTemplateNamesEveryPartAfterItsFieldAndLeavesRugAndBannerFree) {
    StartGame();
    PaintStagePanel* panel = Enter(Level(8));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->panelType, PanelType::Normal);
    std::vector<std::pair<const Component*, std::string>> fields{
        {panel->btn_redo.Get(), "btn_redo"},
        {panel->btn_undo.Get(), "btn_undo"},
        {panel->btn_done.Get(), "btn_done"},
        {panel->paintPanelBase.Get(), "paintPanelBase"},
        {panel->colorPanelBase.Get(), "colorPanelBase"},
        {panel->txt_LevelCount.Get(), "txt_LevelCount"},
        {panel->encourageWordBase.Get(), "encourageWordBase"},
        {panel->txt_encourageWord.Get(), "txt_encourageWord"},
        {panel->img_target.Get(), "img_target"},
        {panel->img_curColor.Get(), "img_curColor"},
    };
    // A failed check prints the field's name, because the loop hides which part was missing or
    // wrongly bound.
    for (const auto& [field, name] : fields) {
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->gameObject()->name(), name);
    }
    EXPECT_EQ(panel->paintTip->name(), "paintTip");
    EXPECT_FALSE(panel->str_encourageWords.empty());
    ASSERT_EQ(panel->colorBtns.size(), 8u);
    for (const Ref<ColorButton>& swatch : panel->colorBtns) {
        ASSERT_TRUE(swatch);
        EXPECT_TRUE(swatch->img_outline && swatch->img_tick && swatch->img_color &&
                    swatch->btn_colorButton)
            << swatch->gameObject()->name();
        EXPECT_EQ(swatch->btn_colorButton->gameObject()->name(), "btn_colorButton");
    }

    // The rug lies between y 560 and 1500 and the banner below y 150: nothing of the panel
    // may take a touch there, the picker included.
    for (const Graphic* graphic : panel->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        // Graphics that ignore touches may lie over the rug, since they cannot swallow a stroke.
        if (!graphic->raycastTarget()) {
            continue;
        }
        Rect rect = graphic->rectTransform()->canvasRect();
        std::string path = graphic->gameObject()->path();
        // A rectangle passes when it lies wholly on one side of the rug. One from 200 to 400 is
        // fine, while one from 500 to 600 reaches into the rug and fails.
        EXPECT_TRUE(rect.y >= 1500 || rect.y + rect.height <= 560) << path;
        EXPECT_GE(rect.y, 150) << path;
    }
}

// The exact lists also prove that nothing else is raised on entry. Level(5) begins with palette
// entry 11, hence the expected colour.
TEST_F(PaintStagePanelTest, EnteringShowsTheLevelAndAnnouncesItsFirstColourThenTheRadius) {
    StartGame();
    std::shared_ptr<LevelCase> level = Level(5);
    PaintStagePanel* panel = Enter(level, 12);
    ASSERT_NE(panel, nullptr);

    EXPECT_THAT(events->order, ::testing::ElementsAre("color", "radius"));
    EXPECT_EQ(events->colors, std::vector<Color>{PaletteColor(11)});
    EXPECT_THAT(events->radii, ::testing::ElementsAre(1.2f));
    EXPECT_EQ(panel->txt_LevelCount->text(), "Level 12");
    EXPECT_EQ(panel->img_target->sprite(), level->sprite_target);
    EXPECT_EQ(panel->img_curColor->color(), PaletteColor(11));
    EXPECT_TRUE(OnScreen(panel->paintTip));
    EXPECT_FALSE(OnScreen(panel->btn_done));
    EXPECT_FALSE(OnScreen(panel->colorPanelBase));
    EXPECT_FALSE(OnScreen(panel->txt_encourageWord));
    EXPECT_TRUE(panel->paintPanelBase->blocksRaycasts());

    // The first stroke swaps the hint for the done button, so a level cannot be finished before
    // anything has been painted.
    EventCenter::Instance().Invoke(MyEventType::FirstPainting);
    EXPECT_TRUE(OnScreen(panel->btn_done));
    EXPECT_FALSE(OnScreen(panel->paintTip));
    // The result can be dropped because the manager hands back the same panel object, so the
    // pointer from the first entry still describes what is on screen.
    Enter(Level(5), 13);
    EXPECT_FALSE(OnScreen(panel->btn_done)) << "each level starts with the hint again";
    EXPECT_TRUE(OnScreen(panel->paintTip));
}

class StartingSwatchTest : public PaintStagePanelTest, public ::testing::WithParamInterface<int> {};

// Enters twice on one panel: the first level leaves swatch 2 chosen, and the second must begin at
// swatch 0 whatever colorIndex the level carries.
TEST_P(StartingSwatchTest, OnlyTheFirstSwatchCanStartAndTheLastChoiceIsCleared) {
    StartGame();
    PaintStagePanel* panel = Enter(Level(4));
    OpenPicker();
    // Leaves a choice behind on purpose. Without it the tick and outline checks below would pass
    // even if entering a level cleared nothing.
    Tap("colorPanelBase/ColorButton2/btn_colorButton");
    ASSERT_EQ(panel->curColorButtonSelect, panel->colorBtns[2]);
    events->Forget();

    Enter(Level(4, GetParam()));
    EXPECT_EQ(events->colors, std::vector<Color>{PaletteColor(11)});
    EXPECT_EQ(panel->curColorButtonSelect, panel->colorBtns[0]);
    OpenPicker();
    for (size_t i = 0; i < 4; ++i) {
        const ColorButton& swatch = *panel->colorBtns[i];
        EXPECT_EQ(OnScreen(swatch.img_tick), i == 0) << i;
        EXPECT_EQ(swatch.img_outline->color(), i == 0 ? panel->selectColor : Color::white()) << i;
    }
}

// For a level of four colours, 0 and 3 are the first and last valid positions, 1 lies between them
// and -2 is out of range. All must lead to the same start.
INSTANTIATE_TEST_SUITE_P(ColorIndex, StartingSwatchTest, ::testing::Values(0, 1, 3, -2));

// The number of colours a level offers and the number of swatches expected for it. The two differ
// once a level offers more than the panel's eight swatches.
struct SwatchCase {
    int colours;
    int shown;
};

class SwatchCountTest : public PaintStagePanelTest,
                        public ::testing::WithParamInterface<SwatchCase> {};

// Checks which swatches show, how many listeners each one has and which colour it carries, swatch
// by swatch.
TEST_P(SwatchCountTest, EachOfferedColourHasOneHookedSwatchAndTheRestAreHiddenAndUnhooked) {
    StartGame();
    // Entering a full level first hooks all eight swatches, so a following level of three colours
    // has to hide and unhook five of them.
    Enter(Level(8));
    PaintStagePanel* panel = Enter(Level(GetParam().colours));
    OpenPicker();
    ASSERT_EQ(panel->colorBtns.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const Ref<ColorButton>& swatch = panel->colorBtns[static_cast<size_t>(i)];
        bool offered = i < GetParam().shown;
        EXPECT_EQ(OnScreen(swatch), offered) << i;
        // The count must be exactly one, not at least one: a listener left from the first entry
        // would make it two and a single tap would choose twice.
        EXPECT_EQ(swatch->btn_colorButton->onClick().listenerCount(), offered ? 1u : 0u) << i;
        if (offered) {
            EXPECT_EQ(swatch->img_color->color(), PaletteColor(11 - i)) << i;
        }
    }
}

// With ten colours the swatches show entries 11 down to 4, and the last two, 3 and 2, get none.
INSTANTIATE_TEST_SUITE_P(Levels, SwatchCountTest,
                         ::testing::Values(SwatchCase{3, 3}, SwatchCase{8, 8}, SwatchCase{10, 8}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which gives names such as 3Colours.
                             return std::to_string(info.param.colours) + "Colours";
                         });

TEST_F(PaintStagePanelTest, ThePickerFitsTheLevelsSwatchesAndCoversNoButton) {
    StartGame();
    // The panel is reused, so it has to grow from four swatches to eight and then shrink to three.
    // A width or close button left from the larger level would show up in the last round.
    for (int colours : {4, 8, 3}) {
        PaintStagePanel* panel = Enter(Level(colours));
        // Brings out the done button, which is hidden on entry, so that it is among the buttons
        // the card must not cover.
        EventCenter::Instance().Invoke(MyEventType::FirstPainting);
        OpenPicker();
        Rect card = panel->colorPanelBase->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(card.xMin() >= 0 && card.xMax() <= 1080) << colours;
        for (const char* button : {"paintPanelBase/btn_color", "paintPanelBase/btn_undo",
                                   "paintPanelBase/btn_redo", "paintPanelBase/btn_done"}) {
            Rect covered = GameObject::Find(button)->GetComponent<RectTransform>()->screenRect();
            EXPECT_FALSE(card.Overlaps(covered)) << button << " with " << colours << " colours";
        }
        // The close button follows the last swatch shown, with no empty place between.
        Rect last = panel->colorBtns[static_cast<size_t>(colours - 1)]
                        ->GetComponent<RectTransform>()
                        ->screenRect();
        Rect close = GameObject::Find("colorPanelBase/btn_close")
                         ->GetComponent<RectTransform>()
                         ->screenRect();
        EXPECT_TRUE(OnScreen(panel->colorBtns[static_cast<size_t>(colours - 1)])) << colours;
        EXPECT_GT(close.xMin(), last.xMax()) << colours;
        // With a last swatch 100 wide that ends at x 400, the close button must start after 400
        // and before 450. A skipped swatch place would push it past that.
        EXPECT_LT(close.xMin() - last.xMax(), last.width / 2) << colours;
        // The card must not run on to the right of the close button by half that button's width or
        // more, so it shrinks along with the swatches.
        EXPECT_LT(card.xMax() - close.xMax(), close.width / 2) << colours;
    }
}

// Guards against listeners piling up: if an entry hooked the swatch again without unhooking it,
// one tap would give several haptics, clicks and colours.
TEST_F(PaintStagePanelTest, AfterTenEntriesOneSwatchClickGivesOneOfEverything) {
    StartGame();
    PaintStagePanel* panel = Enter(Level(6));
    // Nine more openings on top of the one made by Enter give ten entries, with no closing in
    // between.
    for (int i = 0; i < 9; ++i) {
        UIManager::Instance().OpenUI(PanelName::PaintStagePanel);
    }
    OpenPicker();
    events->Forget();
    size_t haptics = Haptics();
    long clicks = Clicks();

    Tap("colorPanelBase/ColorButton4/btn_colorButton");
    EXPECT_EQ(Haptics(), haptics + 1);
    EXPECT_EQ(Clicks(), clicks + 1);
    // Swatch 4 holds palette entry 11 - 4 = 7. The log line below must carry that index too, not
    // the swatch's position.
    EXPECT_EQ(events->colors, std::vector<Color>{PaletteColor(7)});
    EXPECT_EQ(panel->curColorButtonSelect, panel->colorBtns[4]);
    EXPECT_FALSE(OnScreen(panel->colorBtns[0]->img_tick));
    EXPECT_TRUE(Log::Contains(fmt::format(PaintStagePanel::kColorChangedLog, 7), LogLevel::Info));
    EXPECT_TRUE(OnScreen(panel->colorPanelBase)) << "the picker stays open after a choice";
}

// Follows the hand-over of touches: the paint buttons give them up as soon as the picker starts to
// open, and get them back once it has faded out.
TEST_F(PaintStagePanelTest, ThePickerTakesTouchesOnlyOnceOpenAndHandsThemBackOnceClosed) {
    StartGame();
    PaintStagePanel* panel = Enter(Level(4));
    Tap("paintPanelBase/btn_color");
    CanvasGroup& picker = *panel->colorPanelBase;
    EXPECT_TRUE(OnScreen(panel->colorPanelBase));
    EXPECT_FALSE(panel->paintPanelBase->blocksRaycasts());
    EXPECT_FALSE(picker.blocksRaycasts()) << "no touches while it pops out";
    // The scale is sampled before every frame because the overshoot lasts only a moment. Looking
    // at the end alone would show 1 and miss it.
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        largest = std::max(largest, picker.transform()->localScale().x);
        Frames(1);
    }
    EXPECT_GT(largest, 1.0f) << "it overshoots a little";
    EXPECT_FLOAT_EQ(picker.transform()->localScale().x, 1.0f);
    EXPECT_TRUE(picker.blocksRaycasts());

    Tap("colorPanelBase/btn_close");
    // Touches stop at once while the fade is still running, so a tap on the vanishing card cannot
    // choose a colour.
    EXPECT_FALSE(picker.blocksRaycasts());
    EXPECT_LT(picker.alpha(), 1.0f);
    EXPECT_TRUE(OnScreen(panel->colorPanelBase)) << "it fades out before it goes";
    RunSeconds(0.3);
    EXPECT_FALSE(OnScreen(panel->colorPanelBase));
    EXPECT_TRUE(panel->paintPanelBase->blocksRaycasts());
}

// An open picker has switched the paint buttons' touches off. Closing the whole panel skips the
// picker's own closing, so the next entry has to restore them.
TEST_F(PaintStagePanelTest, APanelLeftWithThePickerOpenTakesTouchesAgainOnTheNextLevel) {
    StartGame();
    PaintStagePanel* panel = Enter(Level(4));
    OpenPicker();
    UIManager::Instance().CloseNormalUI(PanelName::PaintStagePanel);
    Enter(Level(4));
    EXPECT_TRUE(panel->paintPanelBase->blocksRaycasts());
    EXPECT_FALSE(OnScreen(panel->colorPanelBase));
    // Longer than the picker takes to open or close, so a late step of either animation would have
    // shown itself by the second check.
    RunSeconds(0.6);
    EXPECT_TRUE(panel->paintPanelBase->blocksRaycasts());
}

struct ButtonCase {
    const char* name;
    const char* path;
    const char* event;
};

class PanelButtonTest : public PaintStagePanelTest,
                        public ::testing::WithParamInterface<ButtonCase> {};

// Compares counts before and after one tap, so a doubled listener or a missing response fails for
// any of the three buttons.
TEST_P(PanelButtonTest, APressGivesOneHapticOneClickAndItsEvent) {
    StartGame();
    // With ads switched off the done button raises its event straight away, which lets all three
    // buttons share the same checks.
    PlayerPrefs::SetInt("IsShowAD", 0);
    Enter(Level(4));
    // The done button is hidden until the first stroke, so without this the tap in the Done case
    // would find nothing to press.
    EventCenter::Instance().Invoke(MyEventType::FirstPainting);
    events->Forget();
    size_t haptics = Haptics();
    long clicks = Clicks();

    Tap(GetParam().path);
    EXPECT_EQ(Haptics(), haptics + 1);
    EXPECT_EQ(sdk->haptics().plays().back().kind, HapticKind::Selection);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_THAT(events->order, ::testing::ElementsAre(GetParam().event));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PanelButtonTest,
                         ::testing::Values(ButtonCase{"Undo", "paintPanelBase/btn_undo", "undo"},
                                           ButtonCase{"StartOver", "paintPanelBase/btn_redo",
                                                      "redo"},
                                           ButtonCase{"Done", "paintPanelBase/btn_done", "end"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets up a paint stage whose input reports a stroke, then tries the four paint buttons and
// finally a swatch.
TEST_F(PaintStagePanelTest, WhileAStrokeIsInProgressOnlyTheSwatchesRespond) {
    StartGame();
    PlayerPrefs::SetInt("IsShowAD", 0);
    Enter(Level(4));
    EventCenter::Instance().Invoke(MyEventType::FirstPainting);
    OpenPicker();
    GameObject* stage = GameObject::Create("paintStageController");
    // Kept inactive while it is put together, so the controller does not become active before its
    // camera control is set.
    stage->SetActive(false);
    auto* controller = stage->AddComponent<PaintStageController>();
    auto* input = stage->AddComponent<PaintCameraMove>();
    controller->paintCameraControl = input;
    stage->SetActive(true);
    input->SetIsPainting(true);
    events->Forget();
    size_t haptics = Haptics();
    long clicks = Clicks();

    PaintStagePanel* panel = dynamic_cast<PaintStagePanel*>(
        UIManager::Instance().LoadUIBase(PanelName::PaintStagePanel));
    // The handlers are called directly because the open picker already keeps taps from the paint
    // buttons. A tap would do nothing even if the handlers failed to check for a stroke.
    panel->OnBtnUndoClick();
    panel->OnBtnRedoClick();
    panel->OnBtnDoneClick();
    panel->OnBtnColorClick();
    EXPECT_TRUE(events->order.empty());
    EXPECT_EQ(Haptics(), haptics);
    EXPECT_EQ(Clicks(), clicks);

    Tap("colorPanelBase/ColorButton1/btn_colorButton");
    EXPECT_THAT(events->order, ::testing::ElementsAre("color"));
    EXPECT_EQ(Clicks(), clicks + 1);
}

// One ad situation with the results expected over five presses of undo.
struct UndoCase {
    const char* name;
    AdFillMode mode;
    bool adsOn;
    /// undoCount after presses 1 to 5.
    std::vector<int> counts;
    /// Presses that asked for an ad and were refused for want of one.
    int refusals;
    bool adShown;
};

class UndoAdTest : public PaintStagePanelTest, public ::testing::WithParamInterface<UndoCase> {};

// Follows the panel's counter, the undo events and the ad log together. The counter decides when
// an ad is asked for, while the undo event must follow every press at once.
TEST_P(UndoAdTest, EveryThirdPressOffersAnAdAndTheUndoNeverWaits) {
    const UndoCase& undo = GetParam();
    StartAds(undo.mode);
    StartGame();
    PlayerPrefs::SetInt("IsShowAD", undo.adsOn ? 1 : 0);
    RunSeconds(30);
    PaintStagePanel* panel = Enter(Level(4));

    bool adShown = false;
    for (int press = 1; press <= 5; ++press) {
        // An ad still on screen would catch the next tap, so it is waited out for its full length
        // and a little more.
        if (sdk->ads().overlay() != nullptr) {
            RunSeconds(AdNetwork::kInterstitialSeconds + 0.2);
        }
        Tap("paintPanelBase/btn_undo");
        adShown = adShown || sdk->ads().overlay() != nullptr;
        EXPECT_EQ(panel->undoCount, undo.counts[static_cast<size_t>(press - 1)]) << press;
        EXPECT_EQ(events->Count("undo"), press) << press;
    }
    EXPECT_EQ(adShown, undo.adShown);
    long refusals = 0;
    for (const AdShow& show : sdk->ads().shows()) {
        EXPECT_EQ(show.placement, "UndoAD");
        // A request turned down because ads are switched off is not counted, so the Off case
        // expects no refusals.
        refusals += !show.shown && show.reason != "off" ? 1 : 0;
    }
    EXPECT_EQ(refusals, undo.refusals);
}

// With an ad shown or ads off, the third press resets the counter, giving 1, 2, 0, 1, 2. With no
// ad to show the counter keeps rising, so presses 3, 4 and 5 each ask again, which makes three
// refusals.
INSTANTIATE_TEST_SUITE_P(
    Ads, UndoAdTest,
    ::testing::Values(UndoCase{"Shown", AdFillMode::Fill, true, {1, 2, 0, 1, 2}, 0, true},
                      UndoCase{"NotReady", AdFillMode::NoFill, true, {1, 2, 3, 4, 5}, 3, false},
                      UndoCase{"Off", AdFillMode::Fill, false, {1, 2, 0, 1, 2}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two presses on one level and one on the next make three, so the counter reaches its reset across
// levels. Entering a level must therefore not clear it.
TEST_F(PaintStagePanelTest, TheUndoCountCarriesOverToTheNextLevel) {
    StartGame();
    PlayerPrefs::SetInt("IsShowAD", 0);
    PaintStagePanel* panel = Enter(Level(4));
    Tap("paintPanelBase/btn_undo");
    Tap("paintPanelBase/btn_undo");
    Enter(Level(5), 8);
    EXPECT_EQ(panel->undoCount, 2);
    Tap("paintPanelBase/btn_undo");
    EXPECT_EQ(panel->undoCount, 0) << "the third press of the run asked for an ad";
}

struct DoneCase {
    const char* name;
    AdFillMode mode;
    /// The stage ends only when the ad closes.
    bool waitsForAd;
};

class DoneTest : public PaintStagePanelTest, public ::testing::WithParamInterface<DoneCase> {};

// Covers the order at the end of a stage: ad, end event, then praise word. The event list, the
// copied word and the animator's states each prove one part of it.
TEST_P(DoneTest, TheStageEndsAfterTheAdAndOnlyThenIsAPraiseWordPopped) {
    StartAds(GetParam().mode);
    StartGame();
    RunSeconds(30);
    PaintStagePanel* panel = Enter(Level(4));
    // Replaces whatever text the panel starts with, so the copy taken at the stage's end would
    // reveal a word picked too early.
    panel->txt_encourageWord->SetText("");
    std::vector<std::string> entered;
    Animator& holder = *panel->encourageWordBase;
    // The existing handler is captured before it is replaced and is still called after the state
    // is noted, so whatever the panel relies on it for goes on working.
    holder.onStateEntered = [&entered, pop = holder.onStateEntered](const std::string& state) {
        entered.push_back(state);
        if (pop) {
            pop(state);
        }
    };
    EventCenter::Instance().Invoke(MyEventType::FirstPainting);

    Tap("paintPanelBase/btn_done");
    EXPECT_EQ(events->Count("end"), GetParam().waitsForAd ? 0 : 1);
    // Waits for the ad to close, up to 600 frames, and stops on the frame the event arrives, so
    // the word is checked right at the stage's end. Without an ad the loop does not run.
    for (int frame = 0; frame < 600 && events->Count("end") == 0; ++frame) {
        Frames(1);
    }
    ASSERT_EQ(events->Count("end"), 1);
    EXPECT_THAT(events->wordAtEnd, ::testing::ElementsAre(""));
    EXPECT_THAT(panel->str_encourageWords, ::testing::Contains(panel->txt_encourageWord->text()));
    EXPECT_TRUE(OnScreen(panel->txt_encourageWord));
    RunSeconds(0.6);
    EXPECT_THAT(entered, ::testing::ElementsAre("Pop", "Idle")) << "one pop, played out";
}

INSTANTIATE_TEST_SUITE_P(Ads, DoneTest,
                         ::testing::Values(DoneCase{"Shown", AdFillMode::Fill, true},
                                           DoneCase{"NotReady", AdFillMode::NoFill, false}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Closes the panel when the stage ends, as the main controller does.
class StageEndCloser : public Component {
public:
    // Takes the place of the main controller, which StartGame leaves inactive and which therefore
    // does not close the panel itself.
    void Listen() {
        EventCenter::Instance().AddListener<&StageEndCloser::OnEnd>(MyEventType::OnPaintStageEnd,
                                                                    this);
    }

private:
    void OnEnd() { UIManager::Instance().CloseNormalUI(PanelName::PaintStagePanel); }
};

// The word has to outlive the panel it belongs to: closing hides the buttons, while the word stays
// up for its time and then goes.
TEST_F(PaintStagePanelTest, AfterDoneThePraiseWordAloneIsOnScreenAndThePanelStaysClosed) {
    StartGame();
    PlayerPrefs::SetInt("IsShowAD", 0);
    PaintStagePanel* panel = Enter(Level(4));
    GameObject::Create("closer")->AddComponent<StageEndCloser>()->Listen();
    EventCenter::Instance().Invoke(MyEventType::FirstPainting);

    Tap("paintPanelBase/btn_done");
    // The manager and the screen agree: the panel is closed, and only its word shows.
    int wordFrames = 0;
    // Looks at every frame, since a panel that came back for a moment while the word played would
    // be missed by a check at the end.
    for (int frame = 0; frame < 90; ++frame) {
        EXPECT_THAT(UIManager::Instance().OpenPanelNames(),
                    ::testing::Not(::testing::Contains("PaintStagePanel")))
            << frame;
        EXPECT_FALSE(OnScreen(panel->paintPanelBase)) << frame;
        wordFrames += OnScreen(panel->txt_encourageWord) ? 1 : 0;
        Frames(1);
    }
    EXPECT_GE(wordFrames, 60) << "the word stays up for over a second";
    EXPECT_FALSE(OnScreen(panel->txt_encourageWord)) << "and then goes";

    // A level entered while the word still shows gets the whole panel, and no word.
    panel->OnBtnDoneClick();
    // The handler was called directly because the closed panel has no button to tap. It brings the
    // word back so that the next level can interrupt it.
    Frames(1);
    ASSERT_TRUE(OnScreen(panel->txt_encourageWord));
    Enter(Level(4));
    EXPECT_FALSE(OnScreen(panel->txt_encourageWord));
    // Long enough for a hide still pending from the interrupted word to come due. It must not take
    // the newly opened panel away.
    RunSeconds(1.5);
    EXPECT_THAT(UIManager::Instance().OpenPanelNames(), ::testing::Contains("PaintStagePanel"));
    EXPECT_TRUE(OnScreen(panel->paintPanelBase));
    EXPECT_FALSE(OnScreen(panel->txt_encourageWord));
}

TEST_F(PaintStagePanelTest, EveryPraiseWordCanBePicked) {
    StartGame();
    PlayerPrefs::SetInt("IsShowAD", 0);
    PaintStagePanel* panel = Enter(Level(4));
    panel->str_encourageWords = {"Great!", "Lovely!", "Neat!"};
    std::set<std::string> picked;
    // With three equally likely words, the chance that 40 picks leave one out is about 3 *
    // (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        panel->OnBtnDoneClick();
        picked.insert(panel->txt_encourageWord->text());
    }
    // The set keeps the words sorted, so they are listed here in alphabetical order.
    EXPECT_THAT(picked, ::testing::ElementsAre("Great!", "Lovely!", "Neat!"));
}

TEST_F(PaintStagePanelTest, ADestroyedPanelNoLongerListens) {
    StartGame();
    PaintStagePanel* panel = Enter(Level(4));
    GameObject::Destroy(panel->gameObject());
    // Gives the destruction a frame to take effect before the listeners are looked at.
    Frames(1);
    Log::ClearCapture();
    // The recorder does not listen to this event, so an entry left here would be the destroyed
    // panel's.
    EXPECT_FALSE(EventCenter::Instance().HasEntry(MyEventType::FirstPainting));
    EventCenter::Instance().Invoke(MyEventType::FirstPainting);
    EXPECT_FALSE(Log::Contains(fmt::format(EventCenter::kDeadListenerLog, "FirstPainting"),
                               LogLevel::Error));
}

} // namespace
} // namespace pc::test
