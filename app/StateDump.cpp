#include "app/StateDump.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include <fmt/format.h>

#include "app/RugScreen.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameContext.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/economy/GameSettlePanel.h"
#include "game/economy/MoneyCountPanel.h"
#include "game/economy/RewardManager.h"
#include "game/exhibit/DressupController.h"
#include "game/exhibit/ExhibitStageController.h"
#include "game/exhibit/ExhibitStencilItem.h"
#include "game/finishing/FeelStageController.h"
#include "game/finishing/KnifeCutController.h"
#include "game/flow/DressUpItem.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/GalleryLevelGroup.h"
#include "game/flow/GalleryPanel.h"
#include "game/flow/LevelCard.h"
#include "game/flow/MainGameController.h"
#include "game/flow/RewardItem.h"
#include "game/tufting/PaintStageController.h"
#include "sdk/Sdk.h"
#include "sdk/SdkServices.h"

namespace pc {

namespace {

// Sums of frame deltas carry rounding noise in the last digits; a microsecond is plenty.
double Seconds(double value) {
    return std::round(value * 1e6) / 1e6;
}

nlohmann::json LogLines() {
    nlohmann::json lines = nlohmann::json::array();
    for (const LogLine& line : Log::Lines()) {
        lines.push_back({{"frame", line.frame},
                         {"level", std::string(LogLevelName(line.level))},
                         {"text", line.text}});
    }
    return lines;
}

nlohmann::json Prefs() {
    nlohmann::json prefs = nlohmann::json::object();
    PlayerPrefs::ForEach([&prefs](std::string_view key, const PrefValue& value) {
        std::visit([&](const auto& v) { prefs[std::string(key)] = v; }, value);
    });
    return prefs;
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "Canceled";
}

nlohmann::json Touches() {
    nlohmann::json touches = nlohmann::json::array();
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        touches.push_back({{"fingerId", touch.fingerId},
                           {"position", {touch.position.x, touch.position.y}},
                           {"phase", PhaseName(touch.phase)}});
    }
    return touches;
}

nlohmann::json Events() {
    nlohmann::json events = nlohmann::json::array();
    for (const EventCenter::RaisedEvent& event : EventCenter::Instance().raised()) {
        events.push_back({{"frame", event.frame},
                          {"time", Seconds(event.time)},
                          {"realtime", Seconds(event.realtime)},
                          {"name", std::string(EventName(event.type))},
                          {"payload", event.payload}});
    }
    return events;
}

nlohmann::json OpenPanels() {
    nlohmann::json names = nlohmann::json::array();
    for (const std::string& name : UIManager::Instance().OpenPanelNames()) {
        names.push_back(name);
    }
    return names;
}

nlohmann::json AdShows(const AdNetwork& ads) {
    nlohmann::json shows = nlohmann::json::array();
    for (const AdShow& show : ads.shows()) {
        nlohmann::json item = {
            {"kind", AdKindName(show.kind)}, {"placement", show.placement}, {"shown", show.shown}};
        if (!show.shown) {
            item["reason"] = show.reason;
        }
        shows.push_back(std::move(item));
    }
    return shows;
}

nlohmann::json ServiceEvents(const std::vector<ServiceEvent>& events) {
    nlohmann::json items = nlohmann::json::array();
    for (const ServiceEvent& event : events) {
        nlohmann::json item = {{"kind", event.kind}, {"name", event.name}};
        for (const auto& [field, value] : event.details) {
            item[field] = value;
        }
        items.push_back(std::move(item));
    }
    return items;
}

nlohmann::json HapticPlays(const HapticsService& haptics) {
    nlohmann::json plays = nlohmann::json::array();
    for (const HapticPlay& play : haptics.plays()) {
        plays.push_back({{"frame", play.frame}, {"kind", HapticKindName(play.kind)}});
    }
    return plays;
}

nlohmann::json SdkCalls(const SdkJournal& journal) {
    nlohmann::json calls = nlohmann::json::array();
    for (const SdkCall& call : journal.calls()) {
        calls.push_back({{"frame", call.frame}, {"service", call.service}, {"call", call.call}});
    }
    return calls;
}

/// The dump under construction: every field, or with a field named only that one, so a check
/// that reads one field does not pay for the others (a scripted `until` checks every frame).
class DumpFields {
public:
    explicit DumpFields(std::string_view only) : only_(only) {}

