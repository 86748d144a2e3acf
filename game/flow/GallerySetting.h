#pragma once

#include <memory>
#include <vector>

#include "engine/assets/RecordReader.h"
#include "engine/base/Asset.h"

namespace pc {

/// The gallery's groups ("GameSettings/GallerySetting"): levels 1 .. groupLevelCount[0] form
/// group 0, the next groupLevelCount[1] levels group 1, every higher id group 2. A group opens
/// when the player has completed groupRequiredCount[group] levels; group 0 is always open.
class GallerySetting : public Asset {
public:
    static constexpr const char* kPath = "GameSettings/GallerySetting";

    /// Null (with the reader's problem noted) unless there are at least two group sizes and a
    /// requirement for each of the three groups, none negative.
    static std::shared_ptr<GallerySetting> Decode(RecordReader& reader);

    /// The group (0, 1 or 2) of the level with this 1-based id.
    int GetLevelCaseGalleryGroupIndex(int caseIndex) const;
    /// Whether the level's group is open with this many completed levels.
    bool IsLevelCaseUnlockInGallery(int caseIndex, int completedLevelCount) const;

    const std::vector<int>& GroupLevelCount() const { return groupLevelCount; }
    const std::vector<int>& GroupRequiredCount() const { return groupRequiredCount; }

    std::vector<int> groupLevelCount;
    std::vector<int> groupRequiredCount;
};

} // namespace pc
