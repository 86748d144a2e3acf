#pragma once

#include <string>
#include <vector>

#include "content/generator/Palette.h"
#include "content/generator/Shape.h"

namespace pc::content {

/// One paint area of a motif: its shape and the yarn it is meant to be tufted in.
struct MotifArea {
    Shape shape;
    Yarn yarn;
};

/// A level's picture, drawn in the plane -1..1 (the whole rug). Areas are listed bottom first:
/// each later area covers the earlier ones where they overlap, which keeps the areas disjoint.
struct Motif {
    std::string name;
    std::vector<MotifArea> areas;
};

/// The motifs of the easy first group, in level order.
std::vector<Motif> FirstGroupMotifs();
/// The motifs of the second group, in level order.
std::vector<Motif> SecondGroupMotifs();
/// The motifs of the third group, in level order.
std::vector<Motif> ThirdGroupMotifs();

} // namespace pc::content
