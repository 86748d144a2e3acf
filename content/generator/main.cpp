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

#include "content/generator/ContactSheet.h"
#include "content/generator/ContentWriter.h"
#include "content/generator/KnifeLoop.h"
#include "content/generator/LevelArt.h"
#include "content/generator/Motif.h"
#include "content/generator/Rewards.h"
#include "content/generator/Sounds.h"
#include "content/generator/Sprites.h"
#include "engine/image/Png.h"

namespace pc::content {
namespace {

// The sounds use this seed as it is and the levels add their id to it. Changing it changes the
// colours offered in the levels.
constexpr unsigned kSeed = 20240611;

// The condition is written to the level's record as it stands; the price is above 0 just for
// "Coin".
struct Unlock {
    const char* condition;
    int price;
};

/// How each level opens, by id - 1: the first group is nearly all free.
Unlock UnlockOf(int index) {
    // The table has 32 entries and the lookup wraps, so level 33 would open like level 1. Level 8,
    // index 7, costs 100 coins. The index must not be negative. WriteLevel calls this from several
    // threads, which is fine because the language guarantees that a local static is initialised
    // once.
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
    // Collects each yarn once, in the order the areas first use it.
    std::vector<int> colours;
    for (const MotifArea& area : motif.areas) {
        if (std::find(colours.begin(), colours.end(), area.yarn) == colours.end()) {
            colours.push_back(area.yarn);
        }
    }
    // The donut has four yarns, so it is offered five or six. A motif with a single yarn still
    // gets three. The cap of 8 limits only what is added: a motif with nine yarns would keep all
    // nine.
    size_t wanted = std::min<size_t>(8, std::max<size_t>(3, colours.size() + 1 + random() % 2));
    // Draws again on a duplicate, so the loop ends only if there are at least as many yarns as
    // wanted.
    while (colours.size() < wanted) {
        int extra = static_cast<int>(random() % kYarnCount);
        if (std::find(colours.begin(), colours.end(), extra) == colours.end()) {
            colours.push_back(extra);
        }
    }
    // A Fisher-Yates shuffle written out by hand. The standard fixes the numbers mt19937 yields
    // but not how std::shuffle uses them, so this gives the same order with any standard library.
    for (size_t i = colours.size() - 1; i > 0; --i) {
        std::swap(colours[i], colours[random() % (i + 1)]);
    }
    // This is a position in the shuffled list, not a yarn number, so it must be worked out after
    // the shuffle and before the list is moved away. The motif needs at least one area; its yarn
    // was collected above, so the search finds it.
    selected = static_cast<int>(std::find(colours.begin(), colours.end(), motif.areas[0].yarn) -
                                colours.begin());
    offered = std::move(colours);
}

/// Writes one level; its target and knife outline, or nothing when the level cannot be made.
std::optional<LevelPreview> WriteLevel(ContentWriter& out, const Motif& motif, int id) {
    // Comes before any output, so a level without a knife outline writes none of its files.
    std::optional<Image> knife = DrawKnifeLoop(motif);
    if (!knife) {
        std::fprintf(stderr, "level %d (%s): no knife outline the knife can walk round\n", id,
                     motif.name.c_str());
        return std::nullopt;
    }
    LevelArt art = DrawLevel(motif, kSeed + static_cast<unsigned>(id));
    // Level 3 gets "LevelCase/Art03/". The record below uses the same strings as the image writes,
    // so file names and references stay in step.
    std::string folder = fmt::format("LevelCase/Art{:02}/", id);
    out.Png(folder + "outline", art.outline);
    out.Png(folder + "mask_default", art.defaultMask);
    out.Png(folder + "counter", art.counter);
    out.Png(folder + "target", art.target);
    out.Png(folder + "knife", *knife);
    nlohmann::json masks = nlohmann::json::array();
    // The position in the record's mask list equals the number in the file name, following the
    // order of art.masks.
    for (size_t i = 0; i < art.masks.size(); ++i) {
        std::string path = folder + "mask_" + std::to_string(i);
        out.Png(path, art.masks[i]);
        masks.push_back(path);
    }
    // A generator of its own, seeded from the id, makes the colours independent of the order in
    // which the level threads run.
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
    // The images are moved out here, so this has to follow the last write that uses them.
    return LevelPreview{std::move(art.target), std::move(*knife)};
}

void WritePalette(ContentWriter& out) {
    nlohmann::json colours = nlohmann::json::array();
    // Keeps the order of YarnColours() and maps 0 to 255 onto 0 to 1, with alpha fixed at 1.
    for (Rgb c : YarnColours()) {
        colours.push_back({c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0});
    }
    out.Json("ColorCase/ColorCase1", {{"type", "ColorCase"}, {"colors", colours}});
}

bool WriteSheet(const std::string& file, const Image& sheet) {
    std::vector<uint8_t> bytes = pc::Png::Encode(sheet);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // The checks run from left to right, so nothing is written when the file did not open or the
    // encoder returned no bytes.
    bool ok = f && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) {
        // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
        // write. The close stands first in the condition so that it runs even when ok is already
        // false.
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
    }
    return ok;
}

struct Options {
    std::filesystem::path folder;
    /// Where to write the sheets; empty when not asked for.
    std::string contactSheet, spriteSheet;
};

int Run(const Options& options) {
    const std::filesystem::path& folder = options.folder;
    std::error_code error;
    // Deletes the folder with everything in it, so it must hold nothing but generated content.
    // This has to come before the writer puts anything there.
    std::filesystem::remove_all(folder, error);
    ContentWriter out(folder);

    std::vector<std::vector<Motif>> groups{FirstGroupMotifs(), SecondGroupMotifs(),
                                           ThirdGroupMotifs()};
    // The level counts cover the first two groups, while the required counts have an entry for
    // each of the three.
    out.Json("GameSettings/GallerySetting",
             {{"type", "GallerySetting"},
              {"groupLevelCount", {groups[0].size(), groups[1].size()}},
              {"groupRequiredCount", {0, 5, 12}}});
    WritePalette(out);
    WriteRewards(out);
    for (NamedSound& sound : MakeSounds(kSeed)) {
        out.Wav("Audio/" + sound.name, sound.pcm);
    }
    std::vector<std::future<std::vector<NamedImage>>> spriteParts;
    // The three functions need the same signature for the list to work. The async policy starts
    // them at once, alongside the levels below.
    for (auto* part : {UiSprites, StageSprites, ModelSprites}) {
        spriteParts.push_back(std::async(std::launch::async, part));
    }

    // The level tasks refer to this vector and to out, so it must not change once they start. Both
    // are declared before the futures and so outlive them: the destructor of a future from
    // std::async waits for its task.
    std::vector<Motif> motifs;
    for (auto& group : groups) {
        motifs.insert(motifs.end(), group.begin(), group.end());
    }
    std::vector<std::future<std::optional<LevelPreview>>> levels;
    for (size_t i = 0; i < motifs.size(); ++i) {
        // The index is captured by value because the loop goes on changing it; index 0 becomes
        // level 1. The tasks share out with each other and with the sprite loop below, so
        // ContentWriter has to allow calls from several threads.
        levels.push_back(std::async(std::launch::async, [&out, &motifs, i] {
            return WriteLevel(out, motifs[i], static_cast<int>(i) + 1);
        }));
    }
    std::vector<NamedImage> sprites;
    // Results are taken in starting order, not finishing order, which keeps the sprite sheet's
    // order fixed.
    for (auto& part : spriteParts) {
        for (NamedImage& sprite : part.get()) {
            // Written before the move on the next line, which gives the image away.
            out.Png(sprite.path, sprite.image);
            sprites.push_back(std::move(sprite));
        }
    }
    bool ok = true;
    std::vector<LevelPreview> previews;
    for (auto& level : levels) {
        std::optional<LevelPreview> preview = level.get();
        // One failed level leaves ok false for good, but the loop still waits for the others, so
        // each bad level gets its own message.
        ok = preview.has_value() && ok;
        if (preview) {
            previews.push_back(std::move(*preview));
        }
    }
    // The sheets are made only when no level failed, so previews then has an entry for each level,
    // in id order.
    if (ok && !options.contactSheet.empty()) {
        ok = WriteSheet(options.contactSheet, LevelSheet(previews));
    }
    if (ok && !options.spriteSheet.empty()) {
        ok = WriteSheet(options.spriteSheet, SpriteSheet(sprites));
    }
    if (ok && out.ok()) {
        // Last, so that a folder with a manifest is a whole one.
        out.Manifest();
    }
    // The writer is asked again because writing the manifest may itself have failed.
    if (!ok || !out.ok()) {
        return 1;
    }
    std::printf("content: %zu levels in %s\n", motifs.size(), folder.c_str());
    return 0;
}

// Used as a printf format with the program's name as its one argument, so a percent sign added to
// the text must be doubled.
constexpr const char* kUsage =
    "usage: %s OUTPUT_FOLDER [--contact-sheet FILE.png] [--sprite-sheet FILE.png]\n"
    "Writes the game's content into OUTPUT_FOLDER (replacing what is there).\n"
    "  --contact-sheet FILE.png  also write every level's target with its knife route\n"
    "  --sprite-sheet FILE.png   also write every sprite and the model's poses\n"
    "  --help                    print this and exit\n";

/// The options of the command line, or the reason it cannot be used. A path that begins with
/// '-' is taken for a mistyped option, never for a folder or a file to write.
struct ParsedArgs {
    Options options;
    bool help = false;
    // Empty means the options can be used.
    std::string error;
};

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    bool haveFolder = false;
    // Stops at the first error, so that is the one reported.
    for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Returns without looking for a folder, so --help works on its own. An error in an
            // earlier argument still wins.
            parsed.help = true;
            return parsed;
        }
        if (arg == "--contact-sheet" || arg == "--sprite-sheet") {
            // The test for a missing value comes first and guards the reads of args[i + 1]. Once
            // accepted, the value is skipped with ++i so that it is not read again as the folder.
            // If an option is repeated, the last file counts.
            if (i + 1 == args.size() || args[i + 1].empty() || args[i + 1][0] == '-') {
                parsed.error = arg + " needs a FILE.png that does not begin with '-'";
            } else {
                (arg == "--contact-sheet" ? parsed.options.contactSheet
                                          : parsed.options.spriteSheet) = args[++i];
            }
        } else if (arg.empty() || arg[0] == '-') {
            parsed.error = arg.empty() ? "the output folder is empty"
                                       : "unknown option '" + arg +
                                             "' (an output folder may not begin with '-')";
        } else if (haveFolder) {
            parsed.error = "only one output folder, not also '" + arg + "'";
        } else {
            parsed.options.folder = arg;
            haveFolder = true;
        }
    }
    if (parsed.error.empty() && !haveFolder) {
        parsed.error = "no output folder";
    }
    return parsed;
}

} // namespace
} // namespace pc::content

// Exits with 0 on success or for help, 1 when making the content fails and 2 when the command line
// cannot be used. Help goes to standard output, complaints to standard error.
int main(int argc, char** argv) {
    pc::content::ParsedArgs parsed =
        pc::content::ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::printf(pc::content::kUsage, argv[0]);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], parsed.error.c_str());
        std::fprintf(stderr, pc::content::kUsage, argv[0]);
        return 2;
    }
    return pc::content::Run(parsed.options);
}
