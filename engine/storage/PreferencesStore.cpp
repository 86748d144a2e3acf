/*
 * Keeps preferences in a map in memory and carries the changes to one SQLite file. The constructor
 * reads the whole file into values_; reads are then answered from that map, while setters and
 * deletes change it and leave a mark in dirty_ or clearAll_. Save hands map and marks to the
 * database as one transaction and drops the marks only after the commit, so a failed save can be
 * repeated. A file found damaged is renamed out of the way, and one that vanished is replaced on a
 * later save from memory. There is no locking here, so threads sharing a store must take turns.
 */
#include "engine/storage/PreferencesStore.h"

#include <array>
#include <ctime>

#include <fmt/chrono.h>

#include "engine/base/Log.h"
#include "engine/storage/PrefsSaveLog.h"

namespace pc {

namespace {

// The files SQLite may keep beside a database.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

// Uses symlink_status so that a dangling link also counts as taken. The companions are checked
// too, because a POSIX rename silently replaces its target.
bool AnyExists(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return true;
    }
    for (std::string_view suffix : kCompanions) {
        std::filesystem::path companion = path;
        companion += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, error))) {
            return true;
        }
    }
    return false;
}

// Renames path (and its companions) to path.damaged-<UTC time>, adding -2, -3... if that is
// taken. Gives the new path, or why it could not be done.
std::variant<std::filesystem::path, std::string> MoveAside(const std::filesystem::path& path) {
    constexpr int kMaxTries = 1000;
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
    std::filesystem::path target;
    // The empty target forces a first pass, which tries the name without a number. The stamp
    // counts whole seconds, so a second move within the same second finds that name taken and gets
    // -2. After -1000 is found taken as well, n is 1001 and the search gives up.
    for (int n = 1; target.empty() || AnyExists(target); ++n) {
        if (n > kMaxTries) {
            return std::string("no free name to move it to");
        }
        target = path;
        target +=
            n == 1 ? fmt::format(".damaged-{}", stamp) : fmt::format(".damaged-{}-{}", stamp, n);
    }
    // Companions go first: SQLite removes the log of a database file it finds missing or empty.
    std::error_code error;
    for (std::string_view suffix : kCompanions) {
        std::filesystem::path from = path;
        from += suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
            continue;
        }
        std::filesystem::path to = target;
        to += suffix;
        std::filesystem::rename(from, to, error);
        if (error) {
            return fmt::format("cannot rename {}: {}", from.string(), error.message());
        }
    }
    std::filesystem::rename(path, target, error);
    if (error) {
        return fmt::format("cannot rename it: {}", error.message());
    }
    return target;
}

} // namespace

PreferencesStore::PreferencesStore(std::filesystem::path path) : path_(std::move(path)) {
    auto opened = PrefsDatabase::Open(path_, values_);
    // Only damage justifies moving the file. One that is merely unavailable, such as locked by
    // another connection, stays in place and goes on to Attach, which logs it.
    if (const auto* error = std::get_if<PrefsDatabase::OpenError>(&opened);
        error != nullptr && error->failure == PrefsDatabase::Failure::Damaged) {
        const auto moved = MoveAside(path_);
        if (const auto* why = std::get_if<std::string>(&moved)) {
            Log::Error("Preferences file {} is damaged ({}) and could not be moved aside ({}); "
                       "preferences are kept in memory only",
                       path_.string(), error->reason, *why);
            return;
        }
        Log::Error("Preferences file {} is damaged ({}); moved it to {} and started with fresh "
                   "preferences",
                   path_.string(), error->reason, std::get<std::filesystem::path>(moved).string());
        // The path is free now, so this creates a new file. The assignment destroys the object
        // error points to, so its reason has to be logged before.
        opened = PrefsDatabase::Open(path_, values_);
    }
    Attach(std::move(opened));
}

// On failure database_ stays empty, which is how Save recognises that there is no file to write
// to.
void PreferencesStore::Attach(std::variant<PrefsDatabase, PrefsDatabase::OpenError> opened) {
    if (const auto* error = std::get_if<PrefsDatabase::OpenError>(&opened)) {
        Log::Error("Cannot open preferences file {} ({}); preferences are kept in memory only",
                   path_.string(), error->reason);
        return;
    }
    database_.emplace(std::move(std::get<PrefsDatabase>(opened)));
    if (database_->readOnly()) {
        Log::Warning("Preferences file {} or its folder is read-only: the stored progress is "
                     "loaded, but progress will not be saved",
                     path_.string());
    }
}

bool PreferencesStore::MoveToNewFile(const std::string& reason) {
    // The connection is closed before its files are renamed. Write has already turned off the
    // checkpoint on close for a damaged file, so the log is still there to move along.
    database_.reset();
    const auto moved = MoveAside(path_);
    if (const auto* why = std::get_if<std::string>(&moved)) {
        Log::Error("Preferences file {} turned out damaged while saving ({}) and could not be "
                   "moved aside ({})",
                   path_.string(), reason, *why);
        return false;
    }
    Log::Error("Preferences file {} turned out damaged while saving ({}); moved it to {} and "
               "saving every value to a new file",
               path_.string(), reason, std::get<std::filesystem::path>(moved).string());
    // Open clears the map it is given, so passing values_ here would wipe the only good copy.
    PrefMap none;
    Attach(PrefsDatabase::Open(path_, none));
    clearAll_ = true;
    // Old marks are replaced by one for each key in memory. With a and b in memory and marks for b
    // and a deleted c, the result is a and b; c needs none, as clearAll_ empties the table.
    dirty_.clear();
    for (const auto& entry : values_) {
        dirty_.insert(entry.first);
    }
    return database_.has_value();
}

