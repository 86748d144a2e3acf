#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class GalleryLevel;
class Text;

/// One group of the gallery's entries. It opens once the player has completed the number of
/// levels the gallery's setting asks for it; a group without a counter text is always open.
class GalleryLevelGroup : public Component {
public:
    /// The entries, in layout order.
    std::vector<Ref<GalleryLevel>> galleryLevels;
    int groupIndex = 0;
    bool locked = true;
    /// "{done}/{required}"; optional.
    Ref<Text> txt_Num;

    /// Logged by GetGalleryLevel for an id the group does not hold.
    static constexpr const char* kNotInGroupLog = "该ID的GalleryLevel不在此group内";

    const std::vector<Ref<GalleryLevel>>& GalleryLevels() const { return galleryLevels; }
    int groupLevelCount() const { return static_cast<int>(galleryLevels.size()); }
    bool IsLocked() const { return locked; }

    /// Works out whether the group is open and sets up every entry.
    void Init(int index);
    /// The group's entry of the level; null (logged) when it holds none.
    GalleryLevel* GetGalleryLevel(int id) const;
};

} // namespace pc
