/*
 * Keeps the models in a vector inside the live GameContext, so every access through Models() needs
 * a current run. Registration appends, lookups scan by exact type, and saving and loading walk the
 * entries in the order they were added.
 */
#include "game/core/ModelManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/core/GameContext.h"
#include "game/core/GameDataModel.h"

namespace pc {

void ModelManager::RegisterAll() {
    Register(std::make_unique<GameDataModel>());
    // Runs over all entries even if the registration above was refused, so a repeated call rereads
    // the data over the fields in memory.
    LoadModelData();
}

void ModelManager::SaveModelData() {
    for (Entry& entry : Models()) {
        entry.model->SaveModelData();
    }
}

void ModelManager::LoadModelData() {
    for (Entry& entry : Models()) {
        entry.model->LoadModelData();
    }
}

ModelManager::Registry::~Registry() {
    // The entries are destroyed only after this body, so every model still exists while the others
    // unload.
    for (Entry& entry : entries) {
        entry.model->UnLoad();
    }
}

void ModelManager::Add(std::type_index type, std::string_view typeName,
                       std::unique_ptr<ModelBase> model) {
    if (!model) {
        Log::Error("ModelManager::Register was given no {}", typeName);
        return;
    }
    std::vector<Entry>& models = Models();
    bool known = std::any_of(models.begin(), models.end(),
                             [type](const Entry& entry) { return entry.type == type; });
    if (known) {
        Log::Error(kDuplicateModelLog, typeName);
        return;
    }
    // Stored before Load() runs, so the model can already be found from there. The pointer is to
    // the model itself and stays valid if the vector grows.
    ModelBase* added = models.emplace_back(Entry{type, std::move(model)}).model.get();
    added->Load();
}

ModelBase* ModelManager::Find(std::type_index type, std::string_view typeName) {
    ModelBase* model = FindRegistered(type);
    if (model == nullptr) {
        Log::Error(kMissingModelLog, typeName);
    }
    return model;
}

ModelBase* ModelManager::FindRegistered(std::type_index type) {
    for (Entry& entry : Models()) {
        if (entry.type == type) {
            return entry.model.get();
        }
    }
    return nullptr;
}

std::vector<ModelManager::Entry>& ModelManager::Models() {
    return GameContext::Current().Get<Registry>().entries;
}

} // namespace pc