PreferencesStore::~PreferencesStore() {
    if (IsDirty()) {
        Save();
    }
}

template <typename T>
T PreferencesStore::Get(std::string_view key, T defaultValue) const {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&entry->second);
    return value != nullptr ? *value : defaultValue;
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto entry = values_.find(key);
    if (entry != values_.end()) {
        if (const auto* value = std::get_if<std::string>(&entry->second)) {
            return *value;
        }
    }
    return std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

// The comparison covers type as well as value, so integer 1 replaced by float 1.0 is a change. A
// NaN differs even from itself and is marked on every call.
void PreferencesStore::Set(std::string_view key, PrefValue value) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (entry->second != value) {
        entry->second = std::move(value);
    } else {
        // The game stores the same photo and counters again at every scene change.
        return;
    }
    // A key is held once however often it changes: setting 5, 6 and then 7 before a save writes
    // one row, with 7.
    dirty_.emplace(key);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    // Marked even when absent from memory: the file may hold a row that could not be read.
    if (const auto entry = values_.find(key); entry != values_.end()) {
        values_.erase(entry);
    }
    // A marked key that is missing from values_ is what Write takes as a row to delete.
    dirty_.emplace(key);
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    // Earlier marks are not needed once the whole table is to be emptied. Write empties it before
    // it handles marked keys, so a Set after DeleteAll survives the save.
    dirty_.clear();
    clearAll_ = true;
}

bool PreferencesStore::Save() {
    if (!IsDirty()) {
        lastSave_ = {};
        return true;
    }
    if (database_.has_value() && database_->readOnly()) {
        // Said once, when the file was opened.
        return false;
    }
    // On POSIX an open file that was deleted still accepts writes, so without this check the
    // commit would succeed and the data would be lost on close.
    if (database_.has_value() && !database_->StillAtPath()) {
        Log::Error("Preferences file {} was removed while the game ran (or its folder was); "
                   "progress stays in memory and is saved to a new file there once the folder "
                   "is back",
                   path_.string());
        database_.reset();
        fileGone_ = true;
    }
    // Runs in the same call that noticed the loss, so if only the file was removed and its folder
    // remains, this save can still succeed.
    if (!database_.has_value() && fileGone_) {
        ReopenGoneFile();
    }
    if (!database_.has_value()) {
        if (!path_.empty()) {
            Log::Error("Preferences not saved: no usable file at {}", path_.string());
            return false;
        }
        // A store without a path has nowhere to write, so the marks are dropped and IsDirty turns
        // false.
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    auto written = WriteLogged();
    // Memory holds every value, so a file found damaged now costs nothing once replaced.
    if (const auto* error = std::get_if<PrefsDatabase::WriteError>(&written);
        error != nullptr && error->damaged) {
        if (!MoveToNewFile(error->message)) {
            return false;
        }
        // Tried once more only; a second failure is reported below and leaves the marks for the
        // next save.
        written = WriteLogged();
    }
    if (const auto* error = std::get_if<PrefsDatabase::WriteError>(&written)) {
        Log::Error("Could not save preferences to {} ({}); they stay in memory and the next save "
                   "tries again",
                   path_.string(), error->message);
        return false;
    }
    lastSave_ = std::get<PrefsSaveStats>(written);
    dirty_.clear();
    clearAll_ = false;
    return true;
}

void PreferencesStore::ReopenGoneFile() {
    std::error_code error;
    if (!std::filesystem::is_directory(path_.parent_path(), error)) {
        return;
    }
    PrefMap found;
    Attach(PrefsDatabase::Open(path_, found));
    if (!database_.has_value()) {
        // fileGone_ stays true, so the next Save tries again.
        return;
    }
    // Memory holds the newest progress: it replaces whatever the file there holds.
    fileGone_ = false;
    // Needed because the file now at the path may hold other rows: with a and x there and only a
    // in memory, x must go.
    clearAll_ = true;
    dirty_.clear();
    for (const auto& entry : values_) {
        dirty_.insert(entry.first);
    }
}

// Needs an open database_, which Save makes sure of before both calls. The number counts attempts:
// if save 4 fails on damage, the retry is 5, and 4 has a start line but no done line.
std::variant<PrefsSaveStats, PrefsDatabase::WriteError> PreferencesStore::WriteLogged() {
    const int64_t save = ++saves_;
    Log::Debug("{}", FormatSaveStart(save, clearAll_, dirty_, values_));
    auto written = database_->Write(clearAll_, dirty_, values_);
    if (std::holds_alternative<PrefsSaveStats>(written)) {
        Log::Debug("{}", FormatSaveDone(save));
    }
    return written;
}

// The visitor must not set or delete keys of this store, since erasing the current entry would
// break the loop.
void PreferencesStore::ForEach(const Visitor& visit) const {
    for (const auto& [key, value] : values_) {
        visit(key, value);
    }
}

} // namespace pc
