// Writes the game's content (levels, palette, gallery groups, rewards, photo cards, sounds)
// into the folder named on the command line. The same program always writes the same files.

#include <cstdio>
#include <filesystem>
#include <future>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/generator/ContentWriter.h"
#include "content/generator/KnifeLoop.h"
#include "content/generator/LevelArt.h"
#include "content/generator/Motif.h"
#include "content/generator/Rewards.h"
#include "content/generator/Sounds.h"

namespace pc::content {
namespace {

constexpr unsigned kSeed = 20240611;

struct Unlock {
    const char* condition;
    int price;
};

/// How each level opens, by id - 1: the first group is nearly all free.
Unlock UnlockOf(int index) {
    static const std::vector<Unlock> unlocks{
        {"None", 0}, {"None", 0},   {"None", 0},   {"None", 0},   {"None", 0}, {"None", 0},
        {"None", 0}, {"Coin", 100}, {"None", 0},   {"Ad", 0},     {"None", 0}, {"Coin", 200},
        {"None", 0}, {"Ad", 0},     {"Coin", 250}, {"None", 0},   {"Ad", 0},   {"Coin", 300},
        {"None", 0}, {"Coin", 350}, {"None", 0},   {"Coin", 400}, {"Ad", 0},   {"Coin", 450},
        {"None", 0}, {"Ad", 0},     {"Coin", 500}, {"None", 0},   {"Ad", 0},   {"Coin", 550},
        {"None", 0}, {"Coin", 600},
    };
    return unlocks[static_cast<size_t>(index) % unlocks.size()];
}

/// The colours offered: the motif's own yarns and one or two others, shuffled; the first area's
/// yarn is selected at the start.
void ChooseColours(const Motif& motif, std::mt19937& random, std::vector<int>& offered,
                   int& selected) {
    std::vector<int> colours;
    for (const MotifArea& area : motif.areas) {
        if (std::find(colours.begin(), colours.end(), area.yarn) == colours.end()) {
            colours.push_back(area.yarn);
        }
    }
    size_t wanted = std::min<size_t>(8, std::max<size_t>(3, colours.size() + 1 + random() % 2));
    while (colours.size() < wanted) {
        int extra = static_cast<int>(random() % kYarnCount);
        if (std::find(colours.begin(), colours.end(), extra) == colours.end()) {
            colours.push_back(extra);
        }
    }
    for (size_t i = colours.size() - 1; i > 0; --i) {
        std::swap(colours[i], colours[random() % (i + 1)]);
    }
    offered = colours;
    selected = static_cast<int>(std::find(colours.begin(), colours.end(), motif.areas[0].yarn) -
                                colours.begin());
}

bool WriteLevel(ContentWriter& out, const Motif& motif, int id) {
    std::optional<Image> knife = DrawKnifeLoop(motif);
    if (!knife) {
        std::fprintf(stderr, "level %d (%s): no clean knife outline\n", id, motif.name.c_str());
        return false;
    }
    LevelArt art = DrawLevel(motif, kSeed + static_cast<unsigned>(id));
    std::string folder = fmt::format("LevelCase/Art{:02}/", id);
    out.Png(folder + "outline", art.outline);
    out.Png(folder + "mask_default", art.defaultMask);
    out.Png(folder + "counter", art.counter);
    out.Png(folder + "target", art.target);
    out.Png(folder + "knife", *knife);
    nlohmann::json masks = nlohmann::json::array();
    for (size_t i = 0; i < art.masks.size(); ++i) {
        std::string path = folder + "mask_" + std::to_string(i);
        out.Png(path, art.masks[i]);
        masks.push_back(path);
    }
    std::mt19937 random(kSeed + static_cast<unsigned>(id));
    std::vector<int> colours;
    int selected = 0;
    ChooseColours(motif, random, colours, selected);
    Unlock unlock = UnlockOf(id - 1);
    nlohmann::json record{
        {"type", "LevelCase"},
        {"motif", motif.name},
        {"unlockCondition", unlock.condition},
        {"coinCount", unlock.price},
        {"outline_On", id % 3 == 0},
        {"outlineTex", folder + "outline"},
        {"defalutMaskTex", folder + "mask_default"},
        {"colorCounterTex", folder + "counter"},
        {"sprite_target", folder + "target"},
        {"allFillMaskTex", masks},
        {"allColorIdx", colours},
        {"colorIndex", selected},
        {"pixelTex", folder + "knife"},
    };
    out.Json(fmt::format("LevelCase/LevelCase{:02}", id), record);
    return true;
}

void WritePalette(ContentWriter& out) {
    nlohmann::json colours = nlohmann::json::array();
    for (Rgb c : YarnColours()) {
        colours.push_back({c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0});
    }
    out.Json("ColorCase/ColorCase1", {{"type", "ColorCase"}, {"colors", colours}});
}

int Run(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    ContentWriter out(folder);

    std::vector<std::vector<Motif>> groups{FirstGroupMotifs(), SecondGroupMotifs(),
                                           ThirdGroupMotifs()};
    out.Json("GameSettings/GallerySetting",
             {{"type", "GallerySetting"},
              {"groupLevelCount", {groups[0].size(), groups[1].size()}},
              {"groupRequiredCount", {0, 5, 12}}});
    WritePalette(out);
    WriteRewards(out);
    for (NamedSound& sound : MakeSounds(kSeed)) {
        out.Wav("Audio/" + sound.name, sound.pcm);
    }

    std::vector<Motif> motifs;
    for (auto& group : groups) {
        motifs.insert(motifs.end(), group.begin(), group.end());
    }
    std::vector<std::future<bool>> levels;
    for (size_t i = 0; i < motifs.size(); ++i) {
        levels.push_back(std::async(std::launch::async, [&out, &motifs, i] {
            return WriteLevel(out, motifs[i], static_cast<int>(i) + 1);
        }));
    }
    bool ok = true;
    for (auto& level : levels) {
        ok = level.get() && ok;
    }
    if (!ok || !out.ok()) {
        return 1;
    }
    std::printf("content: %zu levels in %s\n", motifs.size(), folder.c_str());
    return 0;
}

} // namespace
} // namespace pc::content

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    return pc::content::Run(argv[1]);
}
