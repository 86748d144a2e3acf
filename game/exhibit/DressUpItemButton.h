#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Button;
class DressUpItem;
class RewardItem;
class Text;
class UiImage;

/// One cell of the dress-up panel's grid: an item's icon, name and, while it is not won, a lock.
/// A tap on an unlocked item raises OnDressUpItemBtnClick with the cell.
class DressUpItemButton : public Component {
public:
    Ref<UiImage> img_itemIcon;
    Ref<UiImage> img_frame_green;
    Ref<Text> txt_itemName;
    Ref<Button> btn_item;
    Ref<UiImage> img_lock;
    /// The cell's index in the panel's grid.
    int itemID = 0;
    bool isUnlock = false;
    std::shared_ptr<DressUpItem> dressUpItem;

    /// Logged when the item shown is not a dress-up item; the cell is left as it was.
    static constexpr const char* kNotDressUpLog = "DressUPItem初始化错误!!!";

    /// Shows the item: its icon, its name, and the lock while it is locked.
    void RefreshItem(const std::shared_ptr<RewardItem>& item);
    /// The green frame on.
    void BeSelected();
    /// The green frame off.
    void DenySelected();
    /// A medium haptic; an unlocked item also clicks and is announced.
    void OnBtnClick();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace pc
