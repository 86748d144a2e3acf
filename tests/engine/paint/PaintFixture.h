/*
 * Builds the scene the paint tests share: a flat square rug with its painters and masks, pictures
 * to start from, and a way from texel numbers to world points and back to pixels. A test makes a
 * rug, aims a painter with WorldOfTexel, stamps through PaintAt and reads the result with At. The
 * raw pointers handed out belong to game objects, so tests don't delete them.
 */
#pragma once

#include <functional>
#include <memory>

#include "common/EngineTest.h"
#include "engine/math/Rotation.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace pc::test {

/// A rug as the game lays it: a paintable lying flat, `worldSize` units square, and a painter.
class PaintTest : public EngineTest {
protected:
    PaintableTexture* MakeRug(int texels, float worldSize = 10,
                              std::shared_ptr<Texture2D> start = nullptr) {
        GameObject* object = GameObject::Create("rug");
        // The object is inactive while the fields are set, because the paintable takes its start
        // texture on activation. Set after SetActive(true), the size and start would come too late
        // for the first build.
        object->SetActive(false);
        object->transform()->SetLocalScale({worldSize, worldSize, 1});
        // A quarter turn about x lays the quad flat, so that texture u runs along world +x and v
        // along world +z.
        object->transform()->SetEulerAngles({90, 0, 0});
        auto* paintable = object->AddComponent<PaintableTexture>();
        paintable->width = texels;
        paintable->height = texels;
        paintable->startTexture = std::move(start);
        object->SetActive(true);
        return paintable;
    }

    DecalPainter* MakePainter(float radius, const Color& color, float hardness = 1.0f) {
        auto* painter = GameObject::Create("painter")->AddComponent<DecalPainter>();
        painter->radius = radius;
        painter->color = color;
        painter->hardness = hardness;
        return painter;
    }

    PaintMask* MakeMask(PaintableTexture* target, std::shared_ptr<Texture2D> texture) {
        auto* mask = GameObject::Create("area")->AddComponent<PaintMask>();
        mask->target = target;
        mask->SetTexture(std::move(texture));
        return mask;
    }

    /// A texture filled by `colorAt(x, y)`.
    static std::shared_ptr<Texture2D> Picture(int texels,
                                              const std::function<Color(int, int)>& colorAt) {
        auto texture = Texture2D::Create(texels, texels);
        for (int y = 0; y < texels; ++y) {
            for (int x = 0; x < texels; ++x) {
                texture->SetPixel(x, y, colorAt(x, y));
            }
        }
        texture->Apply();
        return texture;
    }
    static std::shared_ptr<Texture2D> Plain(int texels, const Color& color) {
        return Picture(texels, [&](int, int) { return color; });
    }

    /// The world point over the centre of texel (x, y) of a rug made by MakeRug.
    static glm::vec3 WorldOfTexel(const PaintableTexture& rug, float x, float y) {
        // Reads the scale of x alone and leaves out the position, so the result holds for a square
        // rug at the origin.
        float size = rug.transform()->localScale().x;
        // The half texel aims at the texel's centre. On a 64-texel, 10-unit rug, texel 32 gives
        // (32.5 / 64 - 0.5) * 10, about 0.078 and not 0, since the rug's middle lies between
        // texels 31 and 32.
        return {((x + 0.5f) / rug.width - 0.5f) * size, 0, ((y + 0.5f) / rug.height - 0.5f) * size};
    }

    /// Paints one stamp the way the game's stages do.
    static void PaintAt(DecalPainter* painter, const glm::vec3& world) {
        // The first argument is the preview flag; false lays real paint.
        painter->HandleHitPoint(false, 0, 1, 0, world, LookDown());
    }
    static glm::quat LookDown() { return LookRotation({0, -1, 0}, {0, 0, 1}); }

    static Color At(const PaintableTexture& rug, int x, int y) {
        return rug.texture()->GetPixel(x, y);
    }
};

inline void ExpectColorNear(const Color& actual, const Color& expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

/// One 8-bit step, with room for float rounding.
constexpr float kOneStep = 1.0f / 255.0f + 1e-5f;

} // namespace pc::test
