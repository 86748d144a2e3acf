#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Texture2D.h"

namespace pc::test {
namespace {

// Headless, the accelerated renderer runs on SDL's offscreen driver and Mesa's software OpenGL.
// Upright rectangles (fills and straight texture copies) come out the same as on the software
// renderer.
TEST(AcceleratedBackendTest, RectanglesMatchTheSoftwareRenderer) {
    std::unique_ptr<RenderSurface> accelerated = RenderSurface::Accelerated(108, 192);
    if (!accelerated) {
        GTEST_SKIP() << "no accelerated renderer here: " << Log::Lines().back().text;
    }
    ASSERT_EQ(accelerated->kind(), RenderBackendKind::Accelerated);
    auto texture = Texture2D::Create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, Color::FromBytes(60 * x, 60 * y, 90));
        }
    }
    texture->Apply();
    DrawList list;
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec2 panel[4] = {{100, 200}, {500, 200}, {500, 800}, {100, 800}};
    list.AddQuad(nullptr, panel, Color(0.2f, 0.4f, 0.8f), uvs);
    const glm::vec2 image[4] = {{600, 1000}, {1000, 1000}, {1000, 1400}, {600, 1400}};
    list.AddQuad(texture, image, Color::white(), uvs, false);

    std::unique_ptr<RenderSurface> software = RenderSurface::Software(108, 192);
    ASSERT_NE(software, nullptr);
    accelerated->Draw(list);
    software->Draw(list);
    EXPECT_TRUE(accelerated->ReadPixels() == software->ReadPixels());
}

} // namespace
} // namespace pc::test
