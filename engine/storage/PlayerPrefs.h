#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/PreferencesStore.h"

namespace pc {

/// The game's door to the preferences: every call goes to the one current store. The program
/// opens the store of its data folder at start; until then (and after Close) the calls work on a
/// store without a file, so tests and tools never need one.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    /// Makes the store of the file at path current (saving and closing the previous one).
    static PreferencesStore& Open(const std::filesystem::path& path);
    /// Saves and closes the current store; a fresh store without a file takes its place.
    static void Close();
    /// The current store.
    static PreferencesStore& Current();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    /// Every key with its value, in key order (the state dump lists them).
    static void ForEach(const PreferencesStore::Visitor& visit);
};

} // namespace pc
