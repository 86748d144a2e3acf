#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/flow/ExhibitItemType.h"

// Resource paths of the sprites the content generator draws, shared by the generator (which
// writes them) and the game (which loads them), so the two cannot drift apart.
namespace pc::ContentPaths {

// The tufting cursor: the dot at the gun's tip, the ring around it (both tinted with the yarn),
// and the two layers of the ring that fills while the finger holds still.
inline constexpr const char* kCursorDot = "UI/Sprites/Cursor/dot";
inline constexpr const char* kCursorFrame = "UI/Sprites/Cursor/frame";
inline constexpr const char* kCursorProgressColor = "UI/Sprites/Cursor/progress_color";
inline constexpr const char* kCursorProgressWhite = "UI/Sprites/Cursor/progress_white";

// The tools and the tufting frame that falls away after the cut.
inline constexpr const char* kGun = "Stage/Tools/gun";
/// The gun's needle, on a canvas of the gun's size and place, drawn apart so that it can move.
inline constexpr const char* kGunNeedle = "Stage/Tools/gun_needle";
inline constexpr const char* kKnife = "Stage/Tools/knife";
inline constexpr const char* kRazor = "Stage/Tools/razor";
inline constexpr const char* kFrame = "Stage/Tools/frame";
/// The exhibit stage's backdrop, portrait.
inline constexpr const char* kBackdrop = "Stage/backdrop";

/// The flat objects a finished rug is shown on, by ExhibitItemType.
inline constexpr std::array<const char*, 6> kDisplayObjects{
    "Stage/Display/baozhen", "Stage/Display/bao2",  "Stage/Display/bao1",
    "Stage/Display/heiban",  "Stage/Display/yifu1", "Stage/Display/yifu2"};

/// The model's layers, back to front. Every layer of a pose has the same size and placement, so
/// they stack; the layers are drawn light to be tinted by the worn item's material.
inline constexpr std::array<const char*, 5> kModelParts{"skin", "face", "bottom", "top", "hair"};
inline constexpr int kModelPoseCount = 6;
/// "Model/<pose>/<part>", pose 0 to 5, part one of kModelParts.
inline std::string ModelPart(int pose, std::string_view part) {
    return "Model/" + std::to_string(pose) + "/" + std::string(part);
}

// Money, marks and badges.
inline constexpr const char* kCoin = "UI/Sprites/Icons/coin";
inline constexpr const char* kLock = "UI/Sprites/Icons/lock";
inline constexpr const char* kTick = "UI/Sprites/Icons/tick";
inline constexpr const char* kVideoBadge = "UI/Sprites/Icons/video";
inline constexpr const char* kStarBadge = "UI/Sprites/Icons/badge_star";
inline constexpr const char* kNewBadge = "UI/Sprites/Icons/badge_new";

// The celebration: rays that turn behind a reward and a soft round glow, both white to tint.
inline constexpr const char* kRays = "UI/Sprites/Effects/rays";
inline constexpr const char* kGlow = "UI/Sprites/Effects/glow";

// Buttons: white ones to tint, and the two coloured claim buttons (video, coins).
inline constexpr const char* kButtonRound = "UI/Sprites/Buttons/round";
inline constexpr const char* kButtonPill = "UI/Sprites/Buttons/pill";
inline constexpr const char* kButtonGreen = "UI/Sprites/Buttons/pill_green";
inline constexpr const char* kButtonOrange = "UI/Sprites/Buttons/pill_orange";

// Panel backgrounds: rounded rectangles whose corners fit in the outer kPanelBorder pixels, so
// they stretch as nine slices.
inline constexpr const char* kPanel = "UI/Sprites/Panels/panel";
inline constexpr const char* kPanelDark = "UI/Sprites/Panels/panel_dark";
inline constexpr int kPanelBorder = 48;

// The dress-up panel: a white icon per clothing class (hair, bottom, top, skin) to tint, the
// white frame around the worn item (nine-sliced by kPanelBorder) and the back arrow.
inline constexpr std::array<const char*, 4> kDressUpTabIcons{
    "UI/Sprites/DressUp/tab_hair", "UI/Sprites/DressUp/tab_bottom", "UI/Sprites/DressUp/tab_top",
    "UI/Sprites/DressUp/tab_skin"};
inline constexpr const char* kDressUpFrame = "UI/Sprites/DressUp/frame";
inline constexpr const char* kBackArrow = "UI/Sprites/Icons/back";

/// The background picture of a photo card for one exhibit object.
inline std::string PhotoCardFrame(ExhibitItemType type) {
    std::string name(kExhibitItemTypeNames[static_cast<size_t>(type)]);
    return "PhotoCase/" + name + "/Frame_" + name;
}

} // namespace pc::ContentPaths
