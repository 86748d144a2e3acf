// Content records as a content author hands them over: the first byte picks the record type, the
// rest is the record's JSON file. Whatever the bytes, the game's loader (the resource store with
// every decoder the program registers at start) yields a usable record or nothing, and what the
// game asks of a record it got answers without fault.
//
// The records point at textures by resource path. Every texture of the generated content is there
// in the fuzzer's own content folder, shrunk to 4 x 4 pixels so a load costs next to nothing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Template.h"
#include "game/flow/ColorCase.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/DressUpItem.h"
#include "game/flow/ExhibitItemConfig.h"
#include "game/flow/GallerySetting.h"
#include "game/flow/LevelCase.h"
#include "game/flow/PhotoCase.h"
#include "game/flow/RewardCase.h"
#include "game/flow/RewardItem.h"

namespace {

using fuzz::Require;
namespace fs = std::filesystem;

constexpr const char* kRecordPath = "Fuzz/Record";

/// A content folder holding a 4 x 4 stand-in for every texture of the generated content.
void FillWithTinyTextures(const fs::path& content, const fs::path& folder) {
    pc::Image tiny;
    tiny.width = 4;
    tiny.height = 4;
    tiny.rgba.assign(4 * 4 * 4, 200);
    const std::vector<uint8_t> png = pc::Png::Encode(tiny);
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(content, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".png") {
            const fs::path target = folder / it->path().lexically_relative(content);
            fs::create_directories(target.parent_path());
            std::ofstream(target, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
    }
    fs::create_directories(folder / "Fuzz");
}

struct Loader {
    fuzz::ScratchDir folder{"record-fuzz"};
    pc::TemplateRegistry templates;
    pc::ResourceStore store{templates};

    Loader() {
        const char* content = std::getenv("PILECRAFT_CONTENT_DIR");
        FillWithTinyTextures(content ? content : PILECRAFT_CONTENT_DIR, folder.path());
        store.SetContentFolder(folder.path());
        pc::RegisterContentRecords(store);
    }
};

void CheckLevel(const pc::LevelCase& level) {
    Require(level.coinCount >= 0);
    Require(!level.allFillMaskTex.empty());
    for (const auto& mask : level.allFillMaskTex) {
        Require(mask != nullptr);
    }
    Require(level.colorIndex >= 0 && level.colorIndex < static_cast<int>(level.allColorIdx.size()));
}

// What the gallery and the settlement ask of the setting, for every level a player may reach.
void CheckGallery(const pc::GallerySetting& setting) {
    for (int level = 0; level <= 200; ++level) {
        const int group = setting.GetLevelCaseGalleryGroupIndex(level);
        Require(group >= 0 && group <= 2);
        (void)setting.IsLevelCaseUnlockInGallery(level, level);
    }
}

template <typename T>
std::shared_ptr<T> Load(pc::ResourceStore& store) {
    return store.Load<T>(kRecordPath);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Loader loader;
    if (size == 0) {
        return 0;
    }
    {
        std::ofstream out(loader.folder.path() / (std::string(kRecordPath) + ".json"),
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    pc::Log::ClearCapture();
    pc::ResourceStore& store = loader.store;
    switch (data[0] % 8) {
    case 0:
        if (auto level = Load<pc::LevelCase>(store)) {
            CheckLevel(*level);
        }
        break;
    case 1:
        if (auto palette = Load<pc::ColorCase>(store)) {
            Require(!palette->colors.empty());
        }
        break;
    case 2:
        (void)Load<pc::RewardCase>(store);
        break;
    case 3:
        (void)Load<pc::RewardItem>(store);
        break;
    case 4:
        (void)Load<pc::DressUpItem>(store);
        break;
    case 5:
        if (auto card = Load<pc::PhotoCase>(store)) {
            Require(card->rawImage != nullptr);
        }
        break;
    case 6:
        (void)Load<pc::ExhibitItemConfig>(store);
        break;
    case 7:
        if (auto setting = Load<pc::GallerySetting>(store)) {
            CheckGallery(*setting);
        }
        break;
    }
    return 0;
}