    template <typename Build>
    void Put(const char* name, Build&& build) {
        if (only_.empty() || only_ == name) {
            dump_[name] = build();
        }
    }
    nlohmann::json Take() { return std::move(dump_); }

private:
    std::string_view only_;
    nlohmann::json dump_ = nlohmann::json::object();
};

/// The service stand-ins' records: ads shown, analytics and attribution events, haptics felt,
/// the gesture switch and every call and callback.
void AddSdkRecords(DumpFields& dump) {
    SdkServices* sdk = Sdk::TryServices();
    if (sdk == nullptr) {
        return;
    }
    dump.Put("ads", [sdk] { return AdShows(sdk->ads()); });
    dump.Put("analytics", [sdk] { return ServiceEvents(sdk->analytics().events()); });
    dump.Put("attribution", [sdk] { return ServiceEvents(sdk->attribution().events()); });
    dump.Put("haptics", [sdk] { return HapticPlays(sdk->haptics()); });
    dump.Put("gesturesOverUi", [sdk] { return sdk->gestures().gesturesOverUi(); });
    dump.Put("sdkCalls", [sdk] { return SdkCalls(sdk->journal()); });
}

nlohmann::json Point(glm::vec2 point) {
    return {point.x, point.y};
}

/// The exhibit: the display object shown (its type's name), the model's pose, the backdrop as
/// "#rrggbb" and whether the player is still choosing.
nlohmann::json ExhibitFigures() {
    const ExhibitStageController* exhibit = ExhibitStageController::Instance();
    if (exhibit == nullptr) {
        return nlohmann::json();
    }
    std::string stencil;
    int id = exhibit->curChooseId();
    if (id >= 0 && id < static_cast<int>(exhibit->allStencilItems.size())) {
        if (const ExhibitStencilItem* item =
                exhibit->allStencilItems[static_cast<size_t>(id)].Get()) {
            stencil =
                std::string(kExhibitItemTypeNames[static_cast<size_t>(item->exhibitItemType)]);
        }
    }
    auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255)); };
    const Color& bg = exhibit->bgColor;
    return nlohmann::json{
        {"stencil", stencil},
        {"pose", exhibit->randIdx},
        {"backdrop", fmt::format("#{:02x}{:02x}{:02x}", byte(bg.r), byte(bg.g), byte(bg.b))},
        {"isOnExhibitStage", exhibit->isOnExhibitStage}};
}

/// The rug's centre and corners (texture coordinates (0,0), (1,0), (1,1), (0,1)) on screen.
nlohmann::json RugOnScreen() {
    auto center = RugScreenPoint({0.5f, 0.5f});
    if (!center) {
        return nullptr;
    }
    nlohmann::json corners = nlohmann::json::array();
    for (glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        corners.push_back(Point(*RugScreenPoint(uv)));
    }
    return {{"center", Point(*center)}, {"corners", corners}};
}

/// The tufting figures: the share of the rug's paint texture with alpha above 0.1, and the
/// strokes whose warm-up completed; the shaved share the grass stage ends on (the enabled
/// change counters' combined ratio) once the grass layer's counter counts, 0 before (the
/// tufting counter's share is no shaving).
nlohmann::json RugFigures(const MainGameController& main) {
    double tufted = 0;
    if (const PaintableTexture* paint = main.PaintTexture(); paint && paint->texture()) {
        std::span<const uint8_t> bytes = paint->texture()->rawData();
        // Alpha of RGBA32 bytes; above 0.1 means 26 or more in 8 bits.
        constexpr uint8_t kTuftedAlpha = 26;
        size_t count = 0;
        for (size_t i = 3; i < bytes.size(); i += 4) {
            count += bytes[i] >= kTuftedAlpha ? 1 : 0;
        }
        tufted = bytes.empty() ? 0.0 : static_cast<double>(count) / (bytes.size() / 4);
    }
    const PaintStageController* controller = PaintStageController::Instance();
    return {{"tufted", tufted},
            {"strokes", controller != nullptr ? controller->strokeCount() : 0},
            {"shaved", main._counter && main._counter->isActiveAndEnabled()
                           ? ChangeCounter::TotalRatio()
                           : 0.0f}};
}

