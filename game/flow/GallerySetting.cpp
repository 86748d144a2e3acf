/*
 * Reads the gallery's group sizes and requirements and maps a level id to its group. Decode
 * refuses lists that are too short or hold a negative count, and the lookups rely on that: they
 * index the lists without checking.
 */
#include "game/flow/GallerySetting.h"

#include <algorithm>
#include <cstdint>

namespace pc {
namespace {

bool AnyNegative(const std::vector<int>& values) {
    return std::any_of(values.begin(), values.end(), [](int v) { return v < 0; });
}

} // namespace

std::shared_ptr<GallerySetting> GallerySetting::Decode(RecordReader& reader) {
    auto setting = std::make_shared<GallerySetting>();
    setting->groupLevelCount = reader.Field<std::vector<int>>("groupLevelCount");
    setting->groupRequiredCount = reader.Field<std::vector<int>>("groupRequiredCount");
    if (!reader.ok()) {
        return nullptr;
    }
    if (setting->groupLevelCount.size() < 2) {
        reader.Problem("'groupLevelCount' needs the sizes of groups 0 and 1");
    }
    if (setting->groupRequiredCount.size() < 3) {
        reader.Problem("'groupRequiredCount' needs an entry for each of the three groups");
    }
    if (AnyNegative(setting->groupLevelCount) || AnyNegative(setting->groupRequiredCount)) {
        reader.Problem("a group count is negative");
    }
    return reader.ok() ? setting : nullptr;
}

int GallerySetting::GetLevelCaseGalleryGroupIndex(int caseIndex) const {
    // Ids of 0 or below also land here. With sizes 5 and 10, id 5 is in group 0, ids 6 to 15 are
    // in group 1 and id 16 is in group 2.
    if (caseIndex <= groupLevelCount[0]) {
        return 0;
    }
    // Each count fits an int; their sum may not.
    return caseIndex > int64_t{groupLevelCount[0]} + groupLevelCount[1] ? 2 : 1;
}

bool GallerySetting::IsLevelCaseUnlockInGallery(int caseIndex, int completedLevelCount) const {
    int group = GetLevelCaseGalleryGroupIndex(caseIndex);
    // Group 0 is open whatever its own requirement entry says.
    return group == 0 || completedLevelCount >= groupRequiredCount[group];
}

} // namespace pc
