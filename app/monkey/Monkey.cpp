#include "app/monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/StateDump.h"
#include "app/autoplay/Autoplay.h"
#include "app/monkey/StateChecks.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/UIManager.h"
#include "game/services/AdMediation.h"

namespace pc {

namespace {

/// Game seconds the bot is given to end a stage before random input takes it back: more than
/// the bot needs for any stage, even one that random input has left in a mess.
constexpr double kBotSpell = 150;

/// The stages of a level before its end, as Autoplay::CurrentStage names them.
const std::set<std::string> kLevelStages = {"Paint", "Transition", "KnifeCut", "GrassCut",
                                            "Exhibit"};

/// Stands for the bot in a stage it has no player for (a transition, a scene loading): it keeps
/// its hands off until the stage moves on.
class Onlooker : public StagePlayer {
public:
    void Act(AutoplayHand& hand) override { hand.Wait(0.2); }
};

int64_t FramesRun() {
    return Engine::Current().time().frameCount;
}

} // namespace

Monkey::Monkey(Settings settings)
    : settings_(std::move(settings)), hand_(settings_.frameDelta), random_(settings_.seed),
      spells_(settings_.seed ^ 0x9e3779b97f4a7c15ull), bot_(settings_.seed),
      // A press of an ad-gated button before the ad is ready (or while one is due) is answered
      // with this error by design.
      errors_({AdMediation::kNotReadyLog}) {}

double Monkey::Now() const {
    return Engine::Current().time().unscaledTime;
}

Monkey::Status Monkey::Advance() {
    if (const std::optional<LogLine>& error = errors_.firstError()) {
        return Fail(fmt::format("an error was logged: {}", error->text));
    }
    if (std::optional<std::string> broken = StateChecks::FindBroken()) {
        return Fail(*broken);
    }
    if (FramesRun() >= settings_.frames) {
        hand_.Clear();
        PrintSummary();
        return Status::Finished;
    }
    FollowStage();
    CountPanelsOpened();
    random_.ReleaseKey();
    if (hand_.idle()) {
        if (botPlayer_) {
            botPlayer_->Act(hand_);
        } else {
            random_.Act(hand_);
        }
    }
    hand_.Feed();
    return Status::Playing;
}

double Monkey::RandomSpell() {
    return std::uniform_real_distribution<double>(5, 30)(spells_) * std::pow(0.5, retreats_);
}

void Monkey::FollowStage() {
    double now = Now();
    double elapsed = now - lastFollow_;
    lastFollow_ = now;
    std::string stage = Autoplay::CurrentStage();
    if (stage != stage_) {
        if (botPlayer_) {
            // The bot ended its stage (or lost it): random input has that stage again next time.
            randomLeft_[stage_] = RandomSpell();
        } else if (stage == "noStart" && kLevelStages.contains(stage_)) {
            // Random input left the level: every stage of the next try gets shorter spells.
            ++retreats_;
            randomLeft_.clear();
        }
        if (stage == "Settlement") {
            retreats_ = 0;
        }
        stage_ = stage;
        if (std::ranges::find(stagesReached_, stage) == stagesReached_.end()) {
            stagesReached_.push_back(stage);
        }
        hand_.Clear();
        botPlayer_.reset();
        if (!randomLeft_.contains(stage)) {
            randomLeft_[stage] = RandomSpell();
        }
        if (randomLeft_[stage] <= 0) {
            HandToBot(now);
        }
        return;
    }
    if (botPlayer_) {
        if (now >= botEnd_) {
            hand_.Clear();
            botPlayer_.reset();
            randomLeft_[stage] = RandomSpell();
        }
        return;
    }
    randomLeft_[stage] -= elapsed;
    if (randomLeft_[stage] <= 0) {
        HandToBot(now);
    }
}

void Monkey::HandToBot(double now) {
    hand_.Clear();
    botPlayer_ = bot_.For(stage_);
    if (!botPlayer_) {
        botPlayer_ = std::make_unique<Onlooker>();
    }
    botEnd_ = now + kBotSpell;
}

void Monkey::CountPanelsOpened() {
    std::vector<std::string> names = UIManager::Instance().OpenPanelNames();
    std::set<std::string> open(names.begin(), names.end());
    for (const std::string& name : open) {
        if (!openPanels_.contains(name)) {
            ++panelsOpened_;
        }
    }
    openPanels_ = std::move(open);
}

Monkey::Status Monkey::Fail(const std::string& check) {
    hand_.Clear();
    finding_ = fmt::format("frame {}: {}", FramesRun(), check);
    std::filesystem::path dump = settings_.dataFolder / "monkey-finding.json";
    std::filesystem::path shotFile = settings_.dataFolder / "monkey-finding.png";
    bool dumped = WriteStateDump(dump.string());
    bool shot = settings_.writeScreenshot && settings_.writeScreenshot(shotFile.string());
    std::string leftBehind =
        fmt::format("its dump {}, its screenshot {}",
                    dumped ? dump.string() : std::string("could not be written"),
                    shot ? shotFile.string() : std::string("could not be written"));
    std::string message =
        fmt::format("pilecraft: monkey: seed {}, {}; {}", settings_.seed, finding_, leftBehind);
    if (!settings_.replayCommand.empty()) {
        message += fmt::format("; replay it with: {}", settings_.replayCommand);
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    PrintSummary();
    return Status::Failed;
}

void Monkey::Abandon() {
    hand_.Clear();
    PrintSummary();
}

void Monkey::PrintSummary() const {
    std::string line = fmt::format(
        "monkey: seed {}, {} frames, stages reached [{}], panels opened {}, {} findings\n",
        settings_.seed, FramesRun(), fmt::join(stagesReached_, ", "), panelsOpened_,
        finding_.empty() ? 0 : 1);
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace pc
