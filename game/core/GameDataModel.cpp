/*
 * Moves the player's progress between plain fields and the preferences. Counts are stored as
 * integers, lists as text joined by bars, which SaveIndexArray writes and GetIndexArray reads back
 * through ParseIndexList. Saving sets every key first and flushes once at the end. TotalCount
 * takes no part in either direction.
 */
#include "game/core/GameDataModel.h"

#include <charconv>
#include <numeric>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace pc {

namespace {

constexpr const char* kLevelCountKey = "LevelCount";
constexpr const char* kCoinCountKey = "CoinCount";
constexpr const char* kUnlockColorKey = "UnlockColorArray";
constexpr const char* kCompleteLevelKey = "CompeleteLevelIndexArray";

/// The numbers of a "|"-separated list; nothing when any piece is not a 32-bit decimal integer.
std::optional<std::vector<int32_t>> ParseIndexList(std::string_view text) {
    std::vector<int32_t> numbers;
    size_t start = 0;
    for (;;) {
        // For "3|7|12" the pieces start at 0, 2 and 4; the last finds no bar, and a length of npos
        // makes substr take the rest.
        size_t end = text.find('|', start);
        std::string_view piece =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        int32_t value = 0;
        auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops quietly at the first character it can't use, so "7x" yields 7 and is
        // caught only because rest is short of the end. An empty text, a doubled or trailing bar
        // and a number beyond 32 bits fail here too, and one bad piece rejects the whole list.
        if (piece.empty() || error != std::errc() || rest != piece.data() + piece.size()) {
            return std::nullopt;
        }
        numbers.push_back(value);
        if (end == std::string_view::npos) {
            return numbers;
        }
        start = end + 1;
    }
}

} // namespace

void GameDataModel::LoadModelData() {
    ModelBase::LoadModelData();
    LevelCount = PlayerPrefs::GetInt(kLevelCountKey, 0);
    CoinCount = PlayerPrefs::GetInt(kCoinCountKey, 0);
    UnlockColorIndexArray = AllPaletteIndices();
    CompeleteLevelIndexArray.clear();
    if (PlayerPrefs::HasKey(kCompleteLevelKey)) {
        // The default passed is empty, so a damaged text also ends as no completed levels, with an
        // error line.
        CompeleteLevelIndexArray = GetIndexArray(kCompleteLevelKey, {});
    }
}

void GameDataModel::SaveModelData() {
    ModelBase::SaveModelData();
    PlayerPrefs::SetInt(kLevelCountKey, LevelCount);
    PlayerPrefs::SetInt(kCoinCountKey, CoinCount);
    SaveIndexArray(kUnlockColorKey, UnlockColorIndexArray);
    // Before the first completion the list is empty, so this writes nothing and leaves the key as
    // it was.
    SaveIndexArray(kCompleteLevelKey, CompeleteLevelIndexArray);
    PlayerPrefs::Save();
}

std::vector<int32_t> GameDataModel::GetIndexArray(std::string_view key,
                                                  std::span<const int32_t> defaultArray) {
    std::vector<int32_t> fallback(defaultArray.begin(), defaultArray.end());
    if (!PlayerPrefs::HasKey(key)) {
        return fallback;
    }
    std::string stored = PlayerPrefs::GetString(key);
    std::optional<std::vector<int32_t>> numbers = ParseIndexList(stored);
    if (!numbers) {
        Log::Error(kDamagedListLog, key);
        return fallback;
    }
    return *numbers;
}

bool GameDataModel::SaveIndexArray(std::string_view key, std::span<const int32_t> intArray) {
    if (intArray.empty()) {
        return false;
    }
    std::string joined;
    for (int32_t number : intArray) {
        // The text is empty only before the first number, so bars fall just between numbers: 3, 7,
        // 12 gives "3|7|12". ParseIndexList would refuse a trailing bar.
        if (!joined.empty()) {
            joined += '|';
        }
        joined += std::to_string(number);
    }
    PlayerPrefs::SetString(key, std::move(joined));
    return true;
}

std::vector<int32_t> GameDataModel::AllPaletteIndices() {
    std::vector<int32_t> indices(kPaletteSize);
    // Counts up from 0, so each of the 26 entries equals its position, ending at 25.
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

} // namespace pc
