#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/core/ModelBase.h"

namespace pc {

/// The registry of the game's data models: one instance per model type for the run, kept by the
/// live game context (scene loads keep it; the context's end unloads them). A model type names
/// itself with `static constexpr const char* kTypeName`, the name the error lines use.
class ModelManager {
public:
    ModelManager() = delete;

    /// Registers every model of the game, then loads their data. Called once, at first start.
    static void RegisterAll();

    /// Logged with the model's type name: a second registration, a request for one not there.
    static constexpr const char* kDuplicateModelLog = "{}数据模型重复注册！";
    static constexpr const char* kMissingModelLog = "{}数据模型未注册！";

    /// Adds the model and calls its Load(). A second model of a registered type is refused with
    /// the error "<type name>数据模型重复注册！"; the first one stays.
    template <typename T>
    static void Register(std::unique_ptr<T> model) {
        static_assert(std::is_base_of_v<ModelBase, T>, "Register takes a data model");
        Add(std::type_index(typeid(T)), T::kTypeName, std::move(model));
    }

    /// The registered model of type T; null, with the error "<type name>数据模型未注册！", when
    /// there is none.
    template <typename T>
    static T* GetModel() {
        return static_cast<T*>(Find(std::type_index(typeid(T)), T::kTypeName));
    }

    /// The registered model of type T, or null (nothing logged) when there is none yet.
    template <typename T>
    static T* FindModel() {
        return static_cast<T*>(FindRegistered(std::type_index(typeid(T))));
    }

    /// SaveModelData() of every model, in registration order.
    static void SaveModelData();
    /// LoadModelData() of every model, in registration order.
    static void LoadModelData();

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<ModelBase> model;
    };
    /// The run's models, unloaded as the run ends.
    struct Registry {
        Registry() = default;
        Registry(const Registry&) = delete;
        Registry& operator=(const Registry&) = delete;
        ~Registry();
        std::vector<Entry> entries;
    };

    static void Add(std::type_index type, std::string_view typeName,
                    std::unique_ptr<ModelBase> model);
    static ModelBase* Find(std::type_index type, std::string_view typeName);
    static ModelBase* FindRegistered(std::type_index type);
    static std::vector<Entry>& Models();
};

} // namespace pc
