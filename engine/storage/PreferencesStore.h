#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/PrefValue.h"
#include "engine/storage/PrefsDatabase.h"

namespace pc {

/// The player's preferences: string keys to 32-bit integers, floats or strings. Reads come from
/// memory; changes are written to the file by Save, which writes only the keys changed since the
/// last save, all in one transaction, so the file always holds the state of a completed save.
/// A Get of a key stored with another type gives the default.
class PreferencesStore {
public:
    using Visitor = std::function<void(std::string_view key, const PrefValue& value)>;

    /// A store without a file: nothing is read and Save writes nothing.
    PreferencesStore() = default;
    /// The store kept in the file at path, read whole now. A file that cannot be opened or is
    /// damaged is moved aside (renamed to path.damaged-<time>, never deleted), the error is
    /// logged and the store starts empty in a new file. If no file can be had, the store works
    /// in memory and every Save logs that it could not save. A file that this process may not
    /// write, or whose folder it may not write, is read and kept read-only: one warning says so,
    /// and Save writes nothing and returns false.
    explicit PreferencesStore(std::filesystem::path path);
    /// Saves what is still unsaved.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the changes since the last save (a file removed meanwhile, with its folder or not,
    /// is logged, and once the folder is there a new file gets every value), with a debug line
    /// naming them before and another once they are committed, both in the log file before Save
    /// returns. On failure (logged) nothing is lost: memory keeps every value and the next Save
    /// writes the same changes again. A file that turns out to be damaged is moved aside and every
    /// value is written to a new one.
    bool Save();

    /// True while there are changes that no Save has written.
    bool IsDirty() const { return clearAll_ || !dirty_.empty(); }
    /// What the latest successful Save wrote (all zero when it had nothing to write).
    const PrefsSaveStats& LastSave() const { return lastSave_; }
    /// Calls visit for every key, in key order.
    void ForEach(const Visitor& visit) const;
    /// The file of the store; empty for a store without one.
    const std::filesystem::path& Path() const { return path_; }

private:
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, PrefValue value);
    /// Takes the opened file, or logs why there is none (the store then works in memory).
    void Attach(std::variant<PrefsDatabase, PrefsDatabase::OpenError> opened);
    /// For a file removed while the store ran: once its folder is there again, opens the file
    /// there and marks every value for writing.
    void ReopenGoneFile();
    /// Writes the changes in one transaction, logging it before and once it is committed (see
    /// PrefsSaveLog.h).
    std::variant<PrefsSaveStats, PrefsDatabase::WriteError> WriteLogged();
    /// For a file that a save found damaged: moves it aside, opens a new one and marks every
    /// value for writing. False if there is no new file.
    bool MoveToNewFile(const std::string& reason);

    std::filesystem::path path_;
    std::optional<PrefsDatabase> database_;
    PrefMap values_;
    PrefKeySet dirty_;
    bool clearAll_ = false;
    PrefsSaveStats lastSave_;
    /// The file was removed while the store ran and no new one has been opened yet.
    bool fileGone_ = false;
    /// Transactions begun, for the save log.
    int64_t saves_ = 0;
};

} // namespace pc
