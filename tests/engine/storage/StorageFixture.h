#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PrefValue.h"
#include "engine/storage/PreferencesStore.h"

namespace pc::test {

/// A fresh folder per test (removed afterwards) with the prefs file path and file helpers.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path PrefsPath() const { return dir_ / "prefs.sqlite"; }
    /// The files the store moved aside (their logs and indexes not included), sorted.
    std::vector<std::filesystem::path> DamagedFiles() const;

public:
    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
    static std::string ReadBytes(const std::filesystem::path& path);
    /// Runs SQL on the file through a connection of its own; fails the test on an error.
    static void RunSql(const std::filesystem::path& path, const char* sql);
    /// The stored value of key as text, read through a connection of its own ("" if absent).
    static std::string StoredText(const std::filesystem::path& path, std::string_view key);
    /// Every key and value of the store.
    static PrefMap Contents(const PreferencesStore& store);
    /// Each key with its type and value in short (long text as its size and hash), so that a
    /// failed comparison of stores with photos prints readably.
    static std::map<std::string, std::string> Describe(const PrefMap& values);

private:
    std::filesystem::path dir_;
};

/// Base64-looking text of the given size, the same for the same seed (a stand-in photo).
std::string RandomText(size_t size, uint32_t seed);

} // namespace pc::test
