/*
 * Stores model data as JSON files, one per name, beside the preferences file. Reading and writing
 * both get their path from JsonFileOf, so a refused name or a missing folder ends either one
 * before a file is touched. Failures are logged here and returned as false or nullopt; no JSON
 * exception leaves the read or write helper.
 */
#include "game/core/ModelBase.h"

#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace pc {

std::filesystem::path ModelBase::PersistentDataFolder() {
    // An empty preferences path has an empty parent, which JsonFileOf takes as having no folder.
    return PlayerPrefs::Current().Path().parent_path();
}

std::optional<std::filesystem::path> ModelBase::JsonFileOf(std::string_view name) {
    // A model's name becomes a file name; separators or ".." would let it write elsewhere.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        Log::Error(kNotAFileNameLog, name);
        return std::nullopt;
    }
    std::filesystem::path folder = PersistentDataFolder();
    if (folder.empty()) {
        Log::Error(kNoDataFolderLog, name);
        return std::nullopt;
    }
    return folder / "ConfigFolder" / (std::string(name) + ".json");
}

bool ModelBase::WriteJsonFile(const nlohmann::json& data, std::string_view name) {
    std::optional<std::filesystem::path> file = JsonFileOf(name);
    if (!file) {
        return false;
    }
    std::string text;
    try {
        // The text is built before the file is opened: dump throws on strings that are not valid
        // UTF-8, and opening with trunc first would already have emptied the earlier save.
        text = data.dump(4);
    } catch (const nlohmann::json::exception& failure) {
        Log::Error("Model data '{}' cannot be written as JSON: {}", name, failure.what());
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // stream test below.
    out.close();
    if (error || !out) {
        Log::Error("Model data '{}' cannot be written to {}", name, file->string());
        return false;
    }
    return true;
}

std::optional<nlohmann::json> ModelBase::ReadJsonFile(std::string_view name) {
    std::optional<std::filesystem::path> file = JsonFileOf(name);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("Model data '{}' cannot be read from {}", name, file->string());
        return std::nullopt;
    }
    // The false argument turns parse exceptions off; bad input comes back as a discarded value
    // instead.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        ReportUnreadable(name, "not JSON");
        return std::nullopt;
    }
    return data;
}

void ModelBase::ReportUnreadable(std::string_view name, std::string_view why) {
    Log::Error("Model data '{}' is damaged: {}", name, why);
}

} // namespace pc
