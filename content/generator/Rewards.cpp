/*
 * Turns fixed tables of exhibits and dress-up items into icons, swatches, photo cards and the JSON
 * that refers to them. ItemFields writes an item's icons and returns its common fields, to which
 * WriteRewards adds what dress-ups need on top. RewardCase is written once both lists are
 * complete, and the photo cards come last, reusing the exhibits' icon layers. Exhibits are tied to
 * their type names by index alone, so the two tables must stay in step.
 */
#include "content/generator/Rewards.h"

#include <array>
#include <string>
#include <vector>

#include "content/generator/Picture.h"
#include "game/flow/ContentPaths.h"

namespace pc::content {
namespace {

using glm::vec2;
using nlohmann::json;

constexpr int kIconSize = 128;

// One exhibit. The name serves both as the itemName and, with underscores, as part of the icon's
// path, so it must differ from the names of all other rewards, dress-ups included, or their icons
// would share a path.
struct Reward {
    std::string name;
    std::vector<Layer> icon;
    int levelCount;
    bool video;
    bool owned;
};

// The yarn is used directly as an index, so kYarnCount must not be passed.
Rgb Colour(Yarn y) {
    return YarnColours()[y];
}

/// A short-sleeved shirt, the exhibit t-shirt and the outline of every dress-up top.
Shape TeeShirt() {
    // The points mirror each other about x = 0, and the last one dips to 0.46 to form the
    // neckline.
    return Polygon({{-0.3f, 0.6f},
                    {-0.8f, 0.3f},
                    {-0.62f, 0.0f},
                    {-0.42f, 0.12f},
                    {-0.42f, -0.7f},
                    {0.42f, -0.7f},
                    {0.42f, 0.12f},
                    {0.62f, 0.0f},
                    {0.8f, 0.3f},
                    {0.3f, 0.6f},
                    {0, 0.46f}});
}

/// The resource path for an item named in words: spaces become underscores.
std::string ResourcePath(std::string path) {
    // Only spaces change and slashes stay, so RewardCase/Icons/tote bag becomes
    // RewardCase/Icons/tote_bag.
    for (char& c : path) {
        c = c == ' ' ? '_' : c;
    }
    return path;
}

// The exhibit objects, in the order of their type values.
const std::array<const char*, 6> kExhibitTypes{"baozhen", "bao2",  "bao1",
                                               "heiban",  "yifu1", "yifu2"};

// The entries must follow the order of kExhibitTypes, since WriteRewards and WritePhotoCards use
// one index for both: the sixth, the t-shirt, is written under yifu2.
std::vector<Reward> ExhibitRewards() {
    Shape shirt = TeeShirt();
    Shape sleeves = Polygon({{-0.3f, 0.6f},
                             {-0.9f, 0.2f},
                             {-0.9f, -0.5f},
                             {-0.62f, -0.5f},
                             {-0.42f, 0.0f},
                             {-0.42f, -0.7f},
                             {0.42f, -0.7f},
                             {0.42f, 0.0f},
                             {0.62f, -0.5f},
                             {0.9f, -0.5f},
                             {0.9f, 0.2f},
                             {0.3f, 0.6f},
                             {0, 0.46f}});
    // Layers go bottom first, so the bag handles and the blackboard's legs precede the bodies that
    // cover their ends.
    return {
        {"cushion",
         {{Box({0, 0}, {0.72f, 0.62f}, 0.22f), Colour(Coral)},
          {Circle({0, 0}, 0.09f), Colour(Cherry)}},
         0,
         false,
         true},
        {"tote bag",
         {{Circle({0, 0.32f}, 0.38f).Band(0.06f) & HalfPlane({0, 0.2f}, {0, 1}), Colour(Chocolate)},
          {Box({0, -0.22f}, {0.6f, 0.5f}, 0.06f), Colour(Sand)}},
         0,
         false,
         false},
        {"handbag",
         {{Circle({0, 0.2f}, 0.32f).Band(0.05f) & HalfPlane({0, 0.1f}, {0, 1}), Colour(Plum)},
          {Polygon({{-0.55f, 0.15f}, {-0.7f, -0.6f}, {0.7f, -0.6f}, {0.55f, 0.15f}}),
           Colour(HotPink)}},
         6,
         true,
         false},
        {"blackboard",
         {{Capsule({-0.45f, -0.3f}, {-0.6f, -0.85f}, 0.05f) |
               Capsule({0.45f, -0.3f}, {0.6f, -0.85f}, 0.05f),
           Colour(Caramel)},
          {Box({0, 0.1f}, {0.8f, 0.6f}, 0.05f), Colour(Caramel)},
          {Box({0, 0.1f}, {0.68f, 0.48f}), Colour(Forest)}},
         10,
         false,
         false},
        {"sweater", {{sleeves, Colour(Lavender)}}, 14, true, false},
        {"t-shirt", {{shirt, Colour(Sky)}}, 18, false, false},
    };
}

/// What one material of a dress-up item looks like: a yarn swatch, or a skin tone (with the
/// face drawn on it for a skin's face material).
struct Look {
    Rgb colour;
    // Makes Swatch paint a 64-pixel face instead of the 16-pixel weave. It defaults to false, so a
    // look given only a colour is a plain one.
    bool face = false;
};

struct Outfit {
    // Name and slot point at string literals, so copying or returning an Outfit leaves them valid.
    const char* name;
    // Written out as dressUpItemClass; the table uses Hair, Btm, Top and Skin.
    const char* slot;
    std::vector<Layer> icon;
    /// One for hair, bottoms and tops; a skin has the body's, then the face's.
    std::vector<Look> materials;
    int levelCount;
    bool video;
    bool owned;
};

Look YarnLook(Yarn y) {
    return {Colour(y)};
}

std::vector<Outfit> Outfits() {
    Shape hair = Ellipse({0, 0.1f}, {0.62f, 0.66f}) - Ellipse({0, -0.12f}, {0.4f, 0.44f});
    Shape face = Circle({0, -0.05f}, 0.45f);
    Shape features = Circle({-0.16f, 0.0f}, 0.05f) | Circle({0.16f, 0.0f}, 0.05f) |
                     (Circle({0, -0.1f}, 0.14f).Band(0.02f) & HalfPlane({0, -0.14f}, {0, -1}));
    Shape skirt = Polygon({{-0.32f, 0.5f}, {-0.65f, -0.6f}, {0.65f, -0.6f}, {0.32f, 0.5f}});
    Shape trousers = Polygon({{-0.4f, 0.6f},
                              {-0.46f, -0.8f},
                              {-0.12f, -0.8f},
                              {0, 0.1f},
                              {0.12f, -0.8f},
                              {0.46f, -0.8f},
                              {0.4f, 0.6f}});
    Shape shorts = Polygon({{-0.42f, 0.5f},
                            {-0.52f, -0.3f},
                            {-0.08f, -0.3f},
                            {0, 0.0f},
                            {0.08f, -0.3f},
                            {0.52f, -0.3f},
                            {0.42f, 0.5f}});
    Shape top = TeeShirt();
    Shape stripes = Nothing();
    // Gives five bars, at -0.55, -0.31, -0.07, 0.17 and 0.41; the next, at 0.65, is past the
    // limit. They span the full width and are cut to the shirt where the striped top intersects
    // them with it.
    for (float y = -0.55f; y < 0.5f; y += 0.24f) {
        stripes = stripes | Box({0, y}, {1, 0.05f});
    }
    Shape buttons =
        Circle({0, 0.2f}, 0.05f) | Circle({0, -0.1f}, 0.05f) | Circle({0, -0.4f}, 0.05f);
    Shape bun = Circle({0, 0.72f}, 0.2f) | hair;
    Shape braid = hair | Capsule({0.45f, -0.1f}, {0.55f, -0.8f}, 0.1f);
    // Holds the face shapes by reference, so it may be used only within this function. The second
    // material has the same tone with the face flag set, giving the body-then-face order that a
    // skin needs.
    auto skin = [&](const char* name, Rgb tone, int levelCount, bool video, bool owned) {
        return Outfit{name,
                      "Skin",
                      {{face, tone}, {features, Rgb{70, 60, 66}}},
                      {{tone}, {tone, true}},
                      levelCount,
                      video,
                      owned};
    };
    // Each class starts with one item owned by default at level count 0. No two of the items not
    // owned at the start share a level count, the exhibits included; a new entry needs a free
    // number to keep it so.
    return {
        {"hair bob", "Hair", {{hair, Colour(Chocolate)}}, {YarnLook(Chocolate)}, 0, false, true},
        {"hair curls",
         "Hair",
         {{hair.Grow(0.06f), Colour(Tangerine)}},
         {YarnLook(Tangerine)},
         2,
         false,
         false},
        {"hair bun", "Hair", {{bun, Colour(Charcoal)}}, {YarnLook(Charcoal)}, 8, true, false},
        {"hair braid", "Hair", {{braid, Colour(Butter)}}, {YarnLook(Butter)}, 15, false, false},
        {"denim skirt", "Btm", {{skirt, Colour(Ocean)}}, {YarnLook(Ocean)}, 0, false, true},
        {"check trousers", "Btm", {{trousers, Colour(Stone)}}, {YarnLook(Stone)}, 4, false, false},
        {"pleated skirt", "Btm", {{skirt, Colour(Cherry)}}, {YarnLook(Cherry)}, 11, true, false},
        {"sporty shorts", "Btm", {{shorts, Colour(Teal)}}, {YarnLook(Teal)}, 19, false, false},
        {"plain tee", "Top", {{top, Colour(Cream)}}, {YarnLook(Cream)}, 0, false, true},
        {"striped top",
         "Top",
         {{top, Colour(Navy)}, {top & stripes, Colour(Cream)}},
         {YarnLook(Navy)},
         5,
         false,
         false},
        {"sunny hoodie",
         "Top",
         {{top.Grow(0.04f), Colour(Sunflower)}},
         {YarnLook(Sunflower)},
         12,
         true,
         false},
        {"cosy cardigan",
         "Top",
         {{top, Colour(Leaf)}, {buttons, Colour(Cream)}},
         {YarnLook(Leaf)},
         20,
         true,
         false},
        skin("skin light", Rgb{246, 214, 190}, 0, false, true),
        skin("skin warm", Rgb{214, 162, 122}, 1, false, false),
        skin("skin deep", Rgb{140, 92, 62}, 7, false, false),
        skin("skin rosy", Rgb{240, 190, 176}, 16, true, false),
    };
}

/// Writes the icon pair of a reward and returns the fields common to every reward item.
/// `levelCount`: the settlement asks for the rewards due at the number of levels completed before
/// the one just played, so a reward at 0 is offered at the end of the first level.
json ItemFields(ContentWriter& out, const std::string& name, const std::vector<Layer>& icon,
                int levelCount, bool video, bool owned, const char* type) {
    // The item's JSON carries the same strings that the images are written under, so a change to
    // the path here reaches both.
    std::string path = ResourcePath("RewardCase/Icons/" + name);
    out.Png(path, Paint(icon, kIconSize));
    out.Png(path + "_white", Silhouette(icon, kIconSize));
    // Each inner pair begins with a string, which makes nlohmann::json build an object rather than
    // an array.
    return {{"itemIcon", path},
            {"itemIcon_white", path + "_white"},
            {"condition_levelCount", levelCount},
            {"unlockRV", video},
            {"itemName", name},
            {"defaultUnlock", owned},
            {"itemType", type}};
}

json ColourJson(Rgb c) {
    // Scales 0..255 to 0..1 with full opacity, so a channel of 214 becomes about 0.839.
    return json::array({c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0});
}

/// A material's texture: a small swatch of yarn, or of skin with the face drawn on it.
Image Swatch(const Look& look) {
    if (look.face) {
        Shape eyes = Ellipse({-0.36f, 0.1f}, {0.1f, 0.14f}) | Ellipse({0.36f, 0.1f}, {0.1f, 0.14f});
        Shape cheeks = Circle({-0.55f, -0.25f}, 0.16f) | Circle({0.55f, -0.25f}, 0.16f);
        Shape smile = Circle({0, -0.2f}, 0.26f).Band(0.04f) & HalfPlane({0, -0.28f}, {0, -1});
        // The box spans the whole plane, and even the border pixels' centres lie half a pixel
        // inside it, which counts as full coverage. The swatch is therefore opaque throughout.
        return Paint({{Box({0, 0}, {1, 1}), look.colour},
                      {cheeks, Rgb{236, 150, 150}},
                      {eyes | smile, Rgb{70, 60, 66}}},
                     64);
    }
    Rgb c = look.colour;
    // Filling with 255 sets alpha to opaque in advance; the loop below writes only red, green and
    // blue.
    Image image{16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)};
    for (int i = 0; i < 16 * 16; ++i) {
        // Darkens the pixels whose column and row add up to a multiple of 4. Pixel 19 is column 3,
        // row 1, so it is darkened. The diagonals repeat every 4 pixels, which divides 16, so the
        // pattern continues across the edges when tiled.
        int shade = ((i % 16) + (i / 16)) % 4 == 0 ? -12 : 0;
        // Keeps a channel below 12 from wrapping round to a bright value in the cast. No upper
        // limit is needed because the shade is never positive.
        image.rgba[i * 4 + 0] = static_cast<uint8_t>(std::max(0, c.r + shade));
        image.rgba[i * 4 + 1] = static_cast<uint8_t>(std::max(0, c.g + shade));
        image.rgba[i * 4 + 2] = static_cast<uint8_t>(std::max(0, c.b + shade));
    }
    return image;
}

// Needs at least as many exhibits as there are type names, since the type index is used on both
// without a check.
void WritePhotoCards(ContentWriter& out, const std::vector<Reward>& exhibits) {
    for (size_t type = 0; type < kExhibitTypes.size(); ++type) {
        std::string name = kExhibitTypes[type];
        // The cast relies on the enum's values starting at 0 and following the order of
        // kExhibitTypes.
        std::string frame = ContentPaths::PhotoCardFrame(static_cast<ExhibitItemType>(type));
        // A white card with a window for the photograph and the object's icon below it.
        std::vector<Layer> layers{
            {Box({0, 0}, {0.8f, 0.95f}, 0.08f) - Box({0, 0.14f}, {0.68f, 0.68f}, 0.03f),
             Rgb{252, 250, 246}}};
        for (const Layer& layer : exhibits[type].icon) {
            // Shrinks the icon to 0.12 of its size round (0, -0.78), between the window's bottom
            // at -0.54 and the card's at -0.95. The card point (0.06, -0.78) reads the icon at
            // (0.5, 0). Multiplying the result by 0.12 turns it back into a card distance, without
            // which the edges would be anti-aliased at the wrong width. The shape is captured by
            // value because the layer outlives this pass of the loop.
            Shape small(
                [s = layer.shape](vec2 p) { return s((p - vec2(0, -0.78f)) / 0.12f) * 0.12f; });
            layers.push_back({small, layer.colour});
        }
        out.Png(frame, Paint(layers, 512));
        // The six entries of a type share one frame picture and differ only in ID and path, as in
        // PhotoCase/baozhen/PhotoCase_baozhen_0.
        for (int pose = 0; pose < 6; ++pose) {
            out.Json("PhotoCase/" + name + "/PhotoCase_" + name + "_" + std::to_string(pose),
                     {{"type", "PhotoCase"},
                      {"exhibitItemType", name},
                      {"ID", pose},
                      {"rawImage", frame},
                      {"img_bg", json::array({1.0, 1.0, 1.0, 1.0})}});
        }
    }
}

} // namespace