nlohmann::json RewardNames(std::vector<std::shared_ptr<RewardItem>> items) {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& item : items) {
        names.push_back(item->itemName);
    }
    return names;
}

/// The rewards of the settlement: those still to present (the one on screen first) and all
/// offered at its opening, and the missed queue, front first. Empty lists until the reward
/// manager is first used, so the dump makes nothing.
nlohmann::json Rewards() {
    const GameSettlePanel* panel = GameSettlePanel::Instance();
    std::vector<std::shared_ptr<RewardItem>> due;
    if (panel != nullptr) {
        for (auto stack = panel->rewardItems; !stack.empty(); stack.pop()) {
            due.push_back(stack.top());
        }
    }
    const RewardManager* manager = GameContext::Current().Find<RewardManager>();
    std::vector<std::shared_ptr<RewardItem>> missed;
    if (manager != nullptr) {
        missed.assign(manager->lockedRewardItem_miss().begin(),
                      manager->lockedRewardItem_miss().end());
    }
    return {{"due", RewardNames(std::move(due))},
            {"offered", RewardNames(panel != nullptr ? panel->offered()
                                                     : std::vector<std::shared_ptr<RewardItem>>{})},
            {"missed", RewardNames(std::move(missed))}};
}

/// The settlement panel's view ("none" while it is closed), the reward on screen and whether
/// claim and decline take.
nlohmann::json Settle() {
    const GameSettlePanel* panel = GameSettlePanel::Instance();
    if (panel == nullptr) {
        return {{"view", "none"}, {"reward", nullptr}, {"canClick", false}};
    }
    auto current = panel->current();
    return {{"view", std::string(GameSettleViewName(panel->shownView()))},
            {"reward", current ? nlohmann::json(current->itemName) : nlohmann::json(nullptr)},
            {"canClick", panel->canClick}};
}

/// The coin total the counter shows (null while it is not open) and the one the game data holds.
nlohmann::json Coins() {
    const GameDataModel* data = ModelManager::GetModel<GameDataModel>();
    const GameObject* object = GameObject::Find("Normal/MoneyCountPanel");
    const MoneyCountPanel* counter = object ? object->GetComponent<MoneyCountPanel>() : nullptr;
    return {{"shown", counter != nullptr ? nlohmann::json(counter->shownCount()) : nullptr},
            {"stored", data != nullptr ? nlohmann::json(data->CoinCount) : nullptr}};
}

/// A gallery entry's state: locked, for sale, open or completed.
const char* EntryState(GalleryLevel& entry) {
    if (!entry.unlock) {
        return "locked";
    }
    if (entry.compelete) {
        return "completed";
    }
    const LevelCard* record = entry.GetLevelCard().get();
    bool priced = record != nullptr && record->unlockCondition != UnlockCondition::None;
    return priced && !entry.conditionUnlock ? "forSale" : "open";
}

/// The gallery as its latest opening set it up: each group, open or not, and each entry's
/// state and whether its photo is in its frame (photos are decoded as their entries come into
/// view). Null before the gallery is made.
nlohmann::json Gallery() {
    GalleryPanel* gallery = GalleryPanel::Instance();
    if (gallery == nullptr) {
        return nullptr;
    }
    nlohmann::json groups = nlohmann::json::array();
    for (const Ref<GalleryLevelGroup>& ref : gallery->groups) {
        const GalleryLevelGroup* group = ref.Get();
        if (group == nullptr) {
            continue;
        }
        nlohmann::json levels = nlohmann::json::array();
        for (const Ref<GalleryLevel>& entryRef : group->GalleryLevels()) {
            if (GalleryLevel* entry = entryRef.Get()) {
                levels.push_back({{"id", entry->ID},
                                  {"state", EntryState(*entry)},
                                  {"photo", entry->photo() != nullptr}});
            }
        }
        groups.push_back(
            {{"index", group->groupIndex}, {"locked", group->IsLocked()}, {"levels", levels}});
    }
    return {{"open", gallery->gameObject()->activeInHierarchy()}, {"groups", groups}};
}

