/*
 * Defines ten pictures as named lists of areas, each a shape paired with a colour. Shapes are
 * placed on a square running from -1 to 1 with y upwards, and are combined by union, intersection
 * and difference. Areas may overlap, and the knife outline is drawn round all of them together, so
 * a detail that sticks out of the main shape changes the outline too.
 */
#include "content/generator/Motif.h"

namespace pc::content {
namespace {

using glm::vec2;

Motif HeartMotif() {
    return {"heart",
            {{Heart({0, 0.05f}, 0.72f), Cherry},
             {Heart({0, 0.1f}, 0.4f), Pink},
             {Ellipse({-0.42f, 0.36f}, {0.12f, 0.07f}, 40), Blush}}};
}

Motif StarMotif() {
    return {"star",
            {{Star({0, -0.04f}, 0.82f, 0.36f, 5), Sunflower},
             {Star({0, -0.04f}, 0.46f, 0.2f, 5), Butter},
             {Circle({0, -0.04f}, 0.1f), Tangerine}}};
}

Motif AppleMotif() {
    // The two circles dip to about y = 0.39 where they meet, so the stem's foot at 0.36 is sunk in
    // the body.
    Shape body = Circle({-0.22f, -0.08f}, 0.52f) | Circle({0.22f, -0.08f}, 0.52f) |
                 Ellipse({0, -0.3f}, {0.5f, 0.42f});
    return {"apple",
            {{Capsule({0, 0.36f}, {0.08f, 0.72f}, 0.05f), Chocolate},
             {body, Cherry},
             {Ellipse({0.28f, 0.62f}, {0.22f, 0.09f}, 25), Leaf},
             {Ellipse({-0.4f, 0.1f}, {0.08f, 0.17f}, 20), Coral}}};
}

Motif MoonMotif() {
    Shape stars = Star({0.46f, -0.32f}, 0.15f, 0.06f, 5) | Star({0.42f, 0.44f}, 0.1f, 0.04f, 5) |
                  Star({-0.05f, -0.55f}, 0.08f, 0.035f, 5);
    // The cutting circle reaches past the edge of the first (0.37 + 0.52 > 0.6), which opens a
    // crescent instead of a hole. The stars stay within the navy disc, so the outline is a plain
    // circle.
    return {"moon",
            {{Circle({0, 0}, 0.84f), Navy},
             {Circle({-0.12f, 0.02f}, 0.6f) - Circle({0.2f, 0.2f}, 0.52f), Butter},
             {stars, Sunflower}}};
}

Motif LeafMotif() {
    // The overlap of the circles is an upright lens with tips about 0.76 from the centre, leaned
    // 35 degrees to lie along the rib. The half plane's edge runs along (0.7, 1), nearly the rib's
    // own direction, so the colours part at the rib. The rib's lower end, 0.86 out, passes the tip
    // as a stalk.
    Shape blade = (Circle({-0.38f, 0}, 0.85f) & Circle({0.38f, 0}, 0.85f)).Turned(-35, {0, 0});
    Shape rightHalf = blade & HalfPlane({0, 0}, {1, -0.7f});
    Shape rib = Capsule({-0.5f, -0.7f}, {0.38f, 0.55f}, 0.025f);
    return {"leaf", {{blade, Leaf}, {rightHalf, Lime}, {rib, Forest}}};
}

Motif BalloonMotif() {
    // The knot's point at -0.32 lies inside the balloon, whose bottom is at -0.38, and both string
    // pieces share (0.1, -0.6), so nothing comes apart.
    Shape knotAndString = Polygon({{-0.08f, -0.42f}, {0.08f, -0.42f}, {0, -0.32f}}) |
                          Capsule({0, -0.42f}, {0.1f, -0.6f}, 0.022f) |
                          Capsule({0.1f, -0.6f}, {-0.05f, -0.86f}, 0.022f);
    return {"balloon",
            {{knotAndString, Plum},
             {Ellipse({0, 0.18f}, {0.46f, 0.56f}), HotPink},
             {Ellipse({-0.2f, 0.42f}, {0.08f, 0.16f}, -25), Pink}}};
}

Motif CherryMotif() {
    // Each stem ends inside its cherry. The cherries themselves stand about 0.04 apart, so the
    // stems are what join them.
    Shape stems = Capsule({-0.3f, -0.1f}, {0.05f, 0.6f}, 0.035f) |
                  Capsule({0.3f, -0.05f}, {0.05f, 0.6f}, 0.035f);
    return {
        "cherry",
        {{stems, Forest},
         {Ellipse({0.3f, 0.62f}, {0.26f, 0.1f}, 20), Leaf},
         {Circle({-0.32f, -0.36f}, 0.3f) | Circle({0.32f, -0.3f}, 0.3f), Cherry},
         {Ellipse({-0.42f, -0.26f}, {0.06f, 0.1f}, 30) | Ellipse({0.22f, -0.2f}, {0.06f, 0.1f}, 30),
          Coral}}};
}

Motif MushroomMotif() {
    Shape cap = Ellipse({0, 0.02f}, {0.78f, 0.62f}) & HalfPlane({0, -0.08f}, {0, 1});
    Shape spots = Circle({-0.38f, 0.16f}, 0.11f) | Circle({0.08f, 0.36f}, 0.13f) |
                  Circle({0.44f, 0.1f}, 0.09f) | Circle({-0.08f, 0.06f}, 0.07f);
    // Spots are clipped to the cap before it is grown, which keeps a red rim of 0.04 even if one
    // is moved to the edge.
    return {"mushroom",
            {{Box({0, -0.4f}, {0.22f, 0.36f}, 0.12f), Sand},
             {cap.Grow(0.04f), Cherry},
             {spots & cap, Cream},
             {Box({0, -0.78f}, {0.62f, 0.07f}, 0.07f), Leaf}}};
}

Motif FishMotif() {
    Shape fins = Polygon({{0.42f, 0}, {0.85f, 0.36f}, {0.76f, 0}, {0.85f, -0.36f}}) |
                 Polygon({{-0.2f, 0.3f}, {0.05f, 0.56f}, {0.25f, 0.28f}});
    Shape body = Ellipse({-0.08f, 0}, {0.6f, 0.38f});
    return {"fish",
            {{fins, Ocean},
             {body, Sky},
             {Box({0.08f, 0}, {0.07f, 0.5f}) & body, Sunflower},
             {Circle({-0.4f, 0.08f}, 0.07f), Charcoal}}};
}

Motif FlowerMotif() {
    vec2 centre{0, 0.22f};
    Shape petalsA = Ellipse(centre + vec2(0, 0.36f), {0.17f, 0.27f});
    Shape petalsB = petalsA.Turned(60, centre);
    // The right side still sees the single petal: this set stands at 0, 120 and 240 degrees, the
    // other 60 degrees further on.
    petalsA = petalsA | petalsA.Turned(120, centre) | petalsA.Turned(240, centre);
    petalsB = petalsB | petalsB.Turned(120, centre) | petalsB.Turned(240, centre);
    Shape stem = Capsule({0, -0.2f}, {0, -0.86f}, 0.05f) |
                 Ellipse({0.2f, -0.6f}, {0.18f, 0.08f}, 30) |
                 Ellipse({-0.2f, -0.5f}, {0.16f, 0.07f}, -30);
    return {
        "flower",
        {{stem, Leaf}, {petalsB, Lavender}, {petalsA, Pink}, {Circle(centre, 0.19f), Sunflower}}};
}

} // namespace

// The heart must stay first, as the tufting benchmark aims at its left lobe in level 1.
std::vector<Motif> FirstGroupMotifs() {
    return {HeartMotif(),   StarMotif(),   AppleMotif(),    MoonMotif(), LeafMotif(),
            BalloonMotif(), CherryMotif(), MushroomMotif(), FishMotif(), FlowerMotif()};
}

} // namespace pc::content