void WriteRewards(ContentWriter& out) {
    std::vector<Reward> exhibits = ExhibitRewards();
    json stencils = json::array();
    for (size_t i = 0; i < exhibits.size(); ++i) {
        const Reward& r = exhibits[i];
        stencils.push_back(
            ItemFields(out, r.name, r.icon, r.levelCount, r.video, r.owned, "ExhibitStencil"));
        std::string config = std::string("ExhibitItemConfig/") + kExhibitTypes[i];
        // Reads the icon path back from the item just appended, so this must come after the push
        // above.
        out.Json(config, {{"type", "ExhibitItemConfig"},
                          {"uISprite", stencils.back()["itemIcon"]},
                          {"exhibitItemType", kExhibitTypes[i]}});
    }
    json dressUps = json::array();
    for (const Outfit& o : Outfits()) {
        json item = ItemFields(out, o.name, o.icon, o.levelCount, o.video, o.owned, "DressUpItem");
        item["dressUpItemClass"] = o.slot;
        // Set explicitly so that an outfit without materials would still get an empty array rather
        // than no field.
        item["materials"] = json::array();
        for (size_t m = 0; m < o.materials.size(); ++m) {
            // The index keeps a skin's two swatches apart: skin_light_0 is the body's and
            // skin_light_1 the face's.
            std::string swatch = ResourcePath("RewardCase/Materials/" + std::string(o.name) + "_" +
                                              std::to_string(m));
            out.Png(swatch, Swatch(o.materials[m]));
            // The colour tints the model's light layer; the texture is the cloth's swatch.
            item["materials"].push_back(
                {{"color", ColourJson(o.materials[m].colour)}, {"mainTexture", swatch}});
        }
        dressUps.push_back(item);
    }
    out.Json("RewardCase/RewardCase",
             {{"type", "RewardCase"}, {"exhibitItemList", stencils}, {"dressUpItems", dressUps}});
    WritePhotoCards(out, exhibits);
}

} // namespace pc::content
