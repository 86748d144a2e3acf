/*
 * Decides whether an object, or anything below it, contributes something visible to the current UI
 * frame. OnScreen draws the whole UI once, then walks the canvases and redraws each enabled
 * graphic of the object's subtree into a list of its own. An item counts when ShowsOnScreen finds
 * it visible by itself and SameItem finds its match in the full frame. Being covered by another
 * widget is not considered.
 */
#include "common/OnScreen.h"

#include <algorithm>
#include <variant>

#include "engine/render/DrawList.h"
#include "engine/render/LogicalScreen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetWalk.h"

namespace pc::test {

namespace {

// Climbs the parent chain starting with the object itself, so an object counts as below itself; a
// null object gives false.
bool AtOrBelow(const GameObject* object, const GameObject* ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

/// The screen area the item shows in: inside the screen and its clip, with some opacity.
bool ShowsOnScreen(const DrawItem& item) {
    const Rect screen(0, 0, LogicalScreen::kWidth, LogicalScreen::kHeight);
    // Bounds with no area never show. The screen and the clip are tested separately, so bounds
    // that touch both count even where the two do not meet.
    auto inside = [&screen](const Rect& bounds, const std::optional<Rect>& clip) {
        return bounds.width > 0 && bounds.height > 0 && bounds.Overlaps(screen) &&
               (!clip || bounds.Overlaps(*clip));
    };
    if (const auto* text = std::get_if<DrawText>(&item)) {
        return !text->text.empty() && text->color.a > 0 && inside(text->rect, text->clip);
    }
    const auto& mesh = std::get<DrawTriangles>(item);
    if (mesh.indices.empty() || mesh.vertices.empty()) {
        return false;
    }
    // The mesh is judged by the box around its vertices: corners at (10, 20) and (30, 60) give a
    // rect at (10, 20) of size 20 by 40. One vertex with some alpha is enough, and fully clear
    // ones still widen the box.
    glm::vec2 low = mesh.vertices.front().position;
    glm::vec2 high = low;
    bool opaque = false;
    for (const DrawVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        opaque = opaque || vertex.color.a > 0;
    }
    return opaque && inside(Rect(low.x, low.y, high.x - low.x, high.y - low.y), mesh.clip);
}

// Compares content and position only; colours and clips are ignored, so two items differing just
// in those count as the same.
bool SameItem(const DrawItem& a, const DrawItem& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* text = std::get_if<DrawText>(&a)) {
        const auto& other = std::get<DrawText>(b);
        return text->text == other.text && text->rect == other.rect;
    }
    const auto& mesh = std::get<DrawTriangles>(a);
    const auto& other = std::get<DrawTriangles>(b);
    return mesh.texture == other.texture && mesh.vertices.size() == other.vertices.size() &&
           std::equal(
               mesh.vertices.begin(), mesh.vertices.end(), other.vertices.begin(),
               [](const DrawVertex& x, const DrawVertex& y) { return x.position == y.position; });
}

} // namespace

bool OnScreen(const GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    const UiSystem& ui = Engine::Current().ui();
    DrawList frame;
    ui.Draw(frame);
    bool seen = false;
    for (const Canvas* canvas : ui.canvases()) {
        WalkWidgets(*canvas, [&](const WidgetNode& node) {
            // Once something is seen, the remaining nodes are skipped, since returning here ends
            // only this node's visit.
            if (seen || node.alpha <= 0 || !AtOrBelow(node.object, object)) {
                return;
            }
            for (const auto& component : node.object->components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                if (graphic == nullptr || !graphic->enabled()) {
                    continue;
                }
                DrawList own;
                graphic->AddTo(own, node);
                // The node's clip is put on its items so that ShowsOnScreen can test against it.
                if (node.clip) {
                    own.ClipFrom(0, *node.clip);
                }
                for (const DrawItem& item : own.items) {
                    seen = seen || (ShowsOnScreen(item) &&
                                    std::any_of(frame.items.begin(), frame.items.end(),
                                                [&item](const DrawItem& drawn) {
                                                    return SameItem(item, drawn);
                                                }));
                }
            }
        });
    }
    return seen;
}

} // namespace pc::test
