/*
 * Keeps a level's photograph twice: as Base64 text in the preferences and as a PNG file in a
 * folder beside them. Store saves the text first, so trouble with the file is logged and costs
 * only the second copy.
 */
#include "game/exhibit/ExhibitPhotoStore.h"

#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/image/Base64.h"
#include "engine/storage/PlayerPrefs.h"

namespace pc {

// With the preferences at `save/prefs`, level 3 gives `save/photos/level-3.png`.
std::filesystem::path ExhibitPhotoStore::FilePath(int level) {
    return PlayerPrefs::Current().Path().parent_path() / "photos" /
           ("level-" + std::to_string(level) + ".png");
}

void ExhibitPhotoStore::StoreText(int level, std::span<const uint8_t> png) {
    PlayerPrefs::SetString(Key(level), Base64::Encode(png));
    PlayerPrefs::Save();
}

void ExhibitPhotoStore::Store(int level, std::span<const uint8_t> png) {
    StoreText(level, png);
    if (PlayerPrefs::Current().Path().empty()) {
        return; // a store without a file: nowhere to put the copy
    }
    std::filesystem::path file = FilePath(level);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error(kFileFailedLog, file.string(), error.message());
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened also ends here, since the stream stays failed through the
    // write.
    if (!out) {
        Log::Error(kFileFailedLog, file.string(), "the write failed");
    }
}

} // namespace pc
