#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Button;
class GameObject;
class RewardItem;
class UiImage;

/// One button of the exhibit panel's stencil strip: a display object's icon in a frame, with a
/// video badge while the object is locked. A tap shows the object; on a locked one it first asks
/// for a rewarded video ("StencilUnlock"), whose reward unlocks the object for good.
class ExhibitStencilBtn : public Component {
public:
    static constexpr const char* kUnlockPlacement = "StencilUnlock";

    Ref<UiImage> img_frame;
    Ref<UiImage> img_item;
    Ref<Button> btn;
    Ref<GameObject> videoImage;
    /// The stencil id: the display object's place in the exhibit's list.
    int id = 0;
    bool isUnlock = false;
    std::shared_ptr<RewardItem> rewardItem;

    /// Binds the button to its reward record: its icon and its unlock state.
    void Init(std::shared_ptr<RewardItem> item);
    /// Re-reads the unlock state (stencil 0 is always unlocked) and shows the badge on a lock.
    void Refresh();
    void SetFrameColor(const Color& color);
    void OnTap();

protected:
    void OnDestroy() override;

private:
    void Unlocked();
};

} // namespace pc
