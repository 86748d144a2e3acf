/*
 * Turns a level's figures and a run's totals into single-line JSON text, and works out a stored
 * photograph's size from its Base64 text without decoding it.
 */
#include "app/autoplay/LevelReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/PlayerPrefs.h"

namespace pc {

std::string LevelLine(const LevelReport& r) {
    // Doubled braces are fmt's escape for literal ones.
    return fmt::format("{{\"level\":{},\"frames\":{},\"game_s\":{:.3f},\"wall_s\":{:.3f},"
                       "\"covered\":{:.4f},\"shaved\":{:.4f},\"coins\":{},\"photo_bytes\":{},"
                       "\"rss_kb\":{}}}",
                       r.level, r.frames, r.gameSeconds, r.wallSeconds, r.covered, r.shaved,
                       r.coins, r.photoBytes, r.rssKb);
}

std::string SummaryLine(int wanted, int completed, int64_t frames, double gameSeconds,
                        double wallSeconds, const std::string& failedStage, int64_t rssKb) {
    // An empty name becomes a JSON null, so dump() gives a bare null; a real name comes out quoted
    // and escaped.
    nlohmann::json failed = failedStage.empty() ? nlohmann::json() : nlohmann::json(failedStage);
    return fmt::format("{{\"levels\":{},\"completed\":{},\"frames\":{},\"game_s\":{:.3f},"
                       "\"wall_s\":{:.3f},\"failed\":{},\"rss_kb\":{}}}",
                       wanted, completed, frames, gameSeconds, wallSeconds, failed.dump(), rssKb);
}

int64_t StoredPhotoBytes(int level) {
    // The store keeps the PNG as Base64: four characters for three bytes, '=' padding the end.
    std::string text = PlayerPrefs::GetString(std::to_string(level));
    int64_t padding = 0;
    for (auto c = text.rbegin(); c != text.rend() && *c == '='; ++c) {
        ++padding;
    }
    // Eight characters ending in one '=' give 8 / 4 * 3 - 1 = 5 bytes; an empty text gives 0.
    return static_cast<int64_t>(text.size() / 4 * 3) - padding;
}

} // namespace pc
