#pragma once

#include <array>
#include <string>

#include "engine/math/Math.h"
#include "game/flow/ContentPaths.h"
#include "game/flow/ExhibitItemType.h"

namespace pc {

/// Where a display object carries the printed rug, in the object sprite's own square (-1 to 1,
/// y up), shared by the content generator (which draws the face's mask and light) and the print
/// (which warps the rug onto it).
struct ExhibitPrintFace {
    /// Corners of the face, bottom-left, bottom-right, top-right, top-left: the rug's corners land
    /// here, so a tapering bag face tapers the rug with it.
    std::array<glm::vec2, 4> corners;
    /// How far a puffed face swells toward the viewer: its middle is drawn larger, its edges
    /// foreshortened. 0 is flat.
    float dome = 0;
    /// The same swell across the width only, for a face curving round a body.
    float wrap = 0;
};

/// The faces by ExhibitItemType: cushion, tote, handbag, blackboard, sweater, tee.
inline constexpr std::array<ExhibitPrintFace, 6> kExhibitPrintFaces{{
    {{{{-0.64f, -0.62f}, {0.64f, -0.62f}, {0.64f, 0.62f}, {-0.64f, 0.62f}}}, 0.22f, 0},
    {{{{-0.6f, -0.76f}, {0.6f, -0.76f}, {0.55f, 0.22f}, {-0.55f, 0.22f}}}, 0.06f, 0.08f},
    {{{{-0.46f, -0.74f}, {0.46f, -0.74f}, {0.46f, 0.06f}, {-0.46f, 0.06f}}}, 0.08f, 0.1f},
    {{{{-0.56f, -0.4f}, {0.56f, -0.4f}, {0.56f, 0.64f}, {-0.56f, 0.64f}}}, 0, 0},
    {{{{-0.44f, -0.66f}, {0.44f, -0.66f}, {0.44f, 0.3f}, {-0.44f, 0.3f}}}, 0.04f, 0.16f},
    {{{{-0.44f, -0.66f}, {0.44f, -0.66f}, {0.44f, 0.3f}, {-0.44f, 0.3f}}}, 0.04f, 0.16f},
}};

inline const ExhibitPrintFace& PrintFaceOf(ExhibitItemType type) {
    return kExhibitPrintFaces[static_cast<size_t>(type)];
}

/// The face picture of a display object ("Stage/Display/heiban_face"), the size of its sprite:
/// alpha is where the print may show (inside the face, clear of seams and rims), RGB the light
/// on the object, 200 grey leaving the rug's colour as it is.
inline std::string ExhibitFacePath(ExhibitItemType type) {
    return std::string(ContentPaths::kDisplayObjects[static_cast<size_t>(type)]) + "_face";
}

/// The soft shadow a display object casts on the floor: a flat ellipse, tinted when drawn.
inline constexpr const char* kExhibitShadowPath = "Stage/Display/shadow";

/// The grey of the face picture that leaves the rug's colour unchanged.
inline constexpr int kExhibitFaceNeutralLight = 200;

} // namespace pc
