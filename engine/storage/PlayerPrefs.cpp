#include "engine/storage/PlayerPrefs.h"

#include <memory>

#include "engine/base/Log.h"

namespace pc {

namespace {

// The current store. It lives until the program ends, when a normal exit saves it.
struct CurrentStore {
    // The log is made first so that it outlives the store: the save at exit may log.
    CurrentStore() { Log::Lines(); }

    std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStore>();
};

CurrentStore& Holder() {
    static CurrentStore holder;
    return holder;
}

} // namespace

PreferencesStore& PlayerPrefs::Open(const std::filesystem::path& path) {
    // The old store is saved and closed before the new one reads, as both may be the same file.
    Holder().store.reset();
    Holder().store = std::make_unique<PreferencesStore>(path);
    return *Holder().store;
}

void PlayerPrefs::Close() {
    Holder().store.reset();
    Holder().store = std::make_unique<PreferencesStore>();
}

PreferencesStore& PlayerPrefs::Current() {
    return *Holder().store;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Current().SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Current().SetString(key, std::move(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}

bool PlayerPrefs::Save() {
    return Current().Save();
}

void PlayerPrefs::ForEach(const PreferencesStore::Visitor& visit) {
    Current().ForEach(visit);
}

} // namespace pc
