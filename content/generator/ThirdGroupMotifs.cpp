/*
 * Builds twelve picture motifs from shapes joined with | (union), trimmed with & (overlap) and cut
 * with - (removal), and pairs the results with yarn colours. The areas of a motif run from back to
 * front, so a later area covers an earlier one where they overlap. Coordinates centre on 0 with y
 * pointing up, and the drawings stay within about 0.9 of the centre along each axis.
 * ThirdGroupMotifs() gathers the motifs in a fixed order; the functions share no state and take no
 * input.
 */
#include <cmath>

#include "content/generator/Motif.h"

namespace pc::content {
namespace {

using glm::vec2;

Motif SnowmanMotif() {
    // The three balls overlap, so the union is one unbroken outline: the lowest ends at y = -0.42
    // + 0.36 = -0.06, while the middle one starts at 0.04 - 0.27 = -0.23.
    Shape body = Circle({0, -0.42f}, 0.36f) | Circle({0, 0.04f}, 0.27f) | Circle({0, 0.42f}, 0.2f);
    Shape hatEyesButtons = Box({0, 0.7f}, {0.14f, 0.12f}, 0.02f) |
                           Box({0, 0.6f}, {0.24f, 0.03f}, 0.03f) | Circle({-0.07f, 0.46f}, 0.03f) |
                           Circle({0.07f, 0.46f}, 0.03f) | Circle({0, 0.06f}, 0.04f) |
                           Circle({0, -0.1f}, 0.04f) | Circle({0, -0.34f}, 0.04f);
    // The collar sits at y = 0.24, across the joint between the head (bottom at 0.22) and the
    // middle ball (top at 0.31).
    Shape scarf =
        Box({0, 0.24f}, {0.23f, 0.05f}, 0.04f) | Box({0.13f, 0.12f}, {0.05f, 0.12f}, 0.04f);
    // The first area also decides the yarn selected when the level starts, because ChooseColours
    // reads areas[0]. Here that is the backdrop's Sky, not the body's Cream.
    return {"snowman",
            {{Circle({0, 0}, 0.86f), Sky},
             {body, Cream},
             {hatEyesButtons, Charcoal},
             {scarf, Cherry},
             {Polygon({{0, 0.43f}, {0.17f, 0.39f}, {0, 0.36f}}), Tangerine}}};
}

Motif CupcakeMotif() {
    Shape wrapper = Polygon({{-0.42f, -0.2f}, {-0.3f, -0.82f}, {0.3f, -0.82f}, {0.42f, -0.2f}});
    Shape pleats = Nothing();
    // Gives four pleats, at x = -0.24, -0.08, 0.08 and 0.24. The limit of 0.3 lies well between
    // 0.24 and the next step, 0.40, so rounding in the float sum cannot add or drop one.
    for (float x = -0.24f; x < 0.3f; x += 0.16f) {
        // The top end is spread by 1.3 (0.24 becomes 0.312), so the pleats fan out with the
        // wrapper's slanted sides.
        pleats = pleats | Capsule({x * 1.3f, -0.22f}, {x, -0.8f}, 0.025f);
    }
    Shape frosting = Circle({-0.3f, -0.12f}, 0.2f) | Circle({0.3f, -0.12f}, 0.2f) |
                     Circle({0, -0.08f}, 0.25f) | Circle({0, 0.24f}, 0.3f) |
                     Circle({-0.2f, 0.08f}, 0.25f) | Circle({0.2f, 0.08f}, 0.25f);
    Shape sprinkles = Capsule({-0.28f, 0.04f}, {-0.2f, 0.1f}, 0.022f) |
                      Capsule({0.1f, 0.3f}, {0.18f, 0.26f}, 0.022f) |
                      Capsule({0.22f, -0.04f}, {0.26f, 0.04f}, 0.022f) |
                      Capsule({-0.08f, 0.16f}, {-0.02f, 0.22f}, 0.022f) |
                      Capsule({0.02f, -0.1f}, {0.1f, -0.08f}, 0.022f);
    // The pleats are trimmed by the wrapper because their round ends reach y = -0.8 - 0.025 =
    // -0.825, just past its bottom edge at -0.82. The frosting follows both and hides the
    // wrapper's top edge.
    return {"cupcake",
            {{wrapper, Sky},
             {pleats & wrapper, Ocean},
             {frosting, Pink},
             {sprinkles, Sunflower},
             {Circle({0, 0.6f}, 0.1f), Cherry}}};
}

Motif OwlMotif() {
    // The member call binds tighter than |, so Mirrored() acts on the ear alone and not on the
    // ellipse.
    Shape body = Ellipse({0, -0.08f}, {0.54f, 0.68f}) |
                 Polygon({{-0.5f, 0.3f}, {-0.46f, 0.76f}, {-0.18f, 0.5f}}).Mirrored();
    Shape beakFeet = Polygon({{-0.07f, 0.1f}, {0.07f, 0.1f}, {0, -0.06f}}) |
                     Ellipse({-0.16f, -0.76f}, {0.1f, 0.05f}).Mirrored();
    return {"owl",
            {{body, Chocolate},
             {Ellipse({0, -0.28f}, {0.34f, 0.4f}), Sand},
             {Circle({-0.21f, 0.22f}, 0.18f).Mirrored(), Cream},
             {Circle({-0.21f, 0.22f}, 0.08f).Mirrored(), Charcoal},
             {beakFeet, Tangerine}}};
}

Motif TurtleMotif() {
    Shape limbs = Circle({0.66f, -0.04f}, 0.17f) | Ellipse({-0.36f, -0.26f}, {0.13f, 0.09f}) |
                  Ellipse({0.34f, -0.26f}, {0.13f, 0.09f}) |
                  Polygon({{-0.56f, -0.1f}, {-0.78f, -0.2f}, {-0.56f, -0.2f}});
    // The half plane keeps the side its normal points to, here everything above y = -0.16, which
    // leaves a dome. The Caramel box, spanning y = -0.23 to -0.13, later covers the flat cut.
    Shape shell = Ellipse({0, -0.1f}, {0.55f, 0.5f}) & HalfPlane({0, -0.16f}, {0, 1});
    Shape pattern = Polygon({{-0.12f, 0.16f},
                             {0.12f, 0.16f},
                             {0.2f, 0.0f},
                             {0.12f, -0.12f},
                             {-0.12f, -0.12f},
                             {-0.2f, 0.0f}}) |
                    Circle({-0.36f, -0.02f}, 0.07f) | Circle({0.36f, -0.02f}, 0.07f) |
                    Circle({0, 0.3f}, 0.06f);
    return {"turtle",
            {{limbs, Lime},
             {shell, Leaf},
             {pattern & shell, Forest},
             {Box({0, -0.18f}, {0.6f, 0.05f}, 0.05f), Caramel},
             {Circle({0.72f, 0.0f}, 0.035f), Charcoal}}};
}

Motif WhaleMotif() {
    Shape body = Ellipse({-0.1f, -0.06f}, {0.6f, 0.42f}) |
                 Polygon({{0.38f, -0.05f}, {0.84f, 0.36f}, {0.7f, 0.04f}, {0.84f, -0.18f}});
    Shape spout = Capsule({-0.26f, 0.4f}, {-0.26f, 0.6f}, 0.03f) | Circle({-0.36f, 0.66f}, 0.07f) |
                  Circle({-0.16f, 0.66f}, 0.07f);
    // The belly ellipse reaches down to y = -0.3 - 0.2 = -0.5, below the body's lowest point at
    // -0.48, so it is trimmed by the body to keep the outline unchanged.
    return {"whale",
            {{body, Ocean},
             {Ellipse({-0.14f, -0.3f}, {0.46f, 0.2f}) & body, Sky},
             {spout, Teal},
             {Circle({-0.42f, -0.12f}, 0.07f), Blush},
             {Circle({-0.36f, 0.04f}, 0.045f), Charcoal}}};
}

Motif RocketMotif() {
    // Cutting at y = -0.46 gives the hull a flat tail; uncut, the ellipse would run down to -0.58.
    Shape body = Ellipse({0, 0.04f}, {0.26f, 0.62f}) & HalfPlane({0, -0.46f}, {0, 1});
    // The nose is cut from the body itself above y = 0.42, so it follows the hull's curve up to
    // the tip at 0.66 and changes with it. It has to be painted after the body to show.
    Shape finsNose = Polygon({{-0.2f, -0.14f}, {-0.46f, -0.52f}, {-0.2f, -0.44f}}).Mirrored() |
                     (body & HalfPlane({0, 0.42f}, {0, 1}));
    return {"rocket",
            {{Polygon({{-0.13f, -0.48f}, {0, -0.88f}, {0.13f, -0.48f}}), Tangerine},
             {body, Silver},
             {finsNose, Cherry},
             {Circle({0, 0.12f}, 0.15f), Ocean},
             {Circle({0, 0.12f}, 0.1f), Sky}}};
}

Motif CrownMotif() {
    // The band in the list below uses half sizes 0.62 and 0.18 around y = -0.3, which matches this
    // outline's width and its bottom edge at -0.48. Change them together.
    Shape crown = Polygon({{-0.62f, -0.48f},
                           {-0.62f, 0.34f},
                           {-0.3f, 0.02f},
                           {0, 0.5f},
                           {0.3f, 0.02f},
                           {0.62f, 0.34f},
                           {0.62f, -0.48f}});
    // The balls are centred 0.04 above the three points (0.34 to 0.38, 0.5 to 0.54) and painted
    // last, so they cover the sharp tips.
    Shape tips =
        Circle({-0.62f, 0.38f}, 0.08f) | Circle({0, 0.54f}, 0.08f) | Circle({0.62f, 0.38f}, 0.08f);
    Shape rubies = Circle({-0.36f, -0.3f}, 0.07f) | Circle({0.36f, -0.3f}, 0.07f);
    Shape emerald = Polygon({{0, -0.16f}, {0.11f, -0.3f}, {0, -0.44f}, {-0.11f, -0.3f}});
    return {"crown",
            {{crown, Sunflower},
             {Box({0, -0.3f}, {0.62f, 0.18f}), Tangerine},
             {rubies, Cherry},
             {emerald, Teal},
             {tips, Butter}}};
}

Motif DiamondMotif() {
    // The facets are built from these shared corners, so neighbours meet exactly along their
    // edges. Moving a corner here moves it in the facets that name it; the top middle point {0,
    // 0.58} is written out separately and must keep the height of tl and tr.
    vec2 l{-0.72f, 0.22f}, r{0.72f, 0.22f}, tl{-0.4f, 0.58f}, tr{0.4f, 0.58f}, tip{0, -0.78f};
    vec2 ml{-0.24f, 0.22f}, mr{0.24f, 0.22f};
    return {"diamond",
            {{Polygon({l, tl, tr, r}), Sky},
             {Polygon({tl, {0, 0.58f}, ml}) | Polygon({{0, 0.58f}, tr, mr}), Cream},
             {Polygon({l, ml, tip}), Ocean},
             {Polygon({ml, mr, tip}), Mint},
             {Polygon({mr, r, tip}), Teal},
             {Star({0.58f, 0.62f}, 0.16f, 0.04f, 4), Butter}}};
}

Motif AnchorMotif() {
    // The arms are the lower half of a ring of radius 0.52. The flukes have their tips at x = 0.52
    // on either side, in line with the ring's ends, and their bases at y = -0.1 overlap those
    // ends.
    Shape anchor = Circle({0, 0.56f}, 0.12f).Band(0.045f) | Box({0, 0.0f}, {0.05f, 0.46f}) |
                   Box({0, 0.28f}, {0.3f, 0.05f}, 0.04f) |
                   (Circle({0, -0.04f}, 0.52f).Band(0.05f) & HalfPlane({0, -0.04f}, {0, -1})) |
                   Polygon({{-0.52f, 0.14f}, {-0.68f, -0.1f}, {-0.36f, -0.1f}}).Mirrored();
    Shape bubbles = Circle({-0.5f, 0.5f}, 0.07f) | Circle({-0.4f, 0.66f}, 0.045f) |
                    Circle({0.52f, 0.42f}, 0.06f);
    return {"anchor", {{Circle({0, 0}, 0.84f), Sky}, {anchor, Navy}, {bubbles, Cream}}};
}

Motif LadybugMotif() {
    // The legs start inside the body circle of radius 0.56; the upper pair, for example, begins
    // about 0.55 from its centre. The body is painted afterwards and hides where they join.
    Shape headLegs = Circle({0, 0.46f}, 0.26f) |
                     Capsule({-0.1f, 0.66f}, {-0.22f, 0.84f}, 0.025f).Mirrored() |
                     Capsule({-0.5f, 0.1f}, {-0.72f, 0.22f}, 0.035f).Mirrored() |
                     Capsule({-0.52f, -0.18f}, {-0.74f, -0.22f}, 0.035f).Mirrored() |
                     Capsule({-0.42f, -0.46f}, {-0.6f, -0.62f}, 0.035f).Mirrored();
    Shape body = Circle({0, -0.12f}, 0.56f);
    // The centre line runs from y = -0.72 to 0.48 but the body only from -0.68 to 0.44, so the
    // overlap with the body trims both ends.
    Shape spots = (Box({0, -0.12f}, {0.022f, 0.6f}) | Circle({-0.26f, 0.1f}, 0.1f).Mirrored() |
                   Circle({-0.3f, -0.28f}, 0.11f).Mirrored() | Circle({0, -0.5f}, 0.09f)) &
                  body;
    return {"ladybug",
            {{headLegs, Charcoal},
             {body, Cherry},
             {spots, Charcoal},
             {Circle({-0.1f, 0.56f}, 0.055f).Mirrored(), Cream}}};
}

Motif CactusMotif() {
    // Each arm is two capsules sharing an end point and radius, which makes a rounded elbow.
    Shape cactus =
        Capsule({0, -0.4f}, {0, 0.5f}, 0.2f) | Capsule({-0.18f, -0.06f}, {-0.42f, -0.06f}, 0.09f) |
        Capsule({-0.42f, -0.06f}, {-0.42f, 0.28f}, 0.09f) |
        Capsule({0.18f, 0.1f}, {0.4f, 0.1f}, 0.09f) | Capsule({0.4f, 0.1f}, {0.4f, 0.4f}, 0.09f);
    Shape ribs = Capsule({-0.08f, -0.4f}, {-0.08f, 0.5f}, 0.018f) |
                 Capsule({0.08f, -0.4f}, {0.08f, 0.5f}, 0.018f);
    // Shrinking the cactus by 0.05 before the overlap keeps the ribs clear of its edge. The pot
    // and its rim come later in the list and cover the foot of the trunk.
    return {
        "cactus",
        {{cactus, Leaf},
         {ribs & cactus.Grow(-0.05f), Forest},
         {Polygon({{-0.34f, -0.46f}, {-0.26f, -0.86f}, {0.26f, -0.86f}, {0.34f, -0.46f}}), Coral},
         {Box({0, -0.42f}, {0.4f, 0.07f}, 0.03f), Tangerine},
         {Star({0, 0.72f}, 0.14f, 0.07f, 6), HotPink}}};
}

Motif DonutMotif() {
    // A wavy icing edge: the radius swells seven times around.
    Shape icingOuter([](vec2 p) {
        float a = std::atan2(p.y, p.x);
        // Negative inside the icing and zero on its edge, whose radius runs from 0.555 to 0.645.
        // The wave makes the raw difference grow by up to about 1.13 per unit of distance near the
        // edge; the factor 0.9 brings that back to about 1 without moving the edge.
        return (glm::length(p) - (0.6f + 0.045f * std::sin(7 * a))) * 0.9f;
    });
    // The icing's hole of 0.3 is wider than the dough's 0.22, so a ring of Caramel shows inside as
    // well as outside.
    Shape icing = icingOuter - Circle({0, 0}, 0.3f);
    Shape sprinklesA = Nothing(), sprinklesB = Nothing();
    for (int i = 0; i < 10; ++i) {
        // Sprinkles sit 36 degrees apart starting at 10, and even ones lie nearer the hole than
        // odd ones.
        float a = glm::radians(36.0f * i + 10), rr = i % 2 == 0 ? 0.42f : 0.5f;
        vec2 c = rr * vec2(std::cos(a), std::sin(a));
        // Half the sprinkle's length, turned to three times its position angle: the one at 10
        // degrees tilts by 30, the next at 46 tilts by 138, so they look scattered yet come out
        // the same on each run.
        vec2 d = 0.045f * vec2(std::cos(a * 3), std::sin(a * 3));
        Shape s = Capsule(c - d, c + d, 0.022f);
        (i % 2 == 0 ? sprinklesA : sprinklesB) = (i % 2 == 0 ? sprinklesA : sprinklesB) | s;
    }
    return {"donut",
            {{Circle({0, 0}, 0.72f) - Circle({0, 0}, 0.22f), Caramel},
             {icing, Pink},
             {sprinklesA, Sky},
             {sprinklesB, Sunflower}}};
}

} // namespace

// The order matters: Run() numbers levels by position across the groups, so moving or inserting a
// motif changes the ids, unlock rules and random colours of those after it.
std::vector<Motif> ThirdGroupMotifs() {
    return {SnowmanMotif(), CupcakeMotif(), OwlMotif(),    TurtleMotif(),
            WhaleMotif(),   RocketMotif(),  CrownMotif(),  DiamondMotif(),
            AnchorMotif(),  LadybugMotif(), CactusMotif(), DonutMotif()};
}

} // namespace pc::content
