#include "engine/render/Thumbnail.h"

#include <gtest/gtest.h>

#include "common/EngineTest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace pc::test {
namespace {

/// Columns alternately black and white, `width` x `height`.
std::shared_ptr<Texture2D> Stripes(int width, int height) {
    auto texture = Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, x % 2 == 0 ? Color::black() : Color::white());
        }
    }
    texture->Apply();
    return texture;
}

TEST_F(EngineTest, AThumbnailShrinksATextureWithinTheSizeThroughAFilter) {
    auto big = Stripes(40, 30);
    auto small = Thumbnail(big, {20, 10});
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 20);
    EXPECT_EQ(small->height(), 10);
    // Each pixel averages a black and a white column (picking one would give either).
    for (int x : {0, 7, 19}) {
        EXPECT_NEAR(small->GetPixel(x, 4).r, 0.5f, 0.01f) << x;
    }

    EXPECT_EQ(Thumbnail(big, {40, 30}), big) << "a texture within the size is kept";
    EXPECT_EQ(Thumbnail(std::shared_ptr<Texture2D>(), {4, 4}), nullptr);
}

TEST_F(EngineTest, ASpriteThumbnailShrinksItsRectangleAndKeepsItsWorldSizeAndPivot) {
    // The left half white, the right half black; the sprite is the right half's top rows.
    auto texture = Texture2D::Create(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            texture->SetPixel(x, y, x < 4 ? Color::white() : Color::black());
        }
    }
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect(4, 4, 4, 4), {0.25f, 0.75f}, 100.0f);
    ASSERT_NE(sprite, nullptr);

    auto small = Thumbnail(sprite, {2, 2});
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->texture()->width(), 2);
    EXPECT_EQ(small->texture()->height(), 2);
    EXPECT_EQ(small->rect().width, 2);
    EXPECT_EQ(small->pivot(), sprite->pivot());
    EXPECT_FLOAT_EQ(small->size().x, sprite->size().x);
    EXPECT_EQ(small->texture()->GetPixel(0, 0), Color::black()) << "only the sprite's rectangle";

    EXPECT_EQ(Thumbnail(sprite, {4, 4}), sprite) << "a sprite within the size is kept";
}

} // namespace
} // namespace pc::test
