#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Button;
class Text;
class UiImage;

/// One class tab of the dress-up panel. A tap raises OnDressUpClassBtnClick with `id`.
class DressUpClassButton : public Component {
public:
    Ref<Text> txt_className;
    Ref<UiImage> img_icon;
    Ref<UiImage> img_bg;
    Ref<Button> btn_class;
    /// 0 hair, 1 bottom, 2 top, 3 skin.
    int id = 0;
    Color darkColor = Color::black();
    Color lightColor = Color::white();

    /// Light: the background light, icon and name dark.
    void BeSelected();
    /// Dark: the background dark, icon and name light.
    void DenySelected();
    void OnBtnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Paint(const Color& background, const Color& ink);
};

} // namespace pc
