/*
 * Builds ten small pictures from signed distance shapes, each as a name and a list of shape and
 * colour pairs. The lists run from back to front, so parts that must show, such as eyes, come
 * last, and edges that must not show are tucked under a later layer. Coordinates have y up and fit
 * within -1..1. The builders share no state, and SecondGroupMotifs gathers their results.
 */
#include <cmath>

#include "content/generator/Motif.h"

namespace pc::content {
namespace {

using glm::vec2;

Motif SunMotif() {
    // The smile is a thin ring cut to the part below y = -0.06; the ring's bottom is at y = -0.18,
    // so only a shallow arc is left.
    Shape face = Circle({-0.17f, 0.12f}, 0.045f) | Circle({0.17f, 0.12f}, 0.045f) |
                 (Circle({0, 0.04f}, 0.22f).Band(0.025f) & HalfPlane({0, -0.06f}, {0, -1}));
    // The star's inner corners lie at 0.52, just outside the disc's 0.5, so a thin orange rim
    // joins the rays.
    return {"sun",
            {{Star({0, 0}, 0.84f, 0.52f, 12), Tangerine},
             {Circle({0, 0}, 0.5f), Sunflower},
             {Circle({-0.27f, -0.08f}, 0.08f) | Circle({0.27f, -0.08f}, 0.08f), Coral},
             {face, Charcoal}}};
}

Motif CloudMotif() {
    // The box and the left circle both reach down to y = -0.24, which gives the puffs one flat
    // base.
    Shape cloud = Circle({-0.36f, 0.06f}, 0.3f) | Circle({0.04f, 0.26f}, 0.4f) |
                  Circle({0.4f, 0.06f}, 0.28f) | Box({0.02f, -0.07f}, {0.66f, 0.17f}, 0.17f);
    Shape drops = Nothing();
    for (float x : {-0.38f, 0.02f, 0.42f}) {
        // The triangle's base, 0.075 to each side, fits inside the circle at y = -0.6 (about 0.077
        // to each side), so the drop's outline has no step.
        drops = drops | Circle({x, -0.62f}, 0.08f) |
                Polygon({{x - 0.075f, -0.6f}, {x, -0.42f}, {x + 0.075f, -0.6f}});
    }
    Shape eyes = Capsule({-0.16f, 0.08f}, {-0.16f, 0.14f}, 0.035f) |
                 Capsule({0.2f, 0.08f}, {0.2f, 0.14f}, 0.035f);
    return {"cloud",
            {{drops, Ocean},
             {cloud, Cream},
             {Circle({-0.3f, -0.04f}, 0.07f) | Circle({0.34f, -0.04f}, 0.07f), Blush},
             {eyes, Charcoal}}};
}

Motif TreeMotif() {
    Shape canopy = Circle({0, 0.3f}, 0.44f) | Circle({-0.36f, 0.08f}, 0.3f) |
                   Circle({0.36f, 0.08f}, 0.3f) | Circle({0, 0.0f}, 0.32f);
    Shape apples = Circle({-0.3f, 0.18f}, 0.07f) | Circle({0.12f, 0.42f}, 0.07f) |
                   Circle({0.34f, 0.02f}, 0.07f) | Circle({-0.06f, 0.02f}, 0.07f);
    // The trunk runs from y = -0.76, the middle of the grass, up to -0.08, which is behind the
    // canopy's lower edge at -0.32. The canopy must therefore come after it.
    return {"tree",
            {{Ellipse({0, -0.76f}, {0.62f, 0.1f}), Lime},
             {Box({0, -0.42f}, {0.11f, 0.34f}, 0.03f), Chocolate},
             {canopy, Leaf},
             {apples, Cherry}}};
}

Motif RainbowMotif() {
    vec2 c{0, -0.32f};
    Shape top = HalfPlane(c, {0, 1});
    // Each band's inner radius is the next one's outer radius, so the 0.13 wide stripes meet
    // without gaps. Change a radius in both places.
    auto arc = [&](float outer, float inner) {
        return (Circle(c, outer) - Circle(c, inner)) & top;
    };
    // These puffs hide most of the bands' flat cut ends at y = -0.32, so they are painted last.
    Shape clouds = Circle({-0.56f, -0.34f}, 0.15f) | Circle({-0.38f, -0.36f}, 0.12f) |
                   Circle({-0.72f, -0.38f}, 0.11f) | Circle({0.56f, -0.34f}, 0.15f) |
                   Circle({0.38f, -0.36f}, 0.12f) | Circle({0.72f, -0.38f}, 0.11f);
    return {"rainbow",
            {{arc(0.82f, 0.69f), Cherry},
             {arc(0.69f, 0.56f), Tangerine},
             {arc(0.56f, 0.43f), Sunflower},
             {arc(0.43f, 0.3f), Leaf},
             {arc(0.3f, 0.17f), Ocean},
             {clouds, Cream}}};
}

Motif StrawberryMotif() {
    // The triangle's upper corners are about 0.536 from the circle's centre, inside its radius of
    // 0.55, so they don't stick out at the sides.
    Shape body =
        Circle({0, 0.02f}, 0.55f) | Polygon({{-0.53f, -0.06f}, {0, -0.8f}, {0.53f, -0.06f}});
    body = body & HalfPlane({0, 0.46f}, {0, -1});
    Shape seeds = Nothing();
    for (vec2 s : {vec2(-0.3f, 0.2f), vec2(0, 0.26f), vec2(0.3f, 0.2f), vec2(-0.15f, -0.04f),
                   vec2(0.15f, -0.04f), vec2(-0.36f, -0.1f), vec2(0.36f, -0.1f), vec2(0, -0.28f),
                   vec2(-0.18f, -0.45f), vec2(0.18f, -0.45f)}) {
        seeds = seeds | Ellipse(s, {0.03f, 0.05f});
    }
    // The leaf star is cut off below y = 0.3, which shortens its two lower tips and keeps them
    // from reaching far down the fruit.
    return {"strawberry",
            {{Capsule({0, 0.5f}, {0.06f, 0.82f}, 0.04f), Forest},
             {body, Cherry},
             {seeds, Butter},
             {Star({0, 0.46f}, 0.36f, 0.12f, 5, 90) & HalfPlane({0, 0.3f}, {0, 1}), Leaf}}};
}

Motif UmbrellaMotif() {
    vec2 c{0, 0.08f};
    // A scalloped hem: arcs cut upward between the rib tips.
    Shape canopy = Circle(c, 0.74f) & HalfPlane(c - vec2(0, 0.1f), {0, 1});
    // Cuts four scallops, at x = -0.555, -0.185, 0.185 and 0.555. The limit of 0.6 is far from
    // both the last centre and the next step at 0.925, so float rounding can't change the count.
    // The radius of 0.2 is just over half the 0.37 spacing, so neighbouring cuts meet in a point.
    for (float x = -0.555f; x < 0.6f; x += 0.37f) {
        canopy = canopy - Circle({x, c.y - 0.16f}, 0.2f);
    }
    Shape panels = Nothing();
    // Of five 36 degree wedges this takes the second and fourth: 36 to 72 and 108 to 144 degrees.
    // They reach 2 units out, well past the canopy, and are trimmed by intersecting with it below.
    for (int i = 1; i < 5; i += 2) {
        float a0 = glm::radians(180.0f * i / 5), a1 = glm::radians(180.0f * (i + 1) / 5);
        panels = panels | Polygon({c, c + 2.0f * vec2(std::cos(a0), std::sin(a0)),
                                   c + 2.0f * vec2(std::cos(a1), std::sin(a1))});
    }
    // The hook is the lower half of a ring whose left side is at x = 0, where the shaft ends. Its
    // band half-width equals the shaft's radius of 0.035, so the two join evenly.
    Shape handle = Capsule(c, {0, -0.62f}, 0.035f) |
                   (Circle({0.13f, -0.62f}, 0.13f).Band(0.035f) & HalfPlane({0, -0.62f}, {0, -1})) |
                   Circle({0, 0.85f}, 0.045f);
    Shape drops = Ellipse({-0.6f, -0.45f}, {0.05f, 0.09f}) |
                  Ellipse({0.55f, -0.3f}, {0.05f, 0.09f}) |
                  Ellipse({-0.35f, -0.75f}, {0.05f, 0.09f});
    return {"umbrella",
            {{handle, Chocolate}, {canopy, Cherry}, {canopy & panels, Butter}, {drops, Sky}}};
}

Motif CatFaceMotif() {
    // Only the left ear is given; Mirrored adds the right one.
    Shape ears = Polygon({{-0.58f, 0.08f}, {-0.5f, 0.76f}, {-0.1f, 0.42f}}).Mirrored();
    Shape head = Ellipse({0, -0.06f}, {0.6f, 0.52f}) | ears;
    // The second triangle is the nose, joined here because it shares the ears' pink. It lies
    // within the muzzle, so this layer must follow the cream one.
    Shape innerEars = Polygon({{-0.46f, 0.28f}, {-0.44f, 0.6f}, {-0.22f, 0.42f}}).Mirrored() |
                      Polygon({{-0.07f, -0.12f}, {0.07f, -0.12f}, {0, -0.2f}});
    Shape stripes = Box({0, 0.34f}, {0.035f, 0.12f}, 0.03f) |
                    Box({-0.14f, 0.32f}, {0.03f, 0.09f}, 0.03f, 15).Mirrored();
    Shape eyes = Ellipse({-0.22f, 0.06f}, {0.07f, 0.1f}).Mirrored();
    return {"cat",
            {{head, Tangerine},
             {stripes, Caramel},
             {Ellipse({0, -0.26f}, {0.27f, 0.17f}), Cream},
             {innerEars, Pink},
             {eyes, Charcoal}}};
}

Motif ButterflyMotif() {
    // Mirroring also reverses the tilt: the left wing's 20 degrees becomes -20 on the right.
    Shape upper = Ellipse({-0.38f, 0.24f}, {0.36f, 0.3f}, 20).Mirrored();
    Shape lower = Ellipse({-0.3f, -0.3f}, {0.26f, 0.22f}, -25).Mirrored();
    Shape spots =
        Circle({-0.44f, 0.3f}, 0.1f).Mirrored() | Circle({-0.32f, -0.34f}, 0.07f).Mirrored();
    // The antennae start on the axis at y = 0.38, so both mirrored halves spring from the top of
    // the body.
    Shape body = Capsule({0, -0.52f}, {0, 0.38f}, 0.07f) |
                 Capsule({0, 0.38f}, {-0.2f, 0.72f}, 0.022f).Mirrored() |
                 Circle({-0.2f, 0.72f}, 0.045f).Mirrored();
    return {"butterfly", {{lower, Lavender}, {upper, Violet}, {spots, Butter}, {body, Charcoal}}};
}

Motif IceCreamMotif() {
    Shape cone = Polygon({{-0.3f, -0.05f}, {0, -0.86f}, {0.3f, -0.05f}});
    Shape waffle = Nothing();
    // Each pass adds two crossing bars that rise 0.7 over a width of 1. They overrun the cone and
    // are trimmed by waffle & cone. A pass at t = 0.5 would add nothing, since within the cone's
    // width its bars stay near or above y = 0.14 and the cone ends at -0.05.
    for (float t = -0.3f; t < 0.5f; t += 0.2f) {
        waffle = waffle | Capsule({-0.5f, t - 0.5f}, {0.5f, t + 0.2f}, 0.018f) |
                 Capsule({0.5f, t - 0.5f}, {-0.5f, t + 0.2f}, 0.018f);
    }
    return {"ice cream",
            {{cone, Caramel},
             {waffle & cone, Chocolate},
             {Circle({0, 0.12f}, 0.34f), Pink},
             {Circle({0, 0.48f}, 0.26f), Mint},
             {Circle({0.05f, 0.78f}, 0.08f), Cherry}}};
}

Motif HouseMotif() {
    // The roof follows the chimney and walls to cover their ends: the walls reach y = 0.08, above
    // the eaves at 0.02, and the chimney starts at 0.28, under the slope.
    return {"house",
            {{Box({0.36f, 0.46f}, {0.07f, 0.18f}), Stone},
             {Box({0, -0.32f}, {0.5f, 0.4f}), Sand},
             {Polygon({{-0.72f, 0.02f}, {0, 0.72f}, {0.72f, 0.02f}}), Cherry},
             {Box({0, -0.52f}, {0.12f, 0.2f}, 0.05f), Chocolate},
             {Box({-0.3f, -0.22f}, {0.1f, 0.1f}, 0.02f) | Box({0.3f, -0.22f}, {0.1f, 0.1f}, 0.02f),
              Sky}}};
}

} // namespace

// Every call builds the shapes anew and returns them in this order.
std::vector<Motif> SecondGroupMotifs() {
    return {SunMotif(),      CloudMotif(),   TreeMotif(),      RainbowMotif(),  StrawberryMotif(),
            UmbrellaMotif(), CatFaceMotif(), ButterflyMotif(), IceCreamMotif(), HouseMotif()};
}

} // namespace pc::content
