#include "content/generator/KnifeLoop.h"

#include <algorithm>
#include <vector>

#include "content/generator/KnifeWalk.h"
#include "content/generator/Palette.h"

namespace pc::content {
namespace {

constexpr int kN = kKnifeSize;
using Grid = std::vector<uint8_t>;

bool At(const Grid& g, int x, int y) {
    return x >= 0 && y >= 0 && x < kN && y < kN && g[y * kN + x];
}

/// Grown (or, with `grow` false, shrunk) by a disc of `radius` pixels.
Grid Morph(const Grid& g, int radius, bool grow) {
    Grid out(g.size());
    for (int y = 0; y < kN; ++y) {
        for (int x = 0; x < kN; ++x) {
            bool any = false, all = true;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy > radius * radius) {
                        continue;
                    }
                    bool on = At(g, x + dx, y + dy);
                    any = any || on;
                    all = all && on;
                }
            }
            out[y * kN + x] = grow ? any : all;
        }
    }
    return out;
}

/// The 4-connected component of `on` pixels holding (x, y), marked in `mark` with `label`.
int Flood(const Grid& g, std::vector<int>& mark, int x, int y, int label, bool on) {
    std::vector<int> stack{y * kN + x};
    mark[y * kN + x] = label;
    int count = 0;
    while (!stack.empty()) {
        int at = stack.back();
        stack.pop_back();
        ++count;
        int cx = at % kN, cy = at / kN;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            int nx = cx + s[0], ny = cy + s[1];
            if (nx < 0 || ny < 0 || nx >= kN || ny >= kN) {
                continue;
            }
            int n = ny * kN + nx;
            if (mark[n] == 0 && (g[n] != 0) == on) {
                mark[n] = label;
                stack.push_back(n);
            }
        }
    }
    return count;
}

/// The largest 4-connected piece of the region, with its holes filled.
Grid Solid(const Grid& g) {
    std::vector<int> mark(g.size(), 0);
    int best = 0, bestLabel = 0, label = 0;
    for (int i = 0; i < kN * kN; ++i) {
        if (g[i] && mark[i] == 0) {
            int count = Flood(g, mark, i % kN, i / kN, ++label, true);
            if (count > best) {
                best = count;
                bestLabel = label;
            }
        }
    }
    Grid piece(g.size());
    for (int i = 0; i < kN * kN; ++i) {
        piece[i] = mark[i] == bestLabel && bestLabel != 0;
    }
    // What the border cannot reach is a hole.
    std::vector<int> outside(g.size(), 0);
    Flood(piece, outside, 0, 0, 1, false);
    for (int i = 0; i < kN * kN; ++i) {
        piece[i] = outside[i] == 0;
    }
    return piece;
}

/// Without one-pixel spurs and dents: a pixel joins the region when three or four of its
/// neighbours are in it, and leaves it when one or none are, until nothing changes.
Grid Tidy(Grid g) {
    for (bool changed = true; changed;) {
        changed = false;
        Grid next = g;
        for (int y = 0; y < kN; ++y) {
            for (int x = 0; x < kN; ++x) {
                int n = At(g, x + 1, y) + At(g, x - 1, y) + At(g, x, y + 1) + At(g, x, y - 1);
                bool on = At(g, x, y);
                if ((on && n <= 1) || (!on && n >= 3)) {
                    next[y * kN + x] = !on;
                    changed = true;
                }
            }
        }
        g = std::move(next);
    }
    return g;
}

/// The region's pixels that touch the outside, diagonals included: a 4-connected edge.
Grid Edge(const Grid& g) {
    Grid edge(g.size());
    for (int y = 0; y < kN; ++y) {
        for (int x = 0; x < kN; ++x) {
            if (!At(g, x, y)) {
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    touches = touches || !At(g, x + dx, y + dy);
                }
            }
            edge[y * kN + x] = touches;
        }
    }
    return edge;
}

/// Without the pixels the loop can do without: loose ends, and corners whose two neighbours
/// turn round a diagonal pixel that is also on the loop.
Grid Thin(Grid g) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < kN; ++y) {
            for (int x = 0; x < kN; ++x) {
                if (!At(g, x, y)) {
                    continue;
                }
                int n = At(g, x + 1, y) + At(g, x - 1, y) + At(g, x, y + 1) + At(g, x, y - 1);
                if (n <= 1) {
                    g[y * kN + x] = 0;
                    changed = true;
                    continue;
                }
                for (int sx : {-1, 1}) {
                    for (int sy : {-1, 1}) {
                        if (n == 2 && At(g, x + sx, y) && At(g, x, y + sy) &&
                            At(g, x + sx, y + sy) && g[y * kN + x]) {
                            g[y * kN + x] = 0;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
    return g;
}

/// Every pixel has two neighbours on the loop and all of it is one piece.
bool IsSimpleLoop(const Grid& g) {
    int first = -1, total = 0;
    for (int y = 0; y < kN; ++y) {
        for (int x = 0; x < kN; ++x) {
            if (!At(g, x, y)) {
                continue;
            }
            int neighbours = At(g, x + 1, y) + At(g, x - 1, y) + At(g, x, y + 1) + At(g, x, y - 1);
            if (neighbours != 2) {
                return false;
            }
            first = first < 0 ? y * kN + x : first;
            ++total;
        }
    }
    if (total < 8) {
        return false;
    }
    std::vector<int> mark(g.size(), 0);
    return Flood(g, mark, first % kN, first / kN, 1, true) == total;
}

Grid Silhouette(const Motif& motif, float margin) {
    Grid g(kN * kN);
    for (int y = 0; y < kN; ++y) {
        for (int x = 0; x < kN; ++x) {
            // The knife stands on a pixel's lower left corner (column x, row counted from the
            // bottom, times the rug's side over the texture's), so that is the point sampled.
            glm::vec2 p{x * 2.0f / kN - 1.0f, 1.0f - (y + 1) * 2.0f / kN};
            float d = 1e9f;
            for (const MotifArea& area : motif.areas) {
                d = std::min(d, area.shape(p));
            }
            g[y * kN + x] = d < margin;
        }
    }
    return g;
}

Image ToImage(const Grid& loop) {
    Image image{kN, kN, std::vector<uint8_t>(kN * kN * 4, 0)};
    for (int i = 0; i < kN * kN; ++i) {
        if (loop[i]) {
            image.rgba[i * 4 + 0] = kInk.r;
            image.rgba[i * 4 + 1] = kInk.g;
            image.rgba[i * 4 + 2] = kInk.b;
            image.rgba[i * 4 + 3] = 255;
        }
    }
    return image;
}

} // namespace

std::optional<Image> DrawKnifeLoop(const Motif& motif) {
    // The margin keeps thin parts (legs, strings) thick enough to cut round; smooth harder
    // until the edge is a clean loop that the knife's walk goes all the way round.
    Grid silhouette = Silhouette(motif, 0.1f);
    for (int radius = 2; radius <= 8; ++radius) {
        Grid closed = Morph(Morph(silhouette, radius, true), radius, false);
        Grid opened = Morph(Morph(Solid(closed), radius / 2, false), radius / 2, true);
        Grid loop = Thin(Edge(Solid(Tidy(opened))));
        if (!IsSimpleLoop(loop)) {
            continue;
        }
        Image image = ToImage(loop);
        if (KnifeWalkFault(image).empty()) {
            return image;
        }
    }
    return std::nullopt;
}

} // namespace pc::content
