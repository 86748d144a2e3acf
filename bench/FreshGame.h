#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameContext.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameScenes.h"
#include "sdk/SdkServices.h"

namespace pc {

/// The game as the program starts it, over the generated content, from a fresh data folder of
/// its own in the temporary directory (removed again at the end).
class FreshGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit FreshGame(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / name) {
        Log::SetEcho(false);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        PlayerPrefs::Open(folder_ / "prefs.sqlite");
        engine_.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine_.resources());
        RegisterGameScenes();
        sdk_ = std::make_unique<SdkServices>(SdkSettings{});
    }

    ~FreshGame() {
        engine_.scenes().UnloadAll();
        sdk_.reset();
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }

    /// Loads the start scene, as a launch does.
    void Start() { engine_.scenes().LoadNow(kStartSceneName); }

    /// Runs frames until the level is in `stage`, for at most `frames`; whether it got there.
    bool RunTo(Stage stage, int frames) {
        for (int i = 0; i < frames && !In(stage); ++i) {
            engine_.Step(kFrame);
        }
        return In(stage);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
        }
    }

    Engine& engine() { return engine_; }

private:
    static bool In(Stage stage) {
        MainGameController* main = MainGameController::Instance();
        return main != nullptr && main->curStage() == stage;
    }

    std::filesystem::path folder_;
    Engine engine_;
    GameContext game_;
    std::unique_ptr<SdkServices> sdk_;
};

} // namespace pc
