#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/core/ModelBase.h"

namespace pc {

/// The player's progress, kept in the preferences: levels played, coins, unlocked colours and
/// the levels completed. The game changes the fields directly; they reach the store through
/// ModelManager::SaveModelData at each scene change.
class GameDataModel : public ModelBase {
public:
    static constexpr const char* kTypeName = "GameDataModel";
    /// How many yarn colours the palette has; all of them count as unlocked.
    static constexpr int32_t kPaletteSize = 26;

    /// Levels played through to the settlement screen; a replay counts again.
    int32_t LevelCount = 0;
    /// The player's coins.
    int32_t CoinCount = 0;
    /// Palette indices of the unlocked colours: always 0 to 25. Saved, never read back.
    std::vector<int32_t> UnlockColorIndexArray = AllPaletteIndices();
    /// Ids of the levels completed at least once, in order of first completion, no duplicates.
    /// Empty before the first completion.
    std::vector<int32_t> CompeleteLevelIndexArray;
    int32_t TotalCount = 30;

    void SaveModelData() override;
    void LoadModelData() override;

    /// The list stored under key ("3|7|12"), in stored order; defaultArray when the key is
    /// absent, or (with an error line naming the key) when the stored text is not such a list.
    static std::vector<int32_t> GetIndexArray(std::string_view key,
                                              std::span<const int32_t> defaultArray);
    /// Stores the numbers under key joined by "|". An empty array writes nothing and answers
    /// false. Does not flush the store.
    static bool SaveIndexArray(std::string_view key, std::span<const int32_t> intArray);

    /// GetIndexArray's error, with the key, for a stored text that is not such a list.
    static constexpr const char* kDamagedListLog =
        "Saved list '{}' is not a list of numbers; using its default";

private:
    static std::vector<int32_t> AllPaletteIndices();
};

} // namespace pc
