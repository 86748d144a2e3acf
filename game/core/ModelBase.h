#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pc {

/// Base of the game's data models, kept one per type by ModelManager. Every step does nothing
/// here; a model overrides the ones it needs.
class ModelBase {
public:
    virtual ~ModelBase() = default;

    /// Called once, when the model is registered.
    virtual void Load() {}
    /// Called when the model is dropped from the registry.
    virtual void UnLoad() {}
    /// Writes the model's fields to where it keeps them.
    virtual void SaveModelData() {}
    /// Reads the model's fields back.
    virtual void LoadModelData() {}

    /// Why a model's data has no file, with the model's name: a name that is not a plain file
    /// name, or no data folder.
    static constexpr const char* kNotAFileNameLog = "Model data name '{}' is not a plain file name";
    static constexpr const char* kNoDataFolderLog = "Model data '{}' has no data folder to live in";

protected:
    /// Writes obj (anything nlohmann::json can take) as indented JSON to
    /// "ConfigFolder/" + name + ".json" under the persistent data folder. False, with an error
    /// line, when the name is not a plain file name or the file cannot be written.
    template <typename T>
    static bool DataToJson(const T& obj, std::string_view name) {
        return WriteJsonFile(nlohmann::json(obj), name);
    }

    /// The file written by DataToJson under this name, parsed as T; nothing (with an error
    /// line) when the name is refused or the file is missing, damaged or of another shape.
    template <typename T>
    static std::optional<T> JsonToData(std::string_view name) {
        std::optional<nlohmann::json> data = ReadJsonFile(name);
        if (!data) {
            return std::nullopt;
        }
        try {
            return data->get<T>();
        } catch (const nlohmann::json::exception& error) {
            ReportUnreadable(name, error.what());
            return std::nullopt;
        }
    }

    /// The persistent data folder: the folder of the preferences file. Empty while the
    /// preferences have no file (nothing is saved then).
    static std::filesystem::path PersistentDataFolder();

private:
    /// The file for a model's name; nothing (logged) for a name that could leave the folder.
    static std::optional<std::filesystem::path> JsonFileOf(std::string_view name);
    static bool WriteJsonFile(const nlohmann::json& data, std::string_view name);
    static std::optional<nlohmann::json> ReadJsonFile(std::string_view name);
    static void ReportUnreadable(std::string_view name, std::string_view why);
};

} // namespace pc
