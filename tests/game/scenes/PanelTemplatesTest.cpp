/*
 * Registers the panel templates, builds UI from them and checks its layout in the 1080 by 1920
 * logical screen. One test instantiates the canvas template directly, while the other goes through
 * UIManager, which opens the loading panel above a clickable scene canvas.
 */
#include <gmock/gmock.h>

#include "common/GameTest.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/LoadingPanel.h"
#include "game/core/UIManager.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {
namespace {

class PanelTemplatesTest : public GameTest {
protected:
    // The base class, and with it the engine, is already constructed here, so the templates are
    // registered before a test body asks for one.
    PanelTemplatesTest() { RegisterPanelTemplates(engine.templates()); }
};

TEST_F(PanelTemplatesTest, TheCanvasHoldsTheThreeLayersInDrawingOrder) {
    GameObject* canvas = Instantiate(*engine.templates().Find(kCanvasTemplatePath));
    Transform* layers = canvas->transform()->Find("UIManagerCanvas");
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(layers->gameObject()->GetComponent<Canvas>(), nullptr);
    ASSERT_EQ(layers->childCount(), 3);
    // Names are gathered in child order because the order is what is tested: the same three layers
    // in another sequence would fail.
    std::vector<std::string> names;
    for (int i = 0; i < layers->childCount(); ++i) {
        names.push_back(layers->GetChild(i)->gameObject()->name());
        Rect screen =
            layers->GetChild(i)->gameObject()->GetComponent<RectTransform>()->screenRect();
        EXPECT_EQ(screen.size(), glm::vec2(1080, 1920)) << names.back();
    }
    EXPECT_THAT(names, ::testing::ElementsAre("Normal", "Pop", "Overlay"));
}

TEST_F(PanelTemplatesTest, TheLoadingCurtainCoversTheScreenAndTakesEveryTouch) {
    // A scene canvas with a button, under the panel canvas.
    RectTransform* sceneCanvas = RectTransform::Create("SceneCanvas");
    sceneCanvas->gameObject()->AddComponent<Canvas>();
    RectTransform* buttonRect = RectTransform::Create("btn_play", sceneCanvas);
    // Stretched over its parent, the button lies under the tap made at the end, so a touch that
    // got through would be counted.
    buttonRect->Stretch();
    buttonRect->gameObject()->AddComponent<UiImage>();
    int clicks = 0;
    buttonRect->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

    UIManager::Instance().OpenLoadingPanel();
    auto* curtain =
        dynamic_cast<LoadingPanel*>(UIManager::Instance().LoadUIBase(PanelName::LoadingPanel));
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->panelType, PanelType::Overlay);
    ASSERT_TRUE(curtain->img_self);
    EXPECT_EQ(curtain->img_self->rectTransform()->screenRect().size(), glm::vec2(1080, 1920));
    // The full path proves the panel was parented under the Overlay layer, beyond merely declaring
    // that type.
    EXPECT_EQ(curtain->img_self->gameObject()->path(),
              "UI_Canvas/UIManagerCanvas/Overlay/LoadingPanel/img_self");
    GameObject* title = GameObject::Find("LoadingPanel/group_content/txt_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text(), "Pilecraft");
    EXPECT_NE(GameObject::Find("LoadingPanel/group_content/txt_loading"), nullptr);

    // The middle of the screen is inside both the button and the curtain's image, so zero clicks
    // means the curtain kept the touch.
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace pc::test
