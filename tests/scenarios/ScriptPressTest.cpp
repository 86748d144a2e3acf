/*
 * Plays press actions against a small UI tree, checking that a path of names finds one button,
 * that a simulated finger clicks it, and that buttons out of a finger's reach are refused with a
 * reason. The fixture builds a fresh tree for each test. Play parses the text, then alternates
 * ScriptRunner::Advance with one engine frame until the runner finishes or fails, and returns the
 * failure text. Clicks are counted by a listener on the button itself, which tells a real click
 * from a script that merely ended.
 */
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "common/GameTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace pc::test {
namespace {

/// A panel with a Next button in a layout group, and a dimmer that can be shown over it.
class ScriptPressTest : public GameTest {
protected:
    ScriptPressTest() {
        root = RectTransform::Create("UI_Canvas");
        root->gameObject()->AddComponent<Canvas>();
        RectTransform* panel = RectTransform::Create("GameSettlePanel", root);
        panel->Stretch();
        RectTransform* layout = RectTransform::Create("Layout", panel);
        layout->Stretch();
        RectTransform* next = RectTransform::Create("btn_Next", layout);
        next->Place({0.5f, 0}, {0, 300}, {300, 120});
        next->gameObject()->AddComponent<UiImage>();
        button = next->gameObject()->AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        // The label carries an image of its own below the button, so switching off the button's
        // image alone is not enough to make the button deaf to touches; the last test hides both.
        RectTransform* label = RectTransform::Create("label", next);
        label->gameObject()->AddComponent<UiImage>();
        // Created after the panel and stretched over the canvas, so it covers the button once
        // active. It starts inactive to leave the other tests' presses a free way.
        dimmer = RectTransform::Create("img_raycastBlock", root);
        dimmer->Stretch();
        dimmer->gameObject()->AddComponent<UiImage>();
        dimmer->gameObject()->SetActive(false);
    }

    /// Plays the script to its end; the failure message, or empty.
    std::string Play(const char* text) {
        ParsedScript script = ParseScript(text);
        EXPECT_TRUE(script.ok()) << script.error;
        ScriptRunner runner(script.actions, 1.0 / 60);
        // The limit of 100 frames, about 1.7 s of script time, turns a script that hangs into a
        // failure message.
        for (int frame = 0; frame < 100; ++frame) {
            ScriptRunner::Status status = runner.Advance();
            if (status == ScriptRunner::Status::Failed) {
                return runner.failure();
            }
            if (status == ScriptRunner::Status::Finished) {
                return {};
            }
            // The frame runs only after Advance has asked for it, so input set by an action is
            // handled before the runner is advanced again.
            Frames(1);
        }
        return "did not finish";
    }

    RectTransform* root = nullptr;
    Button* button = nullptr;
    RectTransform* dimmer = nullptr;
    int clicks = 0;
};

// A path may leave out levels: the first omits Layout, the second names the button alone, the
// third skips the panel. Four presses must give four clicks.
TEST_F(ScriptPressTest, TapsTheButtonThroughTheFingerPath) {
    EXPECT_EQ(Play("press GameSettlePanel/btn_Next\npress btn_Next\n"
                   "press UI_Canvas/Layout/btn_Next\npress GameSettlePanel/Layout/btn_Next\n"),
              "");
    EXPECT_EQ(clicks, 4);
}

TEST_F(ScriptPressTest, NamesMustComeInOrderEndingAtTheButton) {
    EXPECT_NE(Play("press btn_Next/GameSettlePanel\n").find("no active object lies along"),
              std::string::npos);
    EXPECT_NE(Play("press GameSettlePanel/Layout\n")
                  .find("'UI_Canvas/GameSettlePanel/Layout' has no button"),
              std::string::npos)
        << "the last name is the object's own";
    EXPECT_EQ(clicks, 0);
}

// The short name fits two buttons and is refused without a click; adding the panel's name leaves
// one match, and the single click comes from that second script.
TEST_F(ScriptPressTest, TwoMatchesAreAnErrorNamingBoth) {
    RectTransform* other = RectTransform::Create("GameStartPanel", root);
    RectTransform* next = RectTransform::Create("btn_Next", other);
    next->gameObject()->AddComponent<UiImage>();
    next->gameObject()->AddComponent<Button>();

    EXPECT_NE(Play("press btn_Next\n")
                  .find("matches 2 objects: 'UI_Canvas/GameSettlePanel/Layout/btn_Next' and "
                        "'UI_Canvas/GameStartPanel/btn_Next'"),
              std::string::npos);
    EXPECT_EQ(Play("press GameSettlePanel/btn_Next\n"), "");
    EXPECT_EQ(clicks, 1);
}

// Each hindrance is lifted before the next is set up, so that every message has a single cause.
// The final count of 0 shows that none of the refused presses got through.
TEST_F(ScriptPressTest, RefusesWhatAFingerCouldNotPress) {
    EXPECT_NE(Play("wait 0.1\npress btn_Missing\n")
                  .find("line 2: press btn_Missing: no active object lies along the path"),
              std::string::npos);
    EXPECT_NE(Play("press GameSettlePanel\n").find("'UI_Canvas/GameSettlePanel' has no button"),
              std::string::npos);

    button->SetInteractable(false);
    EXPECT_NE(Play("press btn_Next\n").find("is not interactable"), std::string::npos);
    button->SetInteractable(true);

    dimmer->gameObject()->SetActive(true);
    EXPECT_NE(Play("press btn_Next\n").find("is covered by 'UI_Canvas/img_raycastBlock'"),
              std::string::npos);
    dimmer->gameObject()->SetActive(false);

    button->GetComponent<UiImage>()->SetRaycastTarget(false);
    button->transform()->Find("label")->gameObject()->SetActive(false);
    EXPECT_NE(Play("press btn_Next\n").find("does not receive touches"), std::string::npos);
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace pc::test
