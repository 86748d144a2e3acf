#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace pc {

class Texture2D;
class Transform;

/// A keyboard rig that turns the opaque pixels of a texture into a route and runs an object
/// along it: A walks the texture from its first opaque pixel to neighbouring ones and maps the
/// walk onto a `length`-sided square of the ground whose corner is the world origin; while C is
/// held the object follows the route in an endless loop, and it stops where it is when C is
/// let go.
class CutTest : public Component {
public:
    /// The object moved along the route; can be empty (the route is built, nothing moves).
    Ref<Transform> player;
    /// How far ahead along the route the player looks, as a share of the route.
    float lookAhead = 0.001f;
    /// The source picture, read when the object is created: pixels with alpha above 0.1 make
    /// the route. Can be null (nothing is built, logged).
    std::shared_ptr<Texture2D> texture2D;
    /// Side of the ground square the texture is mapped onto, in world units.
    float length = 10;
    /// The walk in order, as (column, row) with row 0 the texture's bottom row; written by the
    /// walk only.
    std::vector<glm::ivec2> pixelPath;

    /// Builds the walk, the world route and the paused route animation.
    void PrintPixelPath();
    /// The first route pixel, scanning columns left to right and each column bottom to top;
    /// (0, 0) when there is none. It becomes the walk's current pixel when found.
    glm::ivec2 GetStartPixel();
    /// Takes one step to the first unvisited route pixel next to the current one (above, right,
    /// below, left); false when there is none.
    bool SearchPixelPath();
    /// Whether the pixel's alpha is above 0.1.
    bool CheckPixelSuitable(int col, int row) const;
    /// Makes the endless, paused animation of the player along the route.
    void PlayerMove();

protected:
    void Awake() override;
    void Update() override;

private:
    bool InTexture(int col, int row) const;
    void Visit(glm::ivec2 pixel);

    int height_Pixel = 0;
    int width_Pixel = 0;
    /// World units per pixel column and row.
    float dCol = 0;
    float dRow = 0;
    int curCol = 0;
    int curRow = 0;
    Tween cutTween;
    std::vector<glm::vec3> knifePath;
    bool _hasCreate = false;
    /// The neighbour steps, paired by index: (0, +1), (+1, 0), (0, -1), (-1, 0).
    static constexpr std::array<int, 4> directionCol_4{0, 1, 0, -1};
    static constexpr std::array<int, 4> directionRow_4{1, 0, -1, 0};
    /// The pixels already in pixelPath, one flag per pixel (row-major), so a step is a lookup
    /// rather than a search of the walk so far.
    std::vector<bool> visited_;
};

} // namespace pc
