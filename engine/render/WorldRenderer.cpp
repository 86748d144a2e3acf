/*
 * Turns the components of the loaded scenes into textured, projected triangles in drawing order.
 * Render borrows the camera, lets the Add methods collect one item for each visible thing, sorts
 * the items and moves their triangles into the draw list. The Add methods, DepthOf and CastsShadow
 * all read the borrowed camera, so they work only once Render has set it. Effects supply the
 * textures, and items that end up without triangles are dropped before the sort.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SplineMesh.h"
#include "engine/render/SplineRibbon.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

// Corners run bottom-left, bottom-right, top-right, top-left in local space. The sprite's texture
// coordinates and its shadow's height rely on that order. The w of 1 lets the matrix's translation
// apply.
WorldQuad LocalQuad(const glm::mat4& localToWorld, glm::vec2 min, glm::vec2 max) {
    WorldQuad quad;
    const glm::vec2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = glm::vec3(localToWorld * glm::vec4(local[i], 0, 1));
    }
    return quad;
}

} // namespace

void WorldRenderer::Render(const Camera& camera, DrawList& out) {
    camera_ = &camera;
    // The list is a member but holds items only during a pass; it is emptied here and again at the
    // end.
    items_.clear();
    QuadProjector projector(camera.projectionMatrix() * camera.worldToCameraMatrix());
    for (Scene* scene : SceneContext::Current().scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            for (MeshRenderer* mesh : root->GetComponentsInChildren<MeshRenderer>()) {
                AddMesh(*mesh, projector);
            }
            for (SpriteRenderer* sprite : root->GetComponentsInChildren<SpriteRenderer>()) {
                AddSprite(*sprite, projector);
            }
            for (SplineMesh* spline : root->GetComponentsInChildren<SplineMesh>()) {
                AddSpline(*spline, projector);
            }
            for (ParticleSystem* particles : root->GetComponentsInChildren<ParticleSystem>()) {
                AddParticles(*particles, projector);
            }
        }
    }
    // Order 0 at depths 9 and 4 and order 1 at depth 20 are drawn as 9, 4, 20: the sorting order
    // outweighs depth. The sort is stable, so equal items keep the order they were collected in,
    // which under one root is meshes, sprites, splines, particles.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.depth > b.depth;
    });
    for (Item& item : items_) {
        out.items.emplace_back(std::move(item.triangles));
    }
    items_.clear();
    effects_.DropExpired();
}

float WorldRenderer::DepthOf(const glm::vec3& worldPoint) const {
    return camera_->WorldToScreenPoint(worldPoint).z;
}

void WorldRenderer::AddMesh(const MeshRenderer& mesh, const QuadProjector& projector) {
    const std::shared_ptr<Material>& material = mesh.sharedMaterial();
    if (!mesh.enabled() || !material) {
        return;
    }
    Transform* transform = mesh.transform();
    // A unit square centred on the transform, so the transform's scale is the quad's size: scale 3
    // makes it 3 units wide.
    WorldQuad quad = LocalQuad(transform->localToWorldMatrix(), {-0.5f, -0.5f}, {0.5f, 0.5f});
    // Tested before asking for the texture, so no effect has to compose one for a quad that is out
    // of view.
    if (!projector.MayBeVisible(quad)) {
        return;
    }
    Item item{mesh.sortingOrder(), DepthOf(transform->position()), {}};
    item.triangles.texture = effects_.TextureFor(material);
    // A material without the property passes this test and is drawn in its plain colour.
    if (!item.triangles.texture && material->HasProperty(Material::kMainTexture)) {
        return; // a texture was set and is gone, or the effect shows nothing
    }
    item.triangles.blend = material->shaderName() != kOpaqueShader;
    quad.color = material->color();
    projector.Append(quad, kQuadCells, item.triangles);
    if (!item.triangles.indices.empty()) {
        items_.push_back(std::move(item));
    }
}

void WorldRenderer::AddSprite(const SpriteRenderer& renderer, const QuadProjector& projector) {
    const std::shared_ptr<Sprite>& sprite = renderer.sprite();
    if (!renderer.enabled() || !sprite) {
        return;
    }
    glm::vec2 size = sprite->size();
    // The pivot is a fraction of the size and lands on the local origin: size (2, 4) with pivot
    // (0.5, 0) spans (-1, 0) to (1, 4).
    glm::vec2 min = -sprite->pivot() * size;
    glm::vec2 max = min + size;
    Transform* transform = renderer.transform();
    WorldQuad quad = LocalQuad(transform->localToWorldMatrix(), min, max);
    const Texture2D& texture = *sprite->texture();
    const Rect& rect = sprite->rect();
    // At least 1, so a texture without pixels does not cause a division by zero.
    glm::vec2 texels(std::max(1, texture.width()), std::max(1, texture.height()));
    // A rectangle from x 64 to 128 in a texture 256 wide reads u 0.25 to 0.5.
    glm::vec2 uvMin = glm::vec2(rect.xMin(), rect.yMin()) / texels;
    glm::vec2 uvMax = glm::vec2(rect.xMax(), rect.yMax()) / texels;
    if (renderer.flipX()) {
        // Mirrored about the pivot: the corners swap sides, and so do their texture columns.
        quad = LocalQuad(transform->localToWorldMatrix(), {-max.x, min.y}, {-min.x, max.y});
        // Local x from -1 to 3 has become -3 to 1. Without this swap the quad would move across
        // the pivot but its picture would not be mirrored.
        std::swap(uvMin.x, uvMax.x);
    }
    quad.uvs = {uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax, glm::vec2(uvMin.x, uvMax.y)};
    quad.color = renderer.color();
    if (const std::shared_ptr<Material>& material = renderer.sharedMaterial()) {
        quad.color = quad.color * material->color();
    }
    Item item{renderer.sortingOrder(), DepthOf(transform->position()), {}};
    // The sprite's own texture goes in along with the material. Unlike a mesh quad, a sprite with
    // no resulting texture is not drawn at all.
    item.triangles.texture = effects_.TextureFor(renderer.sharedMaterial(), sprite->texture());
    if (!item.triangles.texture) {
        return; // the material's effect shows nothing
    }
    if (CastsShadow(renderer)) {
        const Transform& eye = *camera_->transform();
        // The left edge in world space, so the transform's scale counts. A sprite 2 units tall
        // drops its shadow 0.08 to the camera's right and 0.08 down.
        glm::vec3 height = quad.corners[3] - quad.corners[0];
        glm::vec3 offset = (eye.right() - eye.up()) * (glm::length(height) * kShadowOffset);
        WorldQuad shadow = quad;
        for (glm::vec3& corner : shadow.corners) {
            corner += offset;
        }
        // Fades with the sprite: at alpha 0.5 the shadow's alpha is 0.175.
        shadow.color = Color(0, 0, 0, kShadowAlpha * quad.color.a);
        // Just behind the sprite, so it is drawn first.
        Item cast{item.sortingOrder, std::nextafter(item.depth, 1e30f), {}};
        cast.triangles.texture = item.triangles.texture;
        projector.Append(shadow, kSpriteCells, cast.triangles);
        if (!cast.triangles.indices.empty()) {
            items_.push_back(std::move(cast));
        }
    }
    projector.Append(quad, kSpriteCells, item.triangles);
    if (!item.triangles.indices.empty()) {
        items_.push_back(std::move(item));
    }
}

bool WorldRenderer::CastsShadow(const SpriteRenderer& sprite) const {
    switch (sprite.shadowCasting()) {
    case ShadowCasting::Off:
        return false;
    case ShadowCasting::TwoSided:
        return true;
    // Casts only while the camera is on the side that forward points away from. With the sprite at
    // the origin facing +z, a camera at z -10 gives a dot product of -10 and a shadow; one at z 10
    // gives none.
    case ShadowCasting::On: {
        const Transform& transform = *sprite.transform();
        glm::vec3 toCamera = camera_->transform()->position() - transform.position();
        return glm::dot(transform.forward(), toCamera) < 0;
    }
    }
    return false;
}

void WorldRenderer::AddSpline(const SplineMesh& spline, const QuadProjector& projector) {
    if (!spline.enabled()) {
        return;
    }
    std::vector<WorldVertex> ribbon = SplineRibbon(spline, *camera_);
    if (ribbon.empty()) {
        return;
    }
    const std::shared_ptr<Material>& material = spline.material;
    float depth = 0;
    // The whole rope sorts as one item, at the mean depth of its nodes: depths 4, 6 and 11 give 7.
    for (int i = 0; i < spline.nodeCount(); ++i) {
        depth += DepthOf(spline.nodePosition(i));
    }
    Item item{spline.sortingOrder, depth / static_cast<float>(spline.nodeCount()), {}};
    item.triangles.texture = effects_.TextureFor(material);
    if (!item.triangles.texture && material->HasProperty(Material::kMainTexture)) {
        return; // a texture was set and is gone, or the effect shows nothing
    }
    item.triangles.blend = material->shaderName() != kOpaqueShader;
    projector.AppendGrid(ribbon, kRibbonColumns, item.triangles);
    if (!item.triangles.indices.empty()) {
        items_.push_back(std::move(item));
    }
}

void WorldRenderer::AddParticles(const ParticleSystem& system, const QuadProjector& projector) {
    if (!system.enabled() || system.particles().empty()) {
        return;
    }
    // Pointers, so sorting leaves the system's own list untouched; they hold because nothing here
    // changes that list.
    std::vector<const Particle*> farFirst;
    for (const Particle& particle : system.particles()) {
        farFirst.push_back(&particle);
    }
    // The particles share one item, which the sort in Render cannot reorder inside, so they are
    // put farthest first here.
    std::sort(farFirst.begin(), farFirst.end(), [this](const Particle* a, const Particle* b) {
        return DepthOf(a->position) > DepthOf(b->position);
    });
    // Camera-facing squares: parallel to the screen, so one cell draws them exactly.
    glm::vec3 right = camera_->transform()->right();
    glm::vec3 up = camera_->transform()->up();
    // The system takes its place among the other items as a whole, by its transform's depth and
    // always with sorting order 0.
    Item item{0, DepthOf(system.transform()->position()), {}};
    for (const Particle* particle : farFirst) {
        glm::vec3 halfRight = right * (particle->size * 0.5f);
        glm::vec3 halfUp = up * (particle->size * 0.5f);
        WorldQuad quad;
        quad.corners = {
            particle->position - halfRight - halfUp, particle->position + halfRight - halfUp,
            particle->position + halfRight + halfUp, particle->position - halfRight + halfUp};
        quad.color = particle->color;
        projector.Append(quad, 1, item.triangles);
    }
    if (!item.triangles.indices.empty()) {
        items_.push_back(std::move(item));
    }
}

} // namespace pc