/// The sound and haptics switches as the game applies them.
nlohmann::json Settings() {
    const AudioManager* audio = AudioManager::Instance();
    SdkServices* sdk = Sdk::TryServices();
    return {
        {"sound", audio ? nlohmann::json(audio->sfxOn) : nlohmann::json(nullptr)},
        {"haptics", sdk ? nlohmann::json(sdk->haptics().globalHaptic()) : nlohmann::json(nullptr)}};
}

/// The stage machine of the game scene: the stage, the level and every change of the stage.
void AddGameRecords(DumpFields& dump) {
    MainGameController* main = MainGameController::Instance();
    if (main == nullptr) {
        return;
    }
    dump.Put("stage", [main] { return std::string(StageName(main->curStage())); });
    dump.Put("levelId", [main] { return main->curLevelId; });
    dump.Put("stages", [main] {
        nlohmann::json stages = nlohmann::json::array();
        for (const MainGameController::StageChange& change : main->stageChanges()) {
            stages.push_back(
                {{"stage", std::string(StageName(change.stage))}, {"time", Seconds(change.time)}});
        }
        return stages;
    });
    dump.Put("rugOnScreen", RugOnScreen);
    dump.Put("rug", [main] { return RugFigures(*main); });
    dump.Put("coins", Coins);
    dump.Put("feel", [] {
        const FeelStageController* feel = FeelStageController::Instance();
        if (feel == nullptr) {
            return nlohmann::json();
        }
        nlohmann::json point = nullptr;
        if (const Transform* effect = feel->feelPEPoint.Get()) {
            const glm::vec3 at = effect->position();
            point = {{"position", {at.x, at.y, at.z}},
                     {"shown", effect->gameObject()->activeInHierarchy()}};
        }
        return nlohmann::json{{"isOnFeelStage", feel->isOnFeelStage},
                              {"isPressing", feel->isPressing},
                              {"point", point}};
    });
    dump.Put("knife", [] {
        const KnifeCutController* knife = KnifeCutController::Instance();
        if (knife == nullptr) {
            return nlohmann::json();
        }
        return nlohmann::json{{"timer", knife->timer}, {"progress", knife->GetProgressRatio()}};
    });
    dump.Put("dressUp", [] {
        const DressupController* dressup = DressupController::Instance();
        if (dressup == nullptr) {
            return nlohmann::json();
        }
        nlohmann::json worn = nlohmann::json::object();
        for (int slot = 0; slot < static_cast<int>(dressup->itemsIndex.size()); ++slot) {
            auto item = dressup->WornItem(static_cast<DressupController::Slot>(slot));
            worn[DressUpSlotName(slot)] = item ? nlohmann::json(item->itemName) : nlohmann::json();
        }
        return worn;
    });
    dump.Put("exhibit", ExhibitFigures);
}

} // namespace

nlohmann::json BuildStateDump(std::string_view field) {
    Engine& engine = Engine::Current();
    const TimeState& time = engine.time();
    DumpFields dump(field);
    dump.Put("frame", [&time] { return time.frameCount; });
    dump.Put("time", [&time] { return Seconds(time.time); });
    dump.Put("realtime", [&time] { return Seconds(time.unscaledTime); });
    dump.Put("timeScale", [&time] { return time.timeScale; });
    dump.Put("scene", [&engine] { return engine.scenes().active().name(); });
    dump.Put("touches", Touches);
    dump.Put("openPanels", OpenPanels);
    dump.Put("prefs", Prefs);
    dump.Put("events", Events);
    dump.Put("log", LogLines);
    dump.Put("rewards", Rewards);
    dump.Put("settle", Settle);
    dump.Put("gallery", Gallery);
    dump.Put("settings", Settings);
    AddGameRecords(dump);
    AddSdkRecords(dump);
    return dump.Take();
}

bool WriteStateDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        // Replace rather than fail on text that is not valid UTF-8 (log lines can quote input).
        out << BuildStateDump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
    }
    if (!out) {
        Log::Error("The state dump cannot be written to '{}'", path);
        return false;
    }
    return true;
}

} // namespace pc
