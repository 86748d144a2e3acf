// The input is a prefs file as found on disk. Whatever its bytes, the store must open it (or move
// it aside and start fresh), read every value, take a change, save it and close.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/Log.h"
#include "engine/storage/PreferencesStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch("prefs-fuzz");
    const std::filesystem::path path = scratch.Fresh() / "prefs.sqlite";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pc::Log::ClearCapture();

    pc::PreferencesStore store(path);
    size_t seen = 0;
    store.ForEach([&](std::string_view key, const pc::PrefValue& value) {
        seen += key.size();
        if (const auto* text = std::get_if<std::string>(&value)) {
            seen += text->size();
        }
    });
    store.SetInt("CoinCount", static_cast<int32_t>(seen));
    store.SetString("CompeleteLevelIndexArray", "3|7|12");
    store.DeleteKey("LevelCount");
    if (!store.Save()) {
        // Only a full disk may stop a save here, and the RAM disk is not full.
        std::abort();
    }
    return 0;
}
