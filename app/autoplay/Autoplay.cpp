/*
 * Drives an unattended run one frame at a time. Advance first closes a level whose scene is gone,
 * then compares the current stage with the last one seen. On a change it records the old stage's
 * figures, drops queued input and takes a player for the new stage. That player queues gestures
 * while the hand is idle, and the hand feeds them to the game frame by frame. Figures gather in
 * level_ across several stages and are printed and reset when the level completes.
 */
#include "app/autoplay/Autoplay.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/StateDump.h"
#include "app/autoplay/RugTargets.h"
#include "app/autoplay/StagePlayers.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/economy/GameSettlePanel.h"
#include "game/flow/MainGameController.h"

namespace pc {

// The later members read settings_, not the moved-from parameter; this relies on settings_ being
// declared before hand_ and players_.
Autoplay::Autoplay(Settings settings)
    : settings_(std::move(settings)), hand_(settings_.frameDelta), players_(settings_.seed) {}

double Autoplay::Now() const {
    return Engine::Current().time().unscaledTime;
}

// Real time since construction, on a clock that never steps back; Now follows the engine's
// unscaled frame time instead.
double Autoplay::WallNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

std::string Autoplay::CurrentStage() {
    const MainGameController* main = MainGameController::Instance();
    if (main == nullptr) {
        // Between levels, or in a scene with no level at all.
        return Engine::Current().scenes().active().name();
    }
    // Both panels outrank the controller's own stage, and NextLevel outranks Settlement if both
    // are up.
    if (UIManager::Instance().IsPanelOpen(PanelName::NextLevelPanel)) {
        return "NextLevel";
    }
    if (const GameSettlePanel* settle = GameSettlePanel::Instance();
        settle != nullptr && settle->shownView() != GameSettlePanel::View::None) {
        return "Settlement";
    }
    return std::string(StageName(main->curStage()));
}

Autoplay::Status Autoplay::Advance() {
    // All three are needed: an id taken by EndStage, a settlement seen, and the scene destroyed.
    // CompleteLevel resets the first two, so a level is counted once.
    if (level_.level != 0 && settled_ && levelScene_.Get() == nullptr) {
        // The level's scene is gone: whatever its end bought or declined is settled.
        CompleteLevel();
        if (completed_ == settings_.levels) {
            hand_.Clear();
            PrintSummary("");
            return Status::Finished;
        }
    }
    std::string stage = CurrentStage();
    if (stage != stage_) {
        // Runs while stage_ still holds the old name. The hand is then emptied so that gestures
        // planned for the old stage don't reach the new one.
        EndStage(stage_);
        hand_.Clear();
        stage_ = stage;
        stageStart_ = Now();
        player_ = players_.For(stage);
    }
    MainGameController* main = MainGameController::Instance();
    // Sampled on each frame the counter is active, so the last reading stays in the report after
    // the stage has moved on.
    if (stage == "GrassCut" && main->_counter && main->_counter->isActiveAndEnabled()) {
        level_.shaved = ChangeCounter::TotalRatio();
    }
    if (stage == "Settlement") {
        settled_ = true;
    }
    if (Now() - stageStart_ > kStageLimit) {
        return Fail();
    }
    // Feed follows at once, so gestures queued here can start in this same frame.
    if (hand_.idle() && player_) {
        player_->Act(hand_);
    }
    hand_.Feed();
    return Status::Playing;
}

void Autoplay::EndStage(const std::string& stage) {
    MainGameController* main = MainGameController::Instance();
    if (stage != "Paint" || main == nullptr || !main->CurCase()) {
        // Leaves level_.level untouched; while it is 0, Advance will not complete a level.
        return;
    }
    levelScene_ = Ref<MainGameController>(main);
    level_.level = main->curLevelId;
    const PaintableTexture* rug = main->PaintTexture();
    level_.covered =
        rug && rug->texture()
            ? players_.levelTargets().For(main->CurCase()).CoveredShare(*rug->texture())
            : 0;
}

void Autoplay::CompleteLevel() {
    const TimeState& time = Engine::Current().time();
    const GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    // The first level is measured from zero, so it includes startup; later ones are measured from
    // the previous completion, so they include the passage between levels.
    level_.frames = time.frameCount - levelStartFrame_;
    level_.gameSeconds = Now() - levelStart_;
    level_.wallSeconds = WallNow() - levelStartWall_;
    level_.coins = data != nullptr ? data->CoinCount : 0;
    level_.photoBytes = StoredPhotoBytes(level_.level);
    level_.rssKb = ResidentKb();
    std::printf("%s\n", LevelLine(level_).c_str());
    std::fflush(stdout);
    ++completed_;
    players_.SetLastPlayed(level_.level);
    settled_ = false;
    level_ = LevelReport{};
    levelStartFrame_ = time.frameCount;
    levelStart_ = Now();
    levelStartWall_ = WallNow();
}

Autoplay::Status Autoplay::Fail() {
    hand_.Clear();
    std::filesystem::path dump = settings_.dataFolder / "autoplay-stuck.json";
    std::filesystem::path shot = settings_.dataFolder / "autoplay-stuck.png";
    // The screenshot is tried only after the dump has been written and if a writer was supplied.
    bool left = WriteStateDump(dump.string()) && settings_.writeScreenshot &&
                settings_.writeScreenshot(shot.string());
    // The level under way is one past those completed: with 2 of 5 done, this says level 3 of 5.
    std::string message =
        fmt::format("autoplay: the stage {} did not end within {} s of game time (level {} of {})",
                    stage_, kStageLimit, completed_ + 1, settings_.levels);
    Log::Error("{}", message);
    std::string leftBehind =
        left ? fmt::format("its dump and screenshot are {} and {}", dump.string(), shot.string())
             : std::string("its dump and screenshot could not be written");
    std::fprintf(stderr, "pilecraft: %s; %s\n", message.c_str(), leftBehind.c_str());
    PrintSummary(stage_);
    return Status::Failed;
}

void Autoplay::Abandon() {
    hand_.Clear();
    PrintSummary("");
}

void Autoplay::PrintSummary(const std::string& failedStage) {
    std::printf("%s\n",
                SummaryLine(settings_.levels, completed_, Engine::Current().time().frameCount,
                            Now(), WallNow(), failedStage, ResidentKb())
                    .c_str());
    std::fflush(stdout);
}

} // namespace pc
