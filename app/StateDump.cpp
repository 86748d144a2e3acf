#include "app/StateDump.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include "app/RugScreen.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
#include "game/finishing/KnifeCutController.h"
#include "game/flow/GalleryLevel.h"
#include "game/flow/GalleryLevelGroup.h"
#include "game/flow/GalleryPanel.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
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

const char* EntryState(GalleryLevel& entry) {
    if (!entry.unlock) {
        return "locked";
    }
    if (entry.compelete) {
        return "completed";
    }
    const LevelCase* record = entry.GetLevelCase().get();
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
    dump.Put("knife", [] {
        const KnifeCutController* knife = KnifeCutController::Instance();
        if (knife == nullptr) {
            return nlohmann::json();
        }
        return nlohmann::json{{"timer", knife->timer}, {"progress", knife->GetProgressRatio()}};
    });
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
